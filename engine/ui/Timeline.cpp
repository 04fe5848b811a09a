/*
 * Plays keyframe tracks on the nodes below the action's target. startWithTarget finds the node of
 * each track by its path, step moves the frame position on, and apply writes the tracks' values at
 * that position to the nodes. Asking to play only sets state: m_showPending makes the next step
 * show the start frame before time advances. Clones share the keyframe data, and nodes are held
 * weakly, so one that has gone is skipped.
 */
#include "engine/ui/Timeline.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// ---- Track ------------------------------------------------------------------------------------

Vec2 TimelineTrack::valueAt(double frame) const {
  if (keyframes.empty()) return Vec2();
  // The end values hold outside the keyframes. These two returns also ensure that the search below
  // finds a keyframe with another before it, provided the keyframes are sorted by frame.
  if (frame <= keyframes.front().frame) return keyframes.front().value;
  if (frame >= keyframes.back().frame) return keyframes.back().value;
  // The first keyframe after the frame; the one before it is at or before the frame.
  const auto next = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                     [](double f, const TimelineKeyframe& k) { return f < k.frame; });
  const TimelineKeyframe& b = *next;
  const TimelineKeyframe& a = *(next - 1);
  // Visibility is not blended: it keeps the earlier keyframe's value until the next one is
  // reached.
  if (property == TimelineProperty::VISIBLE) return a.value;
  // Between keyframes at 10 and 20, frame 15 gives 0.5. The divisor is above zero because a is at
  // or before the frame and b is after it.
  const float t = static_cast<float>((frame - a.frame) / (b.frame - a.frame));
  return a.value + (b.value - a.value) * t;
}

// ---- Timeline ---------------------------------------------------------------------------------

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data, const std::string& sourceName) {
  auto* timeline = new Timeline();
  // Null data becomes an empty timeline, so the other methods can use m_data without a check.
  timeline->m_data = data ? std::move(data) : std::make_shared<const TimelineData>();
  timeline->m_sourceName = sourceName;
  timeline->m_endFrame = timeline->m_data->duration;
  timeline->autorelease();
  return timeline;
}

int Timeline::getDuration() const {
  return m_data->duration;
}

void Timeline::gotoFrameAndPlay(int startFrame) {
  gotoFrameAndPlay(startFrame, m_data->duration, false);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
  gotoFrameAndPlay(startFrame, m_data->duration, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
  startFrame = std::max(0, startFrame);
  endFrame = std::max(0, endFrame);
  // A refused range leaves the current play as it was.
  if (startFrame > endFrame) {
    logPrint(LogPriority::ERROR, "engine",
             "Timeline.cpp: timeline of \"%s\": start frame %d is after end frame %d", m_sourceName.c_str(),
             startFrame, endFrame);
    return;
  }
  m_startFrame = startFrame;
  m_endFrame = endFrame;
  m_loop = loop;
  m_frame = startFrame;
  m_playing = true;
  m_showPending = true;
  m_everPlayed = true;
}

void Timeline::gotoFrameAndPause(int frame) {
  m_frame = std::max(0, frame);
  m_playing = false;
  m_everPlayed = true;
  // With a target the frame shows at once; without one it waits for the first step.
  if (getTarget() != nullptr) {
    m_showPending = false;
    apply();
  } else {
    m_showPending = true;
  }
}

void Timeline::pause() {
  m_playing = false;
}

void Timeline::resume() {
  // Does nothing once the end frame has been reached.
  if (m_everPlayed && m_frame < m_endFrame) m_playing = true;
}

int Timeline::getCurrentFrame() const {
  // The small addition keeps a position such as 11.9999999 from being reported as 11.
  return static_cast<int>(std::floor(m_frame + 1e-6));
}

void Timeline::setTimeSpeed(float speed) {
  m_speed = speed > 0 ? speed : 0;
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  bindNodes();
  // A play requested before the action was run shows its first frame on the first step, while a
  // timeline never told to play leaves the nodes untouched.
  m_showPending = m_everPlayed;
}

void Timeline::bindNodes() {
  // Slot i belongs to track i, and a slot left empty makes apply skip that track.
  m_nodes.assign(m_data->tracks.size(), WeakRef<Node>());
  Node* root = getTarget();
  if (root == nullptr) return;
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < m_data->tracks.size(); ++i) {
    const std::string& path = m_data->tracks[i].node;
    Node* node = root;
    std::size_t begin = 0;
    bool first = true;
    while (node != nullptr && begin <= path.size()) {
      std::size_t end = path.find('/', begin);
      if (end == std::string::npos) end = path.size();
      const std::string part = path.substr(begin, end - begin);
      // Each part of the path is looked up below the node found so far, but the first part may
      // also name the root itself. For "panel/icon", a root called "panel" is kept and "icon" is
      // sought below it. An empty path means the root.
      if (!part.empty() && !(first && node->getName() == part)) node = node->findChildByName(part);
      first = false;
      begin = end + 1;
    }
    if (node == nullptr) {
      // Several tracks may share a path, so each missing one is logged once.
      if (std::find(missing.begin(), missing.end(), path) == missing.end()) missing.push_back(path);
      continue;
    }
    m_nodes[i] = WeakRef<Node>(node);
  }
  for (const std::string& path : missing) {
    logPrint(LogPriority::WARN, "engine", "Timeline.cpp: timeline of \"%s\": no node \"%s\" below \"%s\"",
             m_sourceName.c_str(), path.c_str(), root->getName().c_str());
  }
}

void Timeline::step(float dt) {
  if (!m_everPlayed) return;
  if (m_showPending) {
    m_showPending = false;
    apply();
    // The start frame stays for this step, without time added. If start and end are the same
    // frame, the play goes straight on to its end below.
    if (!m_playing || m_frame < m_endFrame) return;
  } else {
    if (!m_playing) return;
    m_frame += static_cast<double>(dt) * FRAMES_PER_SECOND * m_speed;
    // Summed frame times round: a thousandth of a frame from a whole frame is that frame.
    const double whole = std::round(m_frame);
    if (std::fabs(m_frame - whole) < 1e-3) m_frame = whole;
    if (m_frame < m_endFrame) {
      apply();
      return;
    }
    if (m_loop && m_endFrame > m_startFrame) {
      // Carries the overshoot into the next round: in a loop from 10 to 40, position 43 becomes 10
      // + 3 = 13.
      m_frame =
          m_startFrame + std::fmod(m_frame - m_startFrame, static_cast<double>(m_endFrame - m_startFrame));
      apply();
      if (m_lastFrameCallback) {
        // Running a copy keeps the function alive even if the callback replaces the stored one.
        std::function<void()> callback = m_lastFrameCallback;
        callback();
      }
      return;
    }
    m_frame = m_endFrame;
    apply();
  }
  // The end of a single play (or a loop over one frame, which holds it).
  if (!m_loop) m_playing = false;
  if (m_lastFrameCallback) {
    std::function<void()> callback = m_lastFrameCallback;
    callback();
  }
}

void Timeline::apply() {
  // The sizes differ when the tracks have not been bound to nodes yet.
  if (m_nodes.size() != m_data->tracks.size()) return;
  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    Node* node = m_nodes[i].get();
    if (node == nullptr) continue;
    const TimelineTrack& track = m_data->tracks[i];
    const Vec2 v = track.valueAt(m_frame);
    switch (track.property) {
      case TimelineProperty::POSITION:
        node->setPosition(v);
        break;
      case TimelineProperty::SCALE:
        node->setScale(v.x, v.y);
        break;
      case TimelineProperty::ROTATION:
        node->setRotation(v.x);
        break;
      case TimelineProperty::OPACITY:
        // The value is limited before the cast, since one outside 0 to 255 would wrap round.
        node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v.x, 0.0f, 255.0f))));
        break;
      case TimelineProperty::VISIBLE:
        node->setVisible(v.x != 0);
        break;
    }
  }
}

// The copy begins at the start frame, not at the current one: cloned at frame 25 of a play from 10
// to 40, it starts at 10. It plays even if this timeline is paused, and finds its own nodes when
// it is run.
Timeline* Timeline::clone() const {
  Timeline* copy = create(m_data, m_sourceName);
  copy->m_startFrame = m_startFrame;
  copy->m_endFrame = m_endFrame;
  copy->m_loop = m_loop;
  copy->m_playing = m_everPlayed;
  copy->m_frame = m_startFrame;
  copy->m_everPlayed = m_everPlayed;
  copy->m_showPending = m_everPlayed;
  copy->m_speed = m_speed;
  copy->m_lastFrameCallback = m_lastFrameCallback;
  return copy;
}

}  // namespace engine
