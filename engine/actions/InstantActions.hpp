#pragma once

#include <functional>

#include "engine/base/Types.hpp"
#include "engine/scene/Action.hpp"

namespace engine {

/// Calls a function once, when the action runs (in a sequence: in the frame in which the action
/// before it ended). The function may remove the target, or stop this action or any other: the
/// call runs on a copy of the function, so nothing of the action is needed after it returns. Its
/// reverse is the same call.
class CallFunc : public ActionInstant {
 public:
  /// An action that calls `function` (autoreleased); an empty function makes an action that does
  /// nothing.
  static CallFunc* create(std::function<void()> function);

  CallFunc() = default;
  /// Second phase of creation; always true.
  bool init(std::function<void()> function);

  void update(float t) override;
  CallFunc* clone() const override;
  CallFunc* reverse() const override;

 private:
  std::function<void()> m_function;
};

/// Makes the target visible. Its reverse is `Hide`.
class Show : public ActionInstant {
 public:
  /// A new action (autoreleased).
  static Show* create();
  Show() = default;
  /// Second phase of creation; always true.
  bool init() { return true; }
  void update(float t) override;
  Show* clone() const override;
  ActionInstant* reverse() const override;
};

/// Makes the target invisible. Its reverse is `Show`.
class Hide : public ActionInstant {
 public:
  /// A new action (autoreleased).
  static Hide* create();
  Hide() = default;
  /// Second phase of creation; always true.
  bool init() { return true; }
  void update(float t) override;
  Hide* clone() const override;
  ActionInstant* reverse() const override;
};

/// Removes the target from its parent, by default with clean-up (which stops this action and
/// every other action of the target, so nothing after it in a sequence runs). No effect when the
/// target has no parent. Its reverse is the same removal (a removal cannot be undone).
class RemoveSelf : public ActionInstant {
 public:
  /// A removal, with or without clean-up (autoreleased).
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf() = default;
  /// Second phase of creation; always true.
  bool init(bool cleanup);
  void update(float t) override;
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;

 private:
  bool m_cleanup = true;
};

/// Puts the target at a position (design units, in the parent's space). Its reverse is the same
/// placing (the earlier position is unknown until it runs).
class Place : public ActionInstant {
 public:
  /// A placing at `position` (autoreleased).
  static Place* create(const Vec2& position);
  Place() = default;
  /// Second phase of creation; always true.
  bool init(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;
  Place* reverse() const override;

 private:
  Vec2 m_position;
};

}  // namespace engine
