#pragma once

#include "engine/base/Types.hpp"
#include "engine/scene/Action.hpp"

namespace engine {

/// Changes its target's own colour from its colour at start to an absolute colour over a
/// duration, each channel as start + (end − start) × t rounded to the nearest integer; it ends
/// exactly at that colour. It has no reverse: `reverse()` gives null with a log line.
class TintTo : public ActionInterval {
 public:
  /// A tint to `color` over `duration` seconds (autoreleased).
  static TintTo* create(float duration, const Color3B& color);
  /// A tint to the colour (red, green, blue) over `duration` seconds (autoreleased).
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

  TintTo() = default;
  /// Second phase of creation; always true.
  bool init(float duration, const Color3B& color);

  /// The end colour.
  const Color3B& getEndColor() const { return m_end; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

 private:
  Color3B m_end;
  Color3B m_start;
};

}  // namespace engine
