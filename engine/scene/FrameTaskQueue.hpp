#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Hands work from any thread to the frame thread: `push` is safe from every thread; the
/// director calls `runAll` at the start of every frame, which runs the tasks pushed before it,
/// in order. Tasks pushed while `runAll` runs wait for the next frame.
class FrameTaskQueue {
 public:
  /// Queues a task (safe from any thread).
  void push(std::function<void()> task);
  /// Runs, on the calling thread, every task queued before this call; returns how many ran.
  std::size_t runAll();
  /// Number of tasks waiting.
  std::size_t size() const;
  /// Drops every waiting task.
  void clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<std::function<void()>> m_tasks;
};

}  // namespace engine
