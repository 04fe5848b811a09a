#pragma once

#include <cstddef>
#include <utility>

namespace engine {

/// An owning handle to a reference-counted engine object (a Ref): it holds one reference for as
/// long as it points at the object, taken when it is given the object and dropped when it lets go
/// of it (reset, assignment, destruction). A copy holds a reference of its own; a move hands the
/// reference over. It reads as the raw pointer it holds (->, *, and a conversion to T*), so a
/// member that owns an object is declared as one and released by no hand.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null reads as an empty handle
  /// Takes a reference to `object` (none for null).
  explicit RefPtr(T* object) : m_object(object) {
    if (m_object != nullptr) m_object->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
  RefPtr(RefPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  /// Drops its reference (which may delete the object).
  ~RefPtr() {
    if (m_object != nullptr) m_object->release();
  }

  /// Points at `object` instead (taking a reference to it) and drops the reference it held.
  void reset(T* object = nullptr) { *this = RefPtr(object); }

  /// The object, or null.
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  operator T*() const { return m_object; }  // NOLINT(google-explicit-constructor): reads as the pointer

 private:
  T* m_object = nullptr;
};

}  // namespace engine
