#pragma once

#include <cstdint>

#include "engine/scene/Action.hpp"

namespace engine {

/// Changes its target's own opacity from its value at start to an absolute value over a
/// duration. At progress t the opacity is start + (end − start) × t rounded to the nearest
/// integer; it ends exactly at the end value. `FadeTo` has no reverse (null with a log line);
/// `FadeIn` and `FadeOut` reverse into each other.
class FadeTo : public ActionInterval {
 public:
  /// A fade to `opacity` (0 transparent – 255 opaque) over `duration` seconds (autoreleased).
  static FadeTo* create(float duration, uint8_t opacity);

  FadeTo() = default;
  /// Second phase of creation; always true.
  bool init(float duration, uint8_t opacity);

  /// The end opacity.
  uint8_t getEndOpacity() const { return m_end; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 protected:
  uint8_t m_end = 255;
  uint8_t m_start = 255;
};

/// A fade to opacity 255 (opaque) from wherever the opacity stands at start.
class FadeIn : public FadeTo {
 public:
  /// A fade in over `duration` seconds (autoreleased).
  static FadeIn* create(float duration);

  FadeIn() = default;
  /// Second phase of creation; always true.
  bool init(float duration);

  FadeIn* clone() const override;
  /// A fade out over the same duration.
  FadeTo* reverse() const override;
};

/// A fade to opacity 0 (transparent) from wherever the opacity stands at start.
class FadeOut : public FadeTo {
 public:
  /// A fade out over `duration` seconds (autoreleased).
  static FadeOut* create(float duration);

  FadeOut() = default;
  /// Second phase of creation; always true.
  bool init(float duration);

  FadeOut* clone() const override;
  /// A fade in over the same duration.
  FadeTo* reverse() const override;
};

}  // namespace engine
