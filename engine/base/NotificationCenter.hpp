#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Named messages between parts of the game that hold no pointers to one another. A post
/// calls every observer registered under the name, in the order of registration, before it
/// returns. Registrations changed during a post take effect at once for removal (a removed
/// observer is not called after its removal) and from the next post for addition. A handler
/// may remove itself, all of its owner's registrations, or destroy its owner. Frame thread only.
class NotificationCenter {
 public:
  /// The one instance, created on first use.
  static NotificationCenter* getInstance();

  /// Registers `handler` for `name` on behalf of `observer` (an identity, never dereferenced).
  /// A second registration of the same observer for the same name is ignored.
  void addObserver(const void* observer, const std::string& name, std::function<void()> handler);

  /// Removes the observer's registration for `name`, if any.
  void removeObserver(const void* observer, const std::string& name);

  /// Removes every registration of the observer; returns how many were removed.
  int removeAllObservers(const void* observer);

  /// Calls the handlers registered under `name`; a name nobody observes is dropped.
  void postNotification(const std::string& name);

  /// True when the observer is registered for `name`.
  bool isObserving(const void* observer, const std::string& name) const;

  /// Number of registrations under `name`.
  std::size_t getObserverCount(const std::string& name) const;

  /// Removes every registration of every observer (tests start from a clean centre this way).
  void clear();

 private:
  struct Registration {
    const void* observer;
    std::function<void()> handler;
    bool removed = false;
  };
  using RegistrationPtr = std::shared_ptr<Registration>;

  std::unordered_map<std::string, std::vector<RegistrationPtr>> m_byName;
};

}  // namespace engine
