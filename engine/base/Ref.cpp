#include "engine/base/Ref.hpp"

#include <cassert>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/NotificationCenter.hpp"

namespace engine {

Ref::Ref() : m_alive(std::make_shared<char>(0)) {}

Ref::~Ref() {
  if (m_observing) NotificationCenter::getInstance()->removeAllObservers(this);
}

void Ref::retain() {
  assert(m_referenceCount > 0 && "retain of a deleted object");
  ++m_referenceCount;
}

void Ref::release() {
  assert(m_referenceCount > 0 && "release of a deleted object");
  if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().addObject(this);
  return this;
}

RetainGuard::RetainGuard(Ref* object) {
  for (Ref* held = object; held != nullptr; held = held->getRetainParent()) {
    held->retain();
    if (m_count < INLINE_COUNT) {
      m_held[m_count++] = held;
    } else {
      m_more.push_back(held);
    }
  }
}

RetainGuard::~RetainGuard() {
  // The object first, then the ones above it: the last release of the topmost one takes down
  // whatever is still attached below it.
  for (std::size_t i = 0; i < m_count; ++i) m_held[i]->release();
  for (Ref* held : m_more) held->release();
}

}  // namespace engine
