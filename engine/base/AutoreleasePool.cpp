/*
 * Defers releases until a pool is drained. Each thread has its own stack of pools: construction
 * pushes a pool, destruction drains and removes it, and the top one is current.
 */
#include "engine/base/AutoreleasePool.hpp"

#include <algorithm>

#include "engine/base/Ref.hpp"

namespace engine {
namespace {

std::vector<AutoreleasePool*>& poolStack() {
  thread_local std::vector<AutoreleasePool*> stack;
  return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() {
  poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
  clear();
  auto& stack = poolStack();
  // Removed by value, so a pool that is not on top can go without disturbing the others.
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::current() {
  auto& stack = poolStack();
  if (stack.empty()) {
    // The pool of this thread registers itself when it is made; it is drained at thread exit.
    static thread_local AutoreleasePool processPool;
    (void)processPool;
  }
  return *stack.back();
}

void AutoreleasePool::addObject(Ref* object) {
  m_objects.push_back(object);
}

void AutoreleasePool::clear() {
  // Swapping first keeps the looped vector unchanged when a release adds objects to this pool.
  std::vector<Ref*> draining;
  draining.swap(m_objects);
  for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
