#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Holds one pending release per autoreleased object; the director drains the pool at the end
/// of every frame. Pools nest: a pool made on the stack becomes current until it is destroyed.
class AutoreleasePool {
 public:
  AutoreleasePool();
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  /// The pool that autoreleased objects go to now (the innermost one; a process-wide pool when
  /// no other exists).
  static AutoreleasePool& current();

  /// Records one release of the object for the next drain.
  void addObject(Ref* object);

  /// Releases every recorded object once (objects autoreleased during the drain are kept for the
  /// next one).
  void clear();

  /// Whether the object has a pending release in this pool.
  bool contains(const Ref* object) const;

  /// Number of pending releases.
  std::size_t size() const { return m_objects.size(); }

 private:
  std::vector<Ref*> m_objects;
};

}  // namespace engine
