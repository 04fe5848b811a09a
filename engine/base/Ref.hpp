#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Base of every reference-counted engine object. A new object starts with one reference owned
/// by its creator; `release` drops one and deletes the object when none is left. `autorelease`
/// hands the creator's reference to the current pool, which releases it at the end of the frame.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  /// Adds one reference.
  void retain();

  /// Drops one reference; deletes the object when it was the last.
  void release();

  /// Puts one release of this object into the current autorelease pool; returns this.
  Ref* autorelease();

  /// Number of references held now.
  unsigned getReferenceCount() const { return m_referenceCount; }

  /// A token that becomes expired when this object is deleted; lets callbacks check that the
  /// object they were made for still exists before they touch it.
  std::weak_ptr<void> weakToken() const { return m_alive; }

 protected:
  Ref();
  virtual ~Ref();

 private:
  unsigned m_referenceCount = 1;
  std::shared_ptr<void> m_alive;
};

/// Holds one reference to an object (or to nothing, for null) while it is in scope: what a
/// callback may release stays alive until the callback has returned.
class RetainGuard {
 public:
  /// Retains the object, if any.
  explicit RetainGuard(Ref* object) : m_object(object) {
    if (m_object != nullptr) m_object->retain();
  }
  /// Releases it again (which may delete it).
  ~RetainGuard() {
    if (m_object != nullptr) m_object->release();
  }
  RetainGuard(const RetainGuard&) = delete;
  RetainGuard& operator=(const RetainGuard&) = delete;

 private:
  Ref* m_object;
};

/// A weak pointer to a Ref object: `get()` gives null once the object has been deleted.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  explicit WeakRef(T* object)
      : m_object(object), m_token(object ? object->weakToken() : std::weak_ptr<void>()) {}

  /// The object, or null when it has been deleted (or none was given).
  T* get() const { return m_token.expired() ? nullptr : m_object; }

 private:
  T* m_object = nullptr;
  std::weak_ptr<void> m_token;
};

/// Two-phase creation: constructs a T, calls its `init(args...)`; on true the object is
/// autoreleased and returned, on false it is deleted and null is returned.
template <class T, class... Args>
T* createObject(Args&&... args) {
  T* object = new T();
  if (object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace engine
