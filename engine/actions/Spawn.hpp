#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.hpp"

namespace engine {

/// Runs actions together on the same target: all start with the spawn and each is stepped every
/// frame until it ends; the spawn ends in the frame in which the last of them ends. Its nominal
/// duration is the longest of theirs. A head start is given to every action; what the spawn
/// overran is what its longest action overran.
///
/// The spawn holds one reference to each of its actions; an action must not run anywhere else at
/// the same time, nor appear twice in the list.
class Spawn : public ActionInterval {
 public:
  /// The actions run together (autoreleased); null (with a log line) when one of them is null.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  /// As above, from a list built at run time.
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  /// As above, from the actions given as arguments: `Spawn::create(a, b)`.
  template <class... Rest>
  static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }

  Spawn() = default;
  ~Spawn() override;
  /// Second phase of creation; false (with a log line) when an action is null.
  bool init(const std::vector<FiniteTimeAction*>& actions);

  /// The actions.
  const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

  void startWithTarget(Node* target) override;
  void setHeadStart(double seconds) override;
  void stop() override;
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override;
  Spawn* clone() const override;
  /// The reverses run together, each shorter one after a wait so that all of them end together
  /// (as the original actions began together); null (with a log line) when one has no reverse.
  Spawn* reverse() const override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<bool> m_running;               // started and not stopped yet
};

}  // namespace engine
