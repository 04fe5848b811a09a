/*
 * Bounds the queued GL work with one fence, held in m_pending from one frameDone to the next.
 * start must come first, since frameDone does nothing without the functions it looks up. stop
 * drops the last fence without waiting for it.
 */
#include "engine/sdlrender/GlFrameWait.hpp"

#include <SDL.h>

namespace engine {
namespace {

// GL's numbers for fences (ARB_sync, core since 3.2).
constexpr unsigned kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned kSyncFlushCommandsBit = 0x1;
constexpr unsigned kTimeoutExpired = 0x911B;
constexpr unsigned kWaitFailed = 0x911D;
constexpr unsigned long long kWaitSliceNs = 100000000ull;  // 0.1 s, then again
constexpr int kMaxSlices = 100;                            // a stuck driver is given up on after 10 s

template <typename Fn>
Fn lookUp(const char* name) {
  return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

}  // namespace

bool GlFrameWait::start() {
  m_fence = lookUp<FenceFn>("glFenceSync");
  m_wait = lookUp<WaitFn>("glClientWaitSync");
  m_delete = lookUp<DeleteFn>("glDeleteSync");
  // All three or none, so that m_fence alone tells frameDone whether fences can be used.
  if (!m_fence || !m_wait || !m_delete) m_fence = nullptr, m_wait = nullptr, m_delete = nullptr;
  m_finish = lookUp<FinishFn>("glFinish");
  return m_fence != nullptr || m_finish != nullptr;
}

void GlFrameWait::frameDone() {
  if (!m_fence) {
    if (m_finish) m_finish();
    return;
  }
  if (m_pending) {
    // Starts as expired so that the first slice runs.
    unsigned result = kTimeoutExpired;
    for (int slice = 0; slice < kMaxSlices && result == kTimeoutExpired; ++slice)
      result = m_wait(m_pending, kSyncFlushCommandsBit, kWaitSliceNs);
    m_delete(m_pending);
    m_pending = nullptr;
    // Only a failed wait falls back to glFinish; when all 100 slices expire, the frame goes on
    // unfinished.
    if (result == kWaitFailed && m_finish) m_finish();
  }
  m_pending = m_fence(kSyncGpuCommandsComplete, 0);
}

void GlFrameWait::stop() {
  if (m_pending && m_delete) m_delete(m_pending);
  m_pending = nullptr;
}

}  // namespace engine
