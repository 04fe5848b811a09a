#pragma once

#include "engine/scene/Action.hpp"

namespace engine {

/// Turns its target by an angle over a duration: at progress t its rotation is the rotation at
/// start + angle × t. Degrees; positive angles turn clockwise.
class RotateBy : public ActionInterval {
 public:
  /// A turn by `degrees` over `duration` seconds (autoreleased).
  static RotateBy* create(float duration, float degrees);

  RotateBy() = default;
  /// Second phase of creation; always true.
  bool init(float duration, float degrees);

  /// The angle turned, in degrees clockwise.
  float getAngle() const { return m_angle; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  /// A turn by −angle over the same duration.
  RotateBy* reverse() const override;

 private:
  float m_angle = 0;
  float m_start = 0;
};

/// Turns its target from its rotation at start to an absolute rotation over a duration, through
/// the plain difference of the two values (no wrapping at 360), and ends exactly there. Degrees,
/// clockwise. It has no reverse: `reverse()` gives null with a log line.
class RotateTo : public ActionInterval {
 public:
  /// A turn to `degrees` over `duration` seconds (autoreleased).
  static RotateTo* create(float duration, float degrees);

  RotateTo() = default;
  /// Second phase of creation; always true.
  bool init(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  float m_end = 0;
  float m_start = 0;
};

}  // namespace engine
