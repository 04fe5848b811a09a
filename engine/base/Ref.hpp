#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

  /// The object this one lives in, which a callback running for this one keeps alive too (a
  /// node's parent); null by default.
  virtual Ref* getRetainParent() const { return nullptr; }

 protected:
  Ref();
  /// Also takes back the message registrations made on this object's behalf
  /// (NotificationCenter::addObserver with a Ref observer).
  virtual ~Ref();

 private:
  friend class NotificationCenter;

  unsigned m_referenceCount = 1;
  bool m_observing = false;  // registered as an observer of the notification centre
  std::shared_ptr<void> m_alive;
};

/// Holds one reference to an object and to each object above it (its getRetainParent chain, for a
/// node its ancestors as they are now) while it is in scope: a callback may remove the object or
/// the layer it is in, and go on reading members, until it has returned. Null holds nothing.
class RetainGuard {
 public:
  /// Retains the object and the objects above it.
  explicit RetainGuard(Ref* object);
  /// Releases them again (which may delete them).
  ~RetainGuard();
  RetainGuard(const RetainGuard&) = delete;
  RetainGuard& operator=(const RetainGuard&) = delete;

 private:
  static constexpr std::size_t INLINE_COUNT = 8;  // deeper chains go on in m_more
  std::array<Ref*, INLINE_COUNT> m_held{};
  std::size_t m_count = 0;
  std::vector<Ref*> m_more;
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

/// Two-phase creation with a set-up of its own (`initWithDuration`, `initWithFile`, ...):
/// constructs a T and calls `setUp(object)`, which returns whether it succeeded; on true the
/// object is autoreleased and returned, on false it is deleted and null is returned.
///
///     return createObjectWith<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
template <class T, class SetUp>
T* createObjectWith(SetUp&& setUp) {
  T* object = new T();
  if (std::forward<SetUp>(setUp)(*object)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace engine
