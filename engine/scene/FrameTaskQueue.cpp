#include "engine/scene/FrameTaskQueue.hpp"

namespace engine {

void FrameTaskQueue::push(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tasks.push_back(std::move(task));
}

std::size_t FrameTaskQueue::runAll() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    tasks.swap(m_tasks);
  }
  // Run outside the lock: a task may push more work (it waits for the next frame).
  for (auto& task : tasks) task();
  return tasks.size();
}

std::size_t FrameTaskQueue::size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tasks.size();
}

void FrameTaskQueue::clear() {
  std::vector<std::function<void()>> tasks;
  std::lock_guard<std::mutex> lock(m_mutex);
  tasks.swap(m_tasks);
}

}  // namespace engine
