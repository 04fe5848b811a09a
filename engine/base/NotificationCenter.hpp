#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

/// Named messages between parts of the game that hold no pointers to one another. A post
/// calls every observer registered under the name, in the order of registration, before it
/// returns. Registrations changed during a post take effect at once for removal (a removed
/// observer is not called after its removal) and from the next post for addition. A handler
/// may remove itself, all of its owner's registrations, or destroy its owner. Frame thread only.
///
/// An observer that is an engine object (a Ref: a layer, a node) is kept alive, with the layers
/// it is in, while its handler runs, so a handler may remove its own layer and go on; and its
/// registrations end by themselves when it is destroyed. Other observers are identities only.
class NotificationCenter {
 public:
  /// The one instance, created on first use and kept to the end of the process (objects
  /// destroyed late still unregister).
  static NotificationCenter* getInstance();

  /// Registers `handler` for `name` on behalf of `observer` (an identity, never dereferenced).
  /// A second registration of the same observer for the same name is ignored.
  void addObserver(const void* observer, const std::string& name, std::function<void()> handler);
  /// Registers `handler` for `name` on behalf of an engine object: retained (with what it lives
  /// in) while the handler runs, unregistered when destroyed.
  void addObserver(Ref* observer, const std::string& name, std::function<void()> handler);

  /// Removes the observer's registration for `name`, if any.
  void removeObserver(const void* observer, const std::string& name);
  void removeObserver(const Ref* observer, const std::string& name) {
    removeObserver(static_cast<const void*>(observer), name);
  }

  /// Removes every registration of the observer; returns how many were removed.
  int removeAllObservers(const void* observer);
  int removeAllObservers(const Ref* observer) {
    return removeAllObservers(static_cast<const void*>(observer));
  }

  /// Calls the handlers registered under `name`; a name nobody observes is dropped.
  void postNotification(const std::string& name);

  /// True when the observer is registered for `name`.
  bool isObserving(const void* observer, const std::string& name) const;
  bool isObserving(const Ref* observer, const std::string& name) const {
    return isObserving(static_cast<const void*>(observer), name);
  }

  /// Number of registrations under `name`.
  std::size_t getObserverCount(const std::string& name) const;

  /// Removes every registration of every observer (tests start from a clean centre this way).
  void clear();

 private:
  struct Registration {
    const void* observer;
    Ref* object = nullptr;  // the observer when it is an engine object
    std::function<void()> handler;
    bool removed = false;
  };
  using RegistrationPtr = std::shared_ptr<Registration>;

  std::unordered_map<std::string, std::vector<RegistrationPtr>> m_byName;
};

}  // namespace engine
