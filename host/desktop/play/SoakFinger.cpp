/*
 * Queues touch steps and plays them into a ScriptTarget frame by frame. The planning methods only
 * append to m_plan, and nothing reaches the target until run() takes the steps from the front;
 * pressNow and releaseNow act at once and share m_down and m_finger with it. An aim is a function
 * called when its press runs, so it sees the scene of that frame and not the one in which the step
 * was queued.
 */
#include "host/desktop/play/SoakFinger.hpp"

#include <utility>

#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "host/desktop/driver/ScriptRunner.hpp"
#include "host/desktop/play/SoakRandom.hpp"
#include "host/desktop/play/SoakScene.hpp"
#include "host/desktop/play/TapTargets.hpp"

namespace host {

namespace {

constexpr int kAimPatienceFrames = 120;  // a press waits this long for its button to show, then is dropped
constexpr float kGrownShare = 0.9f;      // a button this much of its size on the screen has grown in

}  // namespace

Aim aimAt(const engine::Vec2& point) {
  return [point] { return std::optional<engine::Vec2>(point); };
}

// The aim keeps the two pointers and no copy of the text, so both strings must outlive it, as
// literals do.
Aim aimAtNode(const char* layerType, const char* path) {
  return [layerType, path]() -> std::optional<engine::Vec2> {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* layer = scene != nullptr ? findLayer(*scene, layerType) : nullptr;
    engine::Node* node = layer != nullptr ? findShown(*layer, path) : nullptr;
    if (node == nullptr) return std::nullopt;
    const engine::Rect box = screenBox(*node);
    const engine::Size size = node->getContentSize();
    // The box on the screen is held against the node's own size: a button 200 wide passes once it
    // shows at least 180. Until then there is no aim, and the press waits.
    if (box.size.width < size.width * kGrownShare || box.size.height < size.height * kGrownShare)
      return std::nullopt;
    return engine::Vec2(box.getMidX(), box.getMidY());
  };
}

engine::Vec2 anywhere(std::mt19937& random) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  // The height is drawn first: seeded soaks keep the courses of their earlier runs.
  const float y = static_cast<float>(soakBetween(random, 0, static_cast<int>(visible.height) - 1));
  const float x = static_cast<float>(soakBetween(random, 0, static_cast<int>(visible.width) - 1));
  return engine::Vec2(x, y);
}

// The aim holds the generator by reference, so the generator must outlive every plan that still
// has this press.
Aim aimAtGameOverBackground(std::mt19937& random) {
  return [&random]() -> std::optional<engine::Vec2> {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* over = scene != nullptr ? findLayer(*scene, "overLayer") : nullptr;
    engine::Node* holder = over != nullptr ? findShown(*over, taps::kReviveHolder) : nullptr;
    const engine::Rect avoid = holder != nullptr ? screenBox(*holder) : engine::Rect();
    // Draws again while the point falls inside the holder's box. After 50 such draws there is no
    // aim for this frame, and a press with patience left tries afresh in the next.
    for (int tries = 0; tries < 50; ++tries) {
      const engine::Vec2 p = anywhere(random);
      if (holder == nullptr || !avoid.containsPoint(p)) return p;
    }
    return std::nullopt;
  };
}

SoakFinger::SoakFinger(ScriptTarget& target, std::function<void()> onBackground,
                       std::function<void()> onForeground)
    : m_target(target), m_onBackground(std::move(onBackground)), m_onForeground(std::move(onForeground)) {}

void SoakFinger::add(Step::Kind kind) {
  Step s;
  s.kind = kind;
  s.patience = kAimPatienceFrames;
  m_plan.push_back(std::move(s));
}

void SoakFinger::wait(int frames) {
  add(Step::Kind::Wait);
  m_plan.back().frames = frames;
}

void SoakFinger::press(Aim aim) {
  add(Step::Kind::Press);
  m_plan.back().aim = std::move(aim);
}

void SoakFinger::release() {
  add(Step::Kind::Release);
}

void SoakFinger::move(const engine::Vec2& by) {
  add(Step::Kind::Move);
  m_plan.back().by = by;
}

void SoakFinger::tap(Aim aim) {
  press(std::move(aim));
  release();
}

// The release comes first so that the planned touch has ended before the target goes to the
// background. Leaving and returning take no frame of their own, so the time away is the wait's.
void SoakFinger::tripToBackground(int frames) {
  release();
  add(Step::Kind::Background);
  wait(frames);
  add(Step::Kind::Foreground);
}

// In the switch, `continue` goes on to the next step within the same frame, and `return true` ends
// the frame.
bool SoakFinger::run() {
  while (!m_plan.empty()) {
    Step& s = m_plan.front();
    switch (s.kind) {
      case Step::Kind::Wait:
        // A wait of 3 returns true three times; the fourth call finds 0, drops the step and runs
        // the next one in that same frame.
        if (s.frames > 0) {
          --s.frames;
          return true;
        }
        m_plan.pop_front();
        continue;
      case Step::Kind::Press: {
        const std::optional<engine::Vec2> point = s.aim ? s.aim() : std::nullopt;
        // The count drops only when the aim finds nothing: 120 frames are waited, and a failure on
        // the 121st call drops the press. The release of that tap then takes no frame, unless an
        // earlier press still holds the finger down.
        if (!point && s.patience-- > 0) return true;  // a screen's entrance may still grow it
        m_plan.pop_front();
        if (!point) continue;
        pressNow(*point);
        return true;
      }
      case Step::Kind::Release:
        m_plan.pop_front();
        if (!m_down) continue;
        releaseNow(m_finger);
        return true;
      case Step::Kind::Move: {
        // Copied before pop_front, which destroys the step that `s` refers to.
        const engine::Vec2 by = s.by;
        m_plan.pop_front();
        if (!m_down) continue;
        m_finger = m_finger + by;
        m_target.touchMoved(m_finger);
        return true;
      }
      case Step::Kind::Background:
        m_plan.pop_front();
        m_target.enterBackground();
        m_onBackground();
        continue;
      case Step::Kind::Foreground:
        m_plan.pop_front();
        m_target.enterForeground();
        m_onForeground();
        continue;
    }
  }
  return false;
}

// Waits and background trips do not count, so false can come while the plan still has steps.
bool SoakFinger::busy() const {
  if (m_down) return true;
  for (const Step& s : m_plan) {
    if (s.kind == Step::Kind::Press || s.kind == Step::Kind::Release || s.kind == Step::Kind::Move)
      return true;
  }
  return false;
}

void SoakFinger::pressNow(const engine::Vec2& point) {
  if (m_down) m_target.touchEnded(m_finger);
  m_target.touchBegan(point);
  m_down = true;
  m_finger = point;
}

void SoakFinger::releaseNow(const engine::Vec2& point) {
  m_target.touchEnded(point);
  m_down = false;
}

}  // namespace host
