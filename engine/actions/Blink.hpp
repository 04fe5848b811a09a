#pragma once

#include "engine/scene/Action.hpp"

namespace engine {

/// Makes its target blink a number of times over a duration: the duration is cut into `times`
/// equal slices, and the target is hidden in the first half of each slice and shown in the
/// second. When the action ends or is stopped the target gets back the visibility it had at
/// start. Its reverse is the same blinking.
class Blink : public ActionInterval {
 public:
  /// `times` blinks over `duration` seconds (autoreleased); 0 times leaves the target as it is.
  static Blink* create(float duration, unsigned times);

  Blink() = default;
  /// Second phase of creation; always true.
  bool init(float duration, unsigned times);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Blink* clone() const override;
  Blink* reverse() const override;

 private:
  unsigned m_times = 0;
  bool m_originalVisible = true;
};

}  // namespace engine
