#pragma once

#include "engine/scene/Action.hpp"

namespace engine {

/// Does nothing for a duration; used to wait inside a sequence. Its reverse is the same wait.
class DelayTime : public ActionInterval {
 public:
  /// A wait of `duration` seconds (autoreleased).
  static DelayTime* create(float duration);

  DelayTime() = default;
  /// Second phase of creation; always true.
  bool init(float duration);

  void update(float t) override;
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
};

}  // namespace engine
