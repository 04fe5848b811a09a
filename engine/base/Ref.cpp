#include "engine/base/Ref.hpp"

#include <cassert>

#include "engine/base/AutoreleasePool.hpp"

namespace engine {

Ref::Ref() : m_alive(std::make_shared<char>(0)) {}

Ref::~Ref() = default;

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

}  // namespace engine
