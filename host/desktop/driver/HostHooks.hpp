#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.hpp"

namespace engine {
class Application;
class Node;
}  // namespace engine

namespace host {

class FrameDriver;
class ScriptTarget;
struct HostOptions;

/// JSON as the host writes it: objects keep the order in which their keys were added.
using Json = nlohmann::ordered_json;

/// What the game and the platform bridge plug into the desktop host. Every hook may be left
/// empty; the host then does without (the demo scene, no SDK, null game state and score).
/// Fill them before the session starts (installGameHooks in GameHooks.cpp is the place).
struct HostHooks {
  /// Makes the application object (the game's). Empty: the engine's demo application.
  std::function<std::unique_ptr<engine::Application>()> createApplication;
  /// Starts the platform SDK stand-in, after the engine and before the application launches,
  /// unless --no-sdk was given. The options carry its answers (--video, --gdpr, --gdpr-region,
  /// --tall). False stops the host (exit 1) with the reason logged by the hook.
  std::function<bool(const HostOptions& options)> startSdk;
  /// Stops the SDK stand-in at the end of the session (after the last frame).
  std::function<void()> stopSdk;
  /// The game's state and the round's score, as they go into dumps (null when empty).
  std::function<Json()> gameState;
  std::function<Json()> score;
  /// Loads the pictures the game's layouts name (its packaged textures and sprite sheets) for
  /// --show-layout, before the layout. Empty: none are loaded.
  std::function<void()> loadLayoutPictures;
  /// The bot of --bot: given whether its finger was down in the frame before, whether it is down
  /// in the coming one, and where (design units). Empty: --bot does nothing.
  std::function<bool(bool wasDown, engine::Vec2& point)> botTouch;
  /// The soak of --soak: makes the player that plays the session's rounds by itself through
  /// `target` (the session). Empty: --soak is refused (exit 1).
  std::function<std::unique_ptr<FrameDriver>(const HostOptions& options, ScriptTarget& target)> createSoak;
};

/// The process's hooks (empty at start).
HostHooks& hooks();

/// Delivers a platform callback with the script's arguments: "" when delivered, otherwise the
/// reason (for instance a bad argument).
using PlatformCallback = std::function<std::string(const std::vector<std::string>& args)>;

/// Makes `name` a callback that scripts (`callback NAME ARGS...`) and recordings can deliver;
/// a later registration under the same name replaces the earlier one.
void registerPlatformCallback(const std::string& name, PlatformCallback callback);
/// Whether a callback of that name is registered.
bool hasPlatformCallback(const std::string& name);
/// Delivers the callback; the reason when there is none of that name or it refuses the arguments.
std::string deliverPlatformCallback(const std::string& name, const std::vector<std::string>& args);
/// Names of the registered callbacks, sorted.
std::vector<std::string> platformCallbackNames();
/// Forgets every callback (tests).
void clearPlatformCallbacks();

/// Carries out a call of the game into the platform SDK that a script asks for (`sdk NAME
/// ARGS...`): "" when done, otherwise the reason (a bad argument, no SDK running, ...).
using SdkCall = std::function<std::string(const std::vector<std::string>& args)>;

/// Makes `name` an SDK call that scripts can make; a later registration under the same name
/// replaces the earlier one.
void registerSdkCall(const std::string& name, SdkCall call);
/// Whether an SDK call of that name is registered.
bool hasSdkCall(const std::string& name);
/// Makes the call; the reason when there is none of that name or it refuses the arguments.
std::string makeSdkCall(const std::string& name, const std::vector<std::string>& args);
/// Names of the registered SDK calls, sorted.
std::vector<std::string> sdkCallNames();
/// Forgets every SDK call (tests).
void clearSdkCalls();

/// Gives the text a node shows (a label's string, a button's title), for dumps; empty when it
/// is not a node of the kind it knows.
using NodeTextReader = std::function<std::optional<std::string>(const engine::Node& node)>;
/// Adds a reader; dumps ask the readers in the order they were added, and the first answer wins.
void addNodeTextReader(NodeTextReader reader);
/// The text of the node by the readers, if any answers.
std::optional<std::string> readNodeText(const engine::Node& node);
/// Forgets every reader (tests).
void clearNodeTextReaders();

}  // namespace host
