#pragma once

#include "engine/scene/Action.hpp"

namespace engine {

/// Scales its target from its scale at start to absolute factors over a duration; it ends
/// exactly at those factors. It has no reverse: `reverse()` gives null with a log line.
class ScaleTo : public ActionInterval {
 public:
  /// A scale to `scale` on both axes over `duration` seconds (autoreleased).
  static ScaleTo* create(float duration, float scale);
  /// A scale to `scaleX`, `scaleY` over `duration` seconds (autoreleased).
  static ScaleTo* create(float duration, float scaleX, float scaleY);

  ScaleTo() = default;
  /// Second phase of creation; always true.
  bool init(float duration, float scaleX, float scaleY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 protected:
  float m_endX = 1;
  float m_endY = 1;
  float m_startX = 1;
  float m_startY = 1;
};

/// Multiplies its target's scale by factors over a duration: at the end the scale is the scale
/// at start × the factors, passing linearly through the values between.
class ScaleBy : public ScaleTo {
 public:
  /// A scale by `factor` on both axes over `duration` seconds (autoreleased).
  static ScaleBy* create(float duration, float factor);
  /// A scale by `factorX`, `factorY` over `duration` seconds (autoreleased).
  static ScaleBy* create(float duration, float factorX, float factorY);

  ScaleBy() = default;
  /// Second phase of creation; always true.
  bool init(float duration, float factorX, float factorY);

  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
  /// A scale by 1 ÷ the factors over the same duration; null (with a log line) when a factor
  /// is 0, which cannot be undone.
  ScaleBy* reverse() const override;

 private:
  float m_factorX = 1;
  float m_factorY = 1;
};

}  // namespace engine
