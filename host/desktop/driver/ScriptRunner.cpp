/*
 * Plays the steps in order against a ScriptTarget while counting the frames that the current step
 * still owes. Each beforeFrame call executes steps until one owes a frame, then takes one off the
 * count and asks the host to run it. Touch steps share one remembered finger position. A step that
 * cannot be done leaves its reason in the error text and ends the play.
 */
#include "host/desktop/driver/ScriptRunner.hpp"

#include <utility>

#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/ProfileSeed.hpp"

namespace host {

std::string ScriptTarget::sdkCall(const std::string& name, const std::vector<std::string>& /*args*/) {
  return "no platform SDK to call '" + echoText(name) + "'";
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, ScriptTarget& target)
    : m_steps(std::move(steps)), m_target(target) {}

bool ScriptRunner::isFinished() const {
  return m_next >= m_steps.size() && m_owed == 0;
}

ScriptRunner::Status ScriptRunner::beforeFrame() {
  // m_next has already moved past the failed step, so without this a further call would carry on
  // with the one after it.
  if (m_failed) return Status::Failed;
  // A "wait 0" owes nothing, so the loop goes straight on to the next step.
  while (m_owed == 0 && m_next < m_steps.size()) {
    const ScriptStep& step = m_steps[m_next++];
    if (!execute(step)) {
      m_failed = true;
      m_errorLine = step.line;
      return Status::Failed;
    }
  }
  if (m_owed == 0) return Status::Finished;
  // With "wait 3" three calls return NeedsFrame, and the fourth goes on to the next step.
  --m_owed;
  return Status::NeedsFrame;
}

bool ScriptRunner::aim(const ScriptStep& step) {
  switch (step.aim) {
    case ScriptStep::Aim::Finger:
      return true;
    case ScriptStep::Aim::Point:
      m_finger = step.point;
      return true;
    case ScriptStep::Aim::Node: {
      // A local point, so a failed lookup leaves the finger where it was.
      engine::Vec2 centre;
      m_error = m_target.nodeCentre(step.name, centre);
      if (!m_error.empty()) return false;
      m_finger = centre;
      return true;
    }
  }
  return true;
}

bool ScriptRunner::execute(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Wait:
      m_owed = step.frames;
      return true;
    case Kind::Press:
      if (!aim(step)) return false;
      m_target.touchBegan(m_finger);
      m_owed = 1;
      return true;
    case Kind::Move:
      // Remembered so that a release without a target lifts the finger here and not where it was
      // pressed.
      m_finger = step.point;
      m_target.touchMoved(step.point);
      m_owed = 1;
      return true;
    case Kind::Release:
      if (!aim(step)) return false;
      m_target.touchEnded(m_finger);
      m_owed = 1;
      return true;
    case Kind::Back:
      m_target.backKey();
      m_owed = 1;
      return true;
    case Kind::Background:
      m_target.enterBackground();
      return true;
    case Kind::Foreground:
      m_target.enterForeground();
      return true;
    case Kind::Screenshot:
      m_error = m_target.screenshot(step.name);
      return m_error.empty();
    case Kind::Dump:
      m_error = m_target.dump(step.name);
      return m_error.empty();
    case Kind::Callback:
      m_error = m_target.callback(step.name, step.args);
      return m_error.empty();
    case Kind::Sdk:
      m_error = m_target.sdkCall(step.name, step.args);
      return m_error.empty();
    case Kind::ProfileSet: {
      engine::UserDefault::Entry entry;
      entry.key = step.name;
      // The constructor takes any list of steps, so the argument count is checked before args[0]
      // is read.
      if (step.args.size() != 1 || !parseProfileValue(step.args[0], entry)) {
        m_error = "profile set wants a key and a value";
        return false;
      }
      m_target.setProfileValue(entry);
      return true;
    }
    case Kind::ProfileDelete:
      m_target.deleteProfileValue(step.name);
      return true;
  }
  return true;
}

}  // namespace host
