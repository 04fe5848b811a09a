/*
 * Keeps the process-wide tables through which other code plugs in platform callbacks, SDK calls
 * and node text readers. Each access to them takes one shared mutex, and functions that run
 * registered code copy it out first and call it unlocked, so that code may use the tables itself.
 * Registering a name again replaces its entry, while readers pile up in order. The HostHooks
 * object stands apart and is handed out without a lock.
 */
#include "host/desktop/driver/HostHooks.hpp"

#include <map>
#include <mutex>
#include <utility>

#include "host/desktop/driver/EchoText.hpp"

namespace host {

namespace {

// One mutex guards all three containers. It is not recursive, so calling registered code while
// holding it would deadlock as soon as that code registered something. The ordered maps make the
// name lists come out sorted.
struct Registry {
  std::mutex mutex;
  std::map<std::string, PlatformCallback> callbacks;
  std::map<std::string, SdkCall> sdkCalls;
  std::vector<NodeTextReader> readers;
};

// Built on first use, which C++ makes thread-safe, so other static objects can register during
// their own construction whatever the order of start-up.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// One instance for the whole process: a change made through the reference is seen by all callers,
// who must do any locking themselves.
HostHooks& hooks() {
  static HostHooks h;
  return h;
}

void registerPlatformCallback(const std::string& name, PlatformCallback callback) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  // An empty function may be stored as well: the name then counts as registered, and delivering to
  // it does nothing and returns an empty string.
  registry().callbacks[name] = std::move(callback);
}

bool hasPlatformCallback(const std::string& name) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  return registry().callbacks.count(name) != 0;
}

std::string deliverPlatformCallback(const std::string& name, const std::vector<std::string>& args) {
  PlatformCallback callback;
  {
    std::lock_guard<std::mutex> lock(registry().mutex);
    const auto found = registry().callbacks.find(name);
    if (found == registry().callbacks.end()) return "unknown platform callback '" + echoText(name) + "'";
    // A copy, so the function stays alive even if the entry is replaced or cleared while it runs.
    callback = found->second;
  }
  // Called without the lock: a callback may register others.
  return callback ? callback(args) : std::string();
}

std::vector<std::string> platformCallbackNames() {
  std::lock_guard<std::mutex> lock(registry().mutex);
  std::vector<std::string> names;
  for (const auto& entry : registry().callbacks) names.push_back(entry.first);
  return names;
}

void clearPlatformCallbacks() {
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().callbacks.clear();
}

void registerSdkCall(const std::string& name, SdkCall call) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().sdkCalls[name] = std::move(call);
}

bool hasSdkCall(const std::string& name) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  return registry().sdkCalls.count(name) != 0;
}

std::string makeSdkCall(const std::string& name, const std::vector<std::string>& args) {
  SdkCall call;
  {
    std::lock_guard<std::mutex> lock(registry().mutex);
    const auto found = registry().sdkCalls.find(name);
    if (found == registry().sdkCalls.end()) return "unknown SDK call '" + echoText(name) + "'";
    // Copied for the same reason as a platform callback; clearing the table does not stop a call
    // already under way.
    call = found->second;
  }
  // Called without the lock: a call may wait for the SDK's threads, which deliver callbacks.
  return call ? call(args) : std::string();
}

std::vector<std::string> sdkCallNames() {
  std::lock_guard<std::mutex> lock(registry().mutex);
  std::vector<std::string> names;
  for (const auto& entry : registry().sdkCalls) names.push_back(entry.first);
  return names;
}

void clearSdkCalls() {
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().sdkCalls.clear();
}

void addNodeTextReader(NodeTextReader reader) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().readers.push_back(std::move(reader));
}

// Asks the readers in the order they were added and takes the first answer, so an earlier reader
// hides later ones for the nodes it knows.
std::optional<std::string> readNodeText(const engine::Node& node) {
  std::vector<NodeTextReader> readers;
  {
    std::lock_guard<std::mutex> lock(registry().mutex);
    // The whole list is copied on each call, so a reader may add or clear readers without
    // upsetting the loop below.
    readers = registry().readers;
  }
  for (const NodeTextReader& reader : readers) {
    // Calling an empty std::function would throw, so such a reader is passed over.
    if (!reader) continue;
    if (std::optional<std::string> text = reader(node)) return text;
  }
  return std::nullopt;
}

void clearNodeTextReaders() {
  std::lock_guard<std::mutex> lock(registry().mutex);
  registry().readers.clear();
}

}  // namespace host
