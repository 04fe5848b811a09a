#pragma once

#include "engine/base/Types.hpp"
#include "engine/scene/Action.hpp"

namespace engine {

/// Moves its target by a distance over a duration: `MoveBy` adds to the position, `MoveTo` sets it.
///
/// MoveBy is relative and stacks: at progress t the target sits at (where it was at start) +
/// delta × t, plus whatever else moved it meanwhile (another MoveBy in a spawn, a call that set
/// the position). When nothing else moves the target it ends exactly at start + delta.
class MoveBy : public ActionInterval {
 public:
  /// A move by `delta` (design units) over `duration` seconds (autoreleased).
  static MoveBy* create(float duration, const Vec2& delta);

  MoveBy() = default;
  /// Second phase of creation; always true.
  bool init(float duration, const Vec2& delta);

  /// The distance moved, in design units.
  const Vec2& getDelta() const { return m_delta; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;
  /// A move by −delta over the same duration.
  MoveBy* reverse() const override;

 private:
  Vec2 m_delta;
  Vec2 m_start;
  Vec2 m_previous;
};

/// Moves its target from where it is at start to an absolute position (design units, in the
/// parent's space) over a duration; it ends exactly at that position. It has no reverse (the
/// start position is unknown until it runs): `reverse()` gives null with a log line.
class MoveTo : public ActionInterval {
 public:
  /// A move to `position` over `duration` seconds (autoreleased).
  static MoveTo* create(float duration, const Vec2& position);

  MoveTo() = default;
  /// Second phase of creation; always true.
  bool init(float duration, const Vec2& position);

  /// The end position.
  const Vec2& getEndPosition() const { return m_end; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 private:
  Vec2 m_end;
  Vec2 m_start;
};

}  // namespace engine
