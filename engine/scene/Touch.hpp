#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"

namespace engine {

/// One finger on the screen, from the moment it touches until it is lifted (or the touch is
/// cancelled). Locations are in design units, y upwards. The event dispatcher owns it; a handler
/// that keeps it beyond the call must retain it.
class Touch : public Ref {
 public:
  /// A touch with the finger id, starting at the location.
  Touch(int id, const Vec2& location);

  /// The finger's id as the host reported it; distinct for fingers down at the same time.
  int getId() const { return m_id; }
  /// Same as `getId`.
  int getID() const { return m_id; }
  /// Where the finger is now.
  const Vec2& getLocation() const { return m_location; }
  /// Where the finger was at the previous event of this touch (the start for the first).
  const Vec2& getPreviousLocation() const { return m_previousLocation; }
  /// Where the finger first touched.
  const Vec2& getStartLocation() const { return m_startLocation; }
  /// Location minus previous location.
  Vec2 getDelta() const { return m_location - m_previousLocation; }

  /// Moves the touch: the current location becomes the previous one.
  void moveTo(const Vec2& location);

 private:
  int m_id;
  Vec2 m_location;
  Vec2 m_previousLocation;
  Vec2 m_startLocation;
};

}  // namespace engine
