#pragma once

#include <string>

namespace host {

/// Plugs the desktop stand-in for the platform SDK into the host. Call once, before the session
/// starts; `programDir` is the folder of the running program (the stand-in's jar lies beside it).
///
/// It fills `hooks().startSdk` and `hooks().stopSdk`. Starting loads the JDK's libjvm (from
/// JAVA_HOME when set, else the one the program was built against: see JavaVmLibrary.hpp), which
/// a session that never starts the SDK leaves unmapped, and creates a Java VM with the
/// stand-in's jar on its class path and the host's answers as system properties (asset folder,
/// --video, --tall, --gdpr, --gdpr-region, the version name), hands the VM to the bridge, binds
/// the game's native methods (the game is linked into the program, so the VM cannot find them
/// by name), registers the game's SDK callbacks through `MySdkTool` and calls
/// `com.vtkd.sdk.base.DesktopSdk.start()`. When the engine's demo runs instead of the game, it
/// also takes the game's launch steps that involve the SDK (copying "temp/challenge" from the
/// assets to the data folder as "challenge", initialising the rewarded video) and shows what
/// the SDK's callbacks set on the demo's status line, taking the flags once per frame as the
/// game's main scene does. When the jar is missing, libjvm cannot be loaded or the VM cannot be
/// created, a log line says so and the session goes on without the SDK. A process has one VM: a
/// second start reuses it.
///
/// It registers the platform callbacks that scripts inject, each through the game's real JNI
/// exports (a call of the Java native method on the frame thread): "reward finished|notfinished
/// [TEXT]", "gdpr CODE", "ad show|hide|click", "localvideo" and "privacy
/// webstate|deletedata|email TEXT". And the SDK calls that scripts make (`sdk NAME ARGS...`):
/// the facade's operations ("showRewardVideo", "submitScore N", "email", "privacyEmail",
/// "facebook", "twitter", "instagram", "privacyWeb", "gdprResult N", "copy"), questions whose
/// answer is logged ("rewardReady", "isTall", "isGdprRegion", "versionName"), "video
/// finish|abort|never|none [MILLIS]", which changes what the stand-in's next rewarded videos do
/// and how long they play (the soak draws each revive's outcome this way), and "await
/// reward|gdpr [SECONDS]", which holds the frame thread until the next reward outcome or consent
/// request has arrived (30 s at most by default). Without a running SDK each of them refuses
/// with the reason.
///
/// Every reward and consent callback is logged with the thread it arrived on before the game's
/// own callback runs. Once the session stops, callbacks still coming from the SDK's threads are
/// dropped, after the ones under way have finished.
void installSdkHost(const std::string& programDir);

/// Where the stand-in's jar is. When `overridePath` (the environment's ZEPHYRLINE_SDK_JAR) is
/// neither null nor empty: that path if it names a file, else empty. Otherwise the first file
/// that exists of "<programDir>/java/zephyrline-sdk.jar" (the build tree) and
/// "<programDir>/../share/zephyrline/zephyrline-sdk.jar" (an installed program); empty when
/// neither does.
std::string findSdkJar(const std::string& programDir, const char* overridePath);

}  // namespace host
