#include "engine/base/NotificationCenter.hpp"

#include <algorithm>

#include "engine/base/Ref.hpp"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
  static auto* instance = new NotificationCenter();  // never destroyed: see the header
  return instance;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     std::function<void()> handler) {
  if (isObserving(observer, name)) return;
  auto registration = std::make_shared<Registration>();
  registration->observer = observer;
  registration->handler = std::move(handler);
  m_byName[name].push_back(std::move(registration));
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, std::function<void()> handler) {
  const void* identity = observer;
  if (isObserving(identity, name)) return;
  addObserver(identity, name, std::move(handler));
  if (observer == nullptr) return;
  m_byName[name].back()->object = observer;
  observer->m_observing = true;
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  auto found = m_byName.find(name);
  if (found == m_byName.end()) return;
  auto& list = found->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->observer == observer) {
      // A post in progress holds its own reference and skips a registration marked removed.
      (*it)->removed = true;
      list.erase(it);
      break;
    }
  }
  if (list.empty()) m_byName.erase(found);
}

int NotificationCenter::removeAllObservers(const void* observer) {
  int removed = 0;
  for (auto it = m_byName.begin(); it != m_byName.end();) {
    auto& list = it->second;
    for (auto& registration : list) {
      if (registration->observer == observer) {
        registration->removed = true;
        ++removed;
      }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const RegistrationPtr& r) { return r->removed; }),
               list.end());
    it = list.empty() ? m_byName.erase(it) : std::next(it);
  }
  return removed;
}

void NotificationCenter::postNotification(const std::string& name) {
  auto found = m_byName.find(name);
  if (found == m_byName.end()) return;
  // The handlers may change the registrations (or post again); work on a copy of the list as it
  // is now, and keep each registration alive while its handler runs.
  const std::vector<RegistrationPtr> snapshot = found->second;
  for (const RegistrationPtr& registration : snapshot) {
    if (registration->removed || !registration->handler) continue;
    // An object observer stays registered until its destruction ends, so it exists here; one
    // whose destruction has begun (a destructor that posts) gets no more messages. The guard
    // keeps it, and the layers it is in, alive while the handler runs.
    Ref* object = registration->object;
    if (object != nullptr && object->getReferenceCount() == 0) continue;
    const RetainGuard keepObserver(object);
    registration->handler();
  }
}

bool NotificationCenter::isObserving(const void* observer, const std::string& name) const {
  auto found = m_byName.find(name);
  if (found == m_byName.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [observer](const RegistrationPtr& r) { return r->observer == observer; });
}

std::size_t NotificationCenter::getObserverCount(const std::string& name) const {
  auto found = m_byName.find(name);
  return found == m_byName.end() ? 0 : found->second.size();
}

void NotificationCenter::clear() {
  for (auto& entry : m_byName) {
    for (auto& registration : entry.second) registration->removed = true;
  }
  m_byName.clear();
}

}  // namespace engine
