/*
 * Keeps two lists, per-node updates sorted by priority and timers in scheduling order, and runs
 * both from update. An entry carries the frame serial current when it was made, and update skips
 * entries whose serial equals the running frame's, so new work waits for the next frame. Removal
 * only sets a flag; compact erases flagged entries at once outside an update, or at the end of
 * one, so the running loops never see the lists shrink. Pausing likewise flips a flag and leaves
 * the count alone.
 */
#include "engine/scene/Scheduler.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

namespace {

// Rounding in summed frame times can leave a count just short of its mark, so a tiny shortfall
// passes: 0.4999995 reaches 0.5, and a mark of 100 allows 0.0001. Marks below 1 use the tolerance
// of 1, so it does not shrink towards 0.
bool reached(double counted, double mark) {
  return counted >= mark - std::max(mark, 1.0) * 1e-6;
}

}  // namespace

struct Scheduler::UpdateEntry {
  Node* target;
  int priority;
  bool paused;
  unsigned long long serial;  // frame in which it was made
  bool removed = false;
};

struct Scheduler::Timer {
  std::function<void(float)> callback;
  Ref* target;
  std::string key;
  double interval;
  double delay;
  // Calls after the first, so 0 means a single call.
  unsigned repeat;
  unsigned timesExecuted = 0;
  double counted = 0;
  bool paused;
  unsigned long long serial = 0;  // frame in which it was made
  bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!callback) {
    logPrint(LogPriority::ERROR, "engine", "Scheduler.cpp: schedule \"%s\" without a callback", key.c_str());
    return;
  }
  // A replaced entry loses its count and its place: the new timer starts from 0 at the end of the
  // list.
  unschedule(key, target);
  auto timer = std::make_shared<Timer>();
  timer->callback = std::move(callback);
  timer->target = target;
  timer->key = key;
  timer->interval = std::max(interval, 0.0f);
  timer->delay = std::max(delay, 0.0f);
  timer->repeat = repeat;
  timer->paused = paused;
  timer->serial = m_frameSerial;
  m_timers.push_back(std::move(timer));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
  for (auto& timer : m_timers) {
    if (!timer->removed && timer->target == target && timer->key == key) timer->removed = true;
  }
  if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return std::any_of(m_timers.begin(), m_timers.end(), [&](const std::shared_ptr<Timer>& t) {
    return !t->removed && t->target == target && t->key == key;
  });
}

void Scheduler::insertUpdate(const std::shared_ptr<UpdateEntry>& entry) {
  // upper_bound lands after entries of equal priority, which keeps them in scheduling order:
  // adding 0 to priorities 0, 0, 5 inserts at index 2.
  auto pos =
      std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                       [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                         return a->priority < b->priority;
                       });
  m_updates.insert(pos, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (target == nullptr) return;
  unscheduleUpdate(target);
  insertUpdate(std::make_shared<UpdateEntry>(UpdateEntry{target, priority, paused, m_frameSerial}));
}

void Scheduler::unscheduleUpdate(const Node* target) {
  for (auto& entry : m_updates) {
    if (entry->target == target) entry->removed = true;
  }
  if (!m_updating) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
  return std::any_of(m_updates.begin(), m_updates.end(), [target](const std::shared_ptr<UpdateEntry>& e) {
    return !e->removed && e->target == target;
  });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  // Timers scheduled with a null target survive this call; unschedule with their key, or
  // unscheduleAll, removes them.
  if (target == nullptr) return;
  for (auto& entry : m_updates) {
    if (static_cast<const Ref*>(entry->target) == target) entry->removed = true;
  }
  for (auto& timer : m_timers) {
    if (timer->target == target) timer->removed = true;
  }
  if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& entry : m_updates) entry->removed = true;
  for (auto& timer : m_timers) timer->removed = true;
  if (!m_updating) compact();
}

void Scheduler::pauseTarget(const Ref* target) {
  if (target == nullptr) return;
  for (auto& entry : m_updates) {
    if (static_cast<const Ref*>(entry->target) == target) entry->paused = true;
  }
  for (auto& timer : m_timers) {
    if (timer->target == target) timer->paused = true;
  }
}

void Scheduler::resumeTarget(const Ref* target) {
  if (target == nullptr) return;
  for (auto& entry : m_updates) {
    if (static_cast<const Ref*>(entry->target) == target) entry->paused = false;
  }
  // Counting goes on from where it stopped: a 0.5 s timer paused at 0.3 needs another 0.2 s.
  for (auto& timer : m_timers) {
    if (timer->target == target) timer->paused = false;
  }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  // Stays false when the target has no live entries, so such a target is reported as not paused.
  bool any = false;
  for (const auto& entry : m_updates) {
    if (entry->removed || static_cast<const Ref*>(entry->target) != target) continue;
    if (!entry->paused) return false;
    any = true;
  }
  for (const auto& timer : m_timers) {
    if (timer->removed || timer->target != target) continue;
    if (!timer->paused) return false;
    any = true;
  }
  return any;
}

void Scheduler::compact() {
  auto dead = [](const auto& entry) { return entry->removed; };
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), dead), m_updates.end());
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), dead), m_timers.end());
}

void Scheduler::beginFrame() {
  ++m_frameSerial;
  m_frameOpen = true;
}

void Scheduler::update(float dt) {
  if (m_updating) {
    logPrint(LogPriority::ERROR, "engine", "Scheduler.cpp: update called from inside an update");
    return;
  }
  // Used on its own (without the director), every update is a frame of its own.
  if (!m_frameOpen) beginFrame();
  // Closing the frame here makes a following update without beginFrame open its own, which raises
  // the serial and lets entries made during this one run.
  m_frameOpen = false;
  m_updating = true;

  // Entries are shared: one removed (or whose target is destroyed) during a callback stays
  // valid until the loop has moved past it.
  const std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
  // The loop walks a copy because a callback may call scheduleUpdate, which inserts into m_updates
  // and would invalidate its iterators.
  for (const auto& entry : updates) {
    if (entry->removed || entry->paused || entry->serial >= m_frameSerial) continue;
    RetainGuard guard(entry->target);
    entry->target->update(dt);
  }

  // Timers appended by callbacks lie beyond this count. Indexes stay valid because nothing is
  // erased while m_updating is set, and the pointer is copied since push_back may move the
  // vector's storage.
  const std::size_t timerCount = m_timers.size();
  for (std::size_t i = 0; i < timerCount; ++i) {
    const std::shared_ptr<Timer> timer = m_timers[i];
    if (timer->removed || timer->paused || timer->serial >= m_frameSerial) continue;
    timer->counted += dt;
    // The delay stands in for the interval on the first call and is not added to it: delay 2 with
    // interval 0.5 fires at 2 s, then 0.5 s later.
    const double mark = (timer->timesExecuted == 0 && timer->delay > 0) ? timer->delay : timer->interval;
    if (!reached(timer->counted, mark)) continue;
    // Any overshoot is passed on and then dropped: with steps of 0.2 s, a 0.5 s timer fires with
    // elapsed 0.6 and counts again from 0.
    const auto elapsed = static_cast<float>(timer->counted);
    timer->counted = 0;
    ++timer->timesExecuted;
    // The last call removes the entry first, so the callback may schedule the key anew.
    if (timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat) timer->removed = true;
    // The shared entry keeps the callback alive even if it is replaced or dropped while it runs.
    RetainGuard guard(timer->target);
    timer->callback(elapsed);
  }

  m_updating = false;
  compact();
}

}  // namespace engine
