#pragma once

namespace engine {

/// Keeps an offscreen OpenGL target from running ahead of its driver. Nothing shows an
/// offscreen frame, so nothing waits for one to be done, and a threaded GL driver (Mesa's)
/// queues frame after frame: hundreds of megabytes within a minute of headless frames. After
/// each presented frame, `frameDone` waits until the frame before it is done (a GL fence), so at
/// most one frame is in flight while the next is being built; without fences it finishes the
/// frame (glFinish).
///
/// Use on the thread whose GL context is current (the renderer's), between start and stop.
class GlFrameWait {
 public:
  /// Looks the GL functions up in the current context. False when there is none of them.
  bool start();
  /// Call after each presented frame.
  void frameDone();
  /// Releases the fence still pending (the GL context must still exist).
  void stop();

 private:
  using FenceFn = void* (*)(unsigned condition, unsigned flags);
  using WaitFn = unsigned (*)(void* sync, unsigned flags, unsigned long long timeout);
  using DeleteFn = void (*)(void* sync);
  using FinishFn = void (*)();

  FenceFn m_fence = nullptr;
  WaitFn m_wait = nullptr;
  DeleteFn m_delete = nullptr;
  FinishFn m_finish = nullptr;
  void* m_pending = nullptr;  // the fence behind the previous frame
};

}  // namespace engine
