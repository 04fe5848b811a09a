#include "host/desktop/sdk/SdkHost.hpp"

#include <jni.h>
#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/jni/JniHelper.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scheduler.hpp"
#include "host/desktop/driver/DemoScene.hpp"
#include "host/desktop/driver/HostHooks.hpp"
#include "host/desktop/driver/HostOptions.hpp"
#include "host/desktop/driver/PrivacyCentre.hpp"
#include "host/desktop/sdk/JavaVmLibrary.hpp"
#include "platform/MySdkTool.h"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkBridge.h"
#include "platform/SdkCallBacks.h"
#include "platform/SdkConfig.h"
#include "state/RuntimeParam.h"

namespace host {

namespace {

constexpr const char* kTag = "host";
constexpr const char* kCallBackClass = "com/vtkd/sdk/base/CallBackInterfaceForKestro";
constexpr const char* kPrivacyWebClass = "com/lumbrek/privacywebtoolsC/WebViewToolsWrapper";
constexpr const char* kDesktopSdkClass = "com/vtkd/sdk/base/DesktopSdk";
constexpr const char* kChallengeAsset = "temp/challenge";
constexpr const char* kDemoReactionsKey = "host.sdk.demoReactions";
constexpr double kDefaultAwaitSeconds = 30;
constexpr int kDefaultVideoMillis = 2000;  // as long as the stand-in's videos play unless told otherwise
constexpr const char* kNotRunning =
    "the platform SDK stand-in is not running (--no-sdk was given, or it could not start: see the "
    "lines above)";

// Callbacks of one kind that arrived, and how many of them an await has already waited for.
struct Arrivals {
  long long seen = 0;
  long long awaited = 0;
};

// The host's side of the SDK. Never destroyed: the SDK's threads may still call back while the
// process ends.
struct SdkHostState {
  std::string programDir;
  JavaVM* vm = nullptr;
  bool running = false;  // frame thread only
  bool demoReactions = false;
  bool gdprNoticed = false;
  std::thread::id frameThread;

  // Guards what the SDK's threads and the frame thread share.
  std::mutex mutex;
  std::condition_variable changed;
  bool accepting = false;  // callbacks reach the game
  int inFlight = 0;        // callbacks under way
  Arrivals rewards;
  Arrivals consentRequests;

  // The game's callbacks that the host's own stand in front of.
  SdkStringCallBack gameFinishReward = nullptr;
  SdkStringCallBack gameNotFinishReward = nullptr;
  SdkGDPRDialogCallBack gameShowGDPRDialog = nullptr;
};

SdkHostState& state() {
  static SdkHostState* s = new SdkHostState();
  return *s;
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string currentThreadName() {
  char name[64] = "";
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return "?";
  return name;
}

bool parseInt(const std::string& text, int& out) {
  if (text.empty() || text.size() > 11) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno == ERANGE || end == nullptr || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L)
    return false;
  out = static_cast<int>(value);
  return true;
}

// ---- Callbacks arriving from the SDK -----------------------------------------------------------

// Enters a callback; false (and nothing is to be done) once the session no longer takes them.
bool enterCallback() {
  SdkHostState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.accepting) return false;
  ++s.inFlight;
  return true;
}

void leaveCallback(Arrivals& arrivals) {
  SdkHostState& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    --s.inFlight;
    ++arrivals.seen;
  }
  s.changed.notify_all();
}

const char* whichThread() {
  return std::this_thread::get_id() == state().frameThread ? "the frame thread"
                                                           : "another thread than the frame thread";
}

void reportReward(bool finished, const char* text) {
  if (!enterCallback()) {
    engine::logPrint(engine::LogPriority::INFO, kTag,
                     "SdkHost: a reward callback after the session ended was dropped");
    return;
  }
  SdkHostState& s = state();
  // Routine: the outcome comes from the SDK's own thread by design. Seen with --verbose.
  engine::logPrint(engine::LogPriority::DEBUG, kTag, "SdkHost: reward %s reported on %s (\"%s\")",
                   finished ? "finished" : "not finished", whichThread(), currentThreadName().c_str());
  // The game's callback first: an await that wakes up must find its flag set.
  SdkStringCallBack game = finished ? s.gameFinishReward : s.gameNotFinishReward;
  if (game != nullptr) game(text);
  leaveCallback(s.rewards);
}

void hostFinishReward(const char* text) {
  reportReward(true, text);
}

void hostNotFinishReward(const char* text) {
  reportReward(false, text);
}

void hostShowGDPRDialog(int code, const char* first, const char* second) {
  if (!enterCallback()) {
    engine::logPrint(engine::LogPriority::INFO, kTag,
                     "SdkHost: a consent callback after the session ended was dropped");
    return;
  }
  SdkHostState& s = state();
  engine::logPrint(engine::LogPriority::DEBUG, kTag, "SdkHost: consent dialog %d requested on %s (\"%s\")",
                   code, whichThread(), currentThreadName().c_str());
  if (s.gameShowGDPRDialog != nullptr) s.gameShowGDPRDialog(code, first, second);
  leaveCallback(s.consentRequests);
}

// Waits until a callback of the kind arrives that no earlier await has waited for.
std::string awaitArrival(Arrivals& arrivals, double seconds, const char* what) {
  SdkHostState& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  const bool arrived = s.changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                          [&] { return arrivals.seen > arrivals.awaited; });
  if (!arrived)
    return std::string("no ") + what + " arrived from the SDK within " + std::to_string(seconds) + " s";
  ++arrivals.awaited;
  return "";
}

// ---- What the stand-in asks of the desktop ------------------------------------------------------

// DesktopSdk.openAddress: a page or mail the game asked the SDK to open, in the desktop's browser.
jboolean JNICALL openAddress(JNIEnv* env, jclass /*cls*/, jstring address) {
  return engine::Application::openUrl(engine::JniHelper::jstringToString(env, address)) ? JNI_TRUE
                                                                                        : JNI_FALSE;
}

// DesktopSdk.askToDeleteData: the privacy centre's dialog, where a phone shows its web page.
jboolean JNICALL askToDeleteData(JNIEnv* env, jclass /*cls*/, jstring policyAddress) {
  const std::string policy = engine::JniHelper::jstringToString(env, policyAddress);
  return askToDeletePlayerData(policy, engine::FileUtils::getInstance()->getWritablePath()) ? JNI_TRUE
                                                                                            : JNI_FALSE;
}

bool registerDesktopNatives() {
  JNIEnv* env = engine::JniHelper::getEnv();
  static const JNINativeMethod kMethods[] = {
      {const_cast<char*>("openAddress"), const_cast<char*>("(Ljava/lang/String;)Z"),
       reinterpret_cast<void*>(&openAddress)},
      {const_cast<char*>("askToDeleteData"), const_cast<char*>("(Ljava/lang/String;)Z"),
       reinterpret_cast<void*>(&askToDeleteData)},
  };
  return env != nullptr && engine::JniHelper::registerNatives(env, kDesktopSdkClass, kMethods,
                                                              static_cast<int>(std::size(kMethods))) == 0;
}

// ---- The frame thread's side ---------------------------------------------------------------------

// Once a frame, while the demo runs instead of the game: takes the flags the game's callbacks set,
// as the game's main scene does (two callbacks before a frame give one notice), and shows them.
void reactInDemo(float /*dt*/) {
  SdkHostState& s = state();
  auto* demo = dynamic_cast<DemoScene*>(engine::Director::getInstance()->getRunningScene());
  RuntimeParam* param = RuntimeParam::getInstance();
  if (param->rewardFinished.exchange(false) && demo != nullptr) demo->showNotice("Reward: finished");
  if (param->rewardNotFinished.exchange(false) && demo != nullptr) demo->showNotice("Reward: not finished");
  if (MySdkTool::IsGetGDPRCallBack && !s.gdprNoticed && demo != nullptr) {
    s.gdprNoticed = true;
    demo->showNotice("Privacy consent asked");
  }
}

// The game's launch copies its texture package to where the package reader opens it.
void copyChallengePackage() {
  const std::string destination = engine::FileUtils::getInstance()->getWritablePath() + "challenge";
  copyFileFromAssetsToSDCard(kChallengeAsset, destination.c_str());
}

// Calls a static void Java method on the frame thread; "" when it ran, otherwise the reason.
struct JavaArg {
  bool isText;
  int number;
  std::string text;
};

std::string callJavaStatic(const char* className, const char* method, const char* signature,
                           const std::vector<JavaArg>& args) {
  JNIEnv* env = engine::JniHelper::getEnv();
  if (env == nullptr) return "no JNI environment on the frame thread";
  engine::JniLocalRefs refs(env);
  jclass cls = refs.add(engine::JniHelper::findClass(env, className));
  if (cls == nullptr) return std::string("the class ") + className + " cannot be found";
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  if (id == nullptr) {
    engine::JniHelper::logAndClearException(env, method);
    return std::string("the class ") + className + " has no method " + method + signature;
  }
  std::vector<jvalue> values(args.size() + 1);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].isText) {
      values[i].l = refs.add(engine::JniHelper::newString(env, args[i].text.c_str()));
      if (values[i].l == nullptr) return "the VM could not make a string";
    } else {
      values[i].i = args[i].number;
    }
  }
  env->CallStaticVoidMethodA(cls, id, values.data());
  const std::string context = std::string(className) + "." + method;
  if (engine::JniHelper::logAndClearException(env, context.c_str()))
    return context + " threw (see the line above)";
  return "";
}

bool createVm(const HostOptions& options, const std::string& jar) {
  SdkHostState& s = state();
  const char* video = options.video == VideoOutcome::Abort   ? "abort"
                      : options.video == VideoOutcome::None  ? "none"
                      : options.video == VideoOutcome::Never ? "never"
                                                             : "finish";
  auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
  const std::vector<std::string> properties = {
      "-Djava.class.path=" + jar,
      "-Dzephyrline.assets=" + engine::FileUtils::getInstance()->getDefaultResourceRootPath(),
      std::string("-Dzephyrline.video=") + video,
      "-Dzephyrline.tall=" + flag(options.tall),
      "-Dzephyrline.gdpr=" + flag(options.gdpr),
      "-Dzephyrline.gdprRegion=" + flag(options.gdprRegion),
      "-Dzephyrline.window=" + flag(!options.headless),
      std::string("-Dzephyrline.versionName=") + ZL_VERSION_NAME,
      "-Djava.awt.headless=true",
      // The program keeps its own signal handling (Ctrl-C, SDL's quit); the VM keeps only what it
      // needs to run Java code.
      "-Xrs",
      // A small heap and one collector thread: the stand-in holds next to nothing. It runs a
      // handful of calls a round, so it is interpreted: no compiler threads or code cache, 5 MB
      // less at the session's peak, and the VM starts as fast.
      "-Xmx64m",
      "-XX:+UseSerialGC",
      "-Xint",
  };
  std::vector<JavaVMOption> vmOptions;
  for (const std::string& p : properties) vmOptions.push_back({const_cast<char*>(p.c_str()), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  args.ignoreUnrecognized = JNI_FALSE;
  // The VM's library is loaded only now, so that a session without the SDK never maps it.
  const char* javaHome = std::getenv("JAVA_HOME");
  const std::string library = javaVmLibraryPath(javaHome, ZL_JVM_LIBRARY);
  std::string loadError;
  const CreateJavaVmFunction createJavaVm = loadJavaVmLibrary(library, loadError);
  if (createJavaVm == nullptr) {
    engine::logPrint(engine::LogPriority::WARN, kTag,
                     "SdkHost.cpp: the Java VM could not be loaded%s (%s); running without the SDK",
                     javaHome != nullptr && javaHome[0] != '\0' ? " from JAVA_HOME" : "", loadError.c_str());
    return false;
  }
  JNIEnv* env = nullptr;
  const jint created = createJavaVm(&s.vm, reinterpret_cast<void**>(&env), &args);
  if (created != JNI_OK || s.vm == nullptr) {
    s.vm = nullptr;
    engine::logPrint(
        engine::LogPriority::WARN, kTag,
        "SdkHost.cpp: the Java VM could not be created (JNI_CreateJavaVM gave %d); running without "
        "the SDK",
        static_cast<int>(created));
    return false;
  }
  return true;
}

bool startSdk(const HostOptions& options) {
  SdkHostState& s = state();
  s.frameThread = std::this_thread::get_id();
  if (s.running) return true;
  s.gdprNoticed = false;

  const std::string jar = findSdkJar(s.programDir, std::getenv("ZEPHYRLINE_SDK_JAR"));
  if (jar.empty() && s.vm == nullptr) {
    const char* named = std::getenv("ZEPHYRLINE_SDK_JAR");
    if (named != nullptr && named[0] != '\0') {
      engine::logPrint(engine::LogPriority::WARN, kTag,
                       "SdkHost.cpp: ZEPHYRLINE_SDK_JAR names no file (%s); running without the SDK", named);
    } else {
      engine::logPrint(engine::LogPriority::WARN, kTag,
                       "SdkHost.cpp: no SDK stand-in (zephyrline-sdk.jar) beside the program in %s; running "
                       "without the SDK",
                       s.programDir.c_str());
    }
    return true;
  }

  // The game's callbacks go into the bridge's slots before anything on the Java side can call
  // back (the consent request comes from a thread the stand-in starts); the host's own stand in
  // front of the ones it reports. The runtime state is created here, on the frame thread.
  RuntimeParam::getInstance();
  MySdkTool* tool = MySdkTool::getMySdkTool();
  if (g_FinishRewardAd != &hostFinishReward) {
    s.gameFinishReward = g_FinishRewardAd;
    s.gameNotFinishReward = g_NotFinishRewardAd;
    s.gameShowGDPRDialog = g_showGDPRDialog;
    setRewardVedioCallBack(&hostFinishReward, &hostNotFinishReward);
    setShowGDPRDialogCallBack(&hostShowGDPRDialog);
  }
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.accepting = true;
    s.rewards = Arrivals();
    s.consentRequests = Arrivals();
  }

  if (s.vm == nullptr) {
    if (!createVm(options, jar)) return true;
  } else {
    engine::logPrint(engine::LogPriority::INFO, kTag,
                     "SdkHost.cpp: the Java VM of the first start runs on, with its first settings");
  }
  engine::JniHelper::setJavaVM(s.vm);
  if (!registerBridgeNatives() || !registerDesktopNatives()) {
    engine::logPrint(engine::LogPriority::WARN, kTag,
                     "SdkHost.cpp: the game's native methods could not be bound to the stand-in's classes "
                     "(see the lines above); running without the SDK");
    return true;
  }
  const std::string started = callJavaStatic(kDesktopSdkClass, "start", "()V", {});
  if (!started.empty()) {
    engine::logPrint(engine::LogPriority::WARN, kTag, "SdkHost.cpp: the SDK stand-in did not start: %s",
                     started.c_str());
    return true;
  }
  s.running = true;

  // When the demo runs instead of the game (--demo, or a program without the game), the host
  // takes the game's launch steps that reach the SDK, and the demo shows what the SDK's
  // callbacks set.
  if (options.demo || !hooks().createApplication) {
    copyChallengePackage();
    tool->initSDKTool();
    s.demoReactions = true;
    engine::Director::getInstance()->getScheduler()->schedule(&reactInDemo, nullptr, 0, false,
                                                              kDemoReactionsKey);
  }
  return true;
}

void stopSdk() {
  SdkHostState& s = state();
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    s.accepting = false;
    s.changed.wait(lock, [&] { return s.inFlight == 0; });
  }
  if (s.demoReactions)
    engine::Director::getInstance()->getScheduler()->unschedule(kDemoReactionsKey, nullptr);
  s.demoReactions = false;
  s.running = false;
}

// ---- What scripts can ask for --------------------------------------------------------------------

using Args = std::vector<std::string>;

// Wraps a script entry so that it refuses while no SDK runs.
template <typename F>
auto whileRunning(F f) {
  return [f](const Args& args) -> std::string {
    if (!state().running) return kNotRunning;
    return f(args);
  };
}

std::string wantsNothing(const char* name, const Args& args) {
  return args.empty() ? std::string() : std::string(name) + " takes nothing after it";
}

// The platform callbacks a script injects: each calls the Java native method that the SDK would
// call, so the game's JNI export runs with a real JNIEnv (the frame thread's).
std::string deliverReward(const Args& args) {
  if (args.empty() || args.size() > 2 || (args[0] != "finished" && args[0] != "notfinished"))
    return "reward wants finished or notfinished, and an optional text";
  const char* method = args[0] == "finished" ? "nativeFinishReward" : "nativeNotFinishReward";
  return callJavaStatic(kCallBackClass, method, "(Ljava/lang/String;)V",
                        {{true, 0, args.size() > 1 ? args[1] : "script"}});
}

std::string deliverConsentRequest(const Args& args) {
  int code = 0;
  if (args.size() != 1 || !parseInt(args[0], code)) return "gdpr wants one whole number, the dialog code";
  return callJavaStatic(kCallBackClass, "nativeShowGDPRDialog", "(ILjava/lang/String;Ljava/lang/String;)V",
                        {{false, code, ""}, {true, 0, ""}, {true, 0, ""}});
}

std::string deliverAd(const Args& args) {
  const char* method = nullptr;
  if (args.size() == 1 && args[0] == "show") method = "nativeShowAd";
  if (args.size() == 1 && args[0] == "hide") method = "nativeHideAd";
  if (args.size() == 1 && args[0] == "click") method = "nativeClickAd";
  if (method == nullptr) return "ad wants show, hide or click";
  return callJavaStatic(kCallBackClass, method, "()V", {});
}

std::string deliverLocalVideoClose(const Args& args) {
  const std::string reason = wantsNothing("localvideo", args);
  if (!reason.empty()) return reason;
  return callJavaStatic(kCallBackClass, "nativeLocalVideoClose", "()V", {});
}

std::string deliverPrivacyWeb(const Args& args) {
  const char* method = nullptr;
  if (args.size() == 2 && args[0] == "webstate") method = "openWebState";
  if (args.size() == 2 && args[0] == "deletedata") method = "deletePlayerData";
  if (args.size() == 2 && args[0] == "email") method = "openEmail";
  if (method == nullptr) return "privacy wants webstate, deletedata or email, and a text";
  return callJavaStatic(kPrivacyWebClass, method, "(Ljava/lang/String;)V", {{true, 0, args[1]}});
}

void registerCallbacks() {
  registerPlatformCallback("reward", whileRunning(&deliverReward));
  registerPlatformCallback("gdpr", whileRunning(&deliverConsentRequest));
  registerPlatformCallback("ad", whileRunning(&deliverAd));
  registerPlatformCallback("localvideo", whileRunning(&deliverLocalVideoClose));
  registerPlatformCallback("privacy", whileRunning(&deliverPrivacyWeb));
}

// An SDK call without arguments.
void registerPlain(const char* name, void (*call)()) {
  registerSdkCall(name, whileRunning([name, call](const Args& args) {
                    std::string reason = wantsNothing(name, args);
                    if (reason.empty()) call();
                    return reason;
                  }));
}

// An SDK call with one whole number.
void registerWithNumber(const char* name, void (*call)(int)) {
  registerSdkCall(name, whileRunning([name, call](const Args& args) {
                    int value = 0;
                    if (args.size() != 1 || !parseInt(args[0], value))
                      return std::string(name) + " wants one whole number";
                    call(value);
                    return std::string();
                  }));
}

// A question to the SDK whose answer goes into the log.
void registerQuestion(const char* name, std::string (*ask)()) {
  registerSdkCall(name, whileRunning([name, ask](const Args& args) {
                    std::string reason = wantsNothing(name, args);
                    if (reason.empty())
                      engine::logPrint(engine::LogPriority::INFO, kTag, "SdkHost: %s: %s", name,
                                       ask().c_str());
                    return reason;
                  }));
}

// Holds the frame thread until the next reward outcome or consent request has arrived.
std::string awaitCallback(const Args& args) {
  if (args.empty() || args.size() > 2 || (args[0] != "reward" && args[0] != "gdpr"))
    return "await wants reward or gdpr, and an optional number of seconds";
  double seconds = kDefaultAwaitSeconds;
  if (args.size() == 2) {
    int whole = 0;
    if (!parseInt(args[1], whole) || whole < 1 || whole > 3600)
      return "await wants a whole number of seconds from 1 to 3600";
    seconds = whole;
  }
  if (args[0] == "reward") return awaitArrival(state().rewards, seconds, "reward outcome");
  return awaitArrival(state().consentRequests, seconds, "consent request");
}

// Changes the stand-in's rewarded videos while the program runs: "video OUTCOME [MILLIS]".
std::string setVideo(const Args& args) {
  if (args.empty() || args.size() > 2 ||
      (args[0] != "finish" && args[0] != "abort" && args[0] != "never" && args[0] != "none"))
    return "video wants finish, abort, never or none, and an optional length in milliseconds";
  int millis = kDefaultVideoMillis;
  if (args.size() == 2 && (!parseInt(args[1], millis) || millis < 0 || millis > 3600000))
    return "video wants a length from 0 to 3600000 milliseconds";
  return callJavaStatic(kDesktopSdkClass, "setVideo", "(Ljava/lang/String;I)V",
                        {{true, 0, args[0]}, {false, millis, ""}});
}

MySdkTool* tool() {
  return MySdkTool::getMySdkTool();
}

void registerSdkCalls() {
  registerPlain("showRewardVideo", [] { tool()->myShowIncentivizedVideoWithPlacement(""); });
  registerPlain("email", [] { tool()->mySendEmail(""); });
  registerPlain("privacyEmail", [] { tool()->myPricyEmail(); });
  registerPlain("facebook", [] { tool()->myFacebook(); });
  registerPlain("twitter", [] { tool()->myTwitter(); });
  registerPlain("instagram", [] { tool()->myInstagram(); });
  // As the settings screen opens the privacy page: the region flag from the SDK's answer.
  registerPlain("privacyWeb",
                [] { openPrivacyWeb("#", tool()->isGDPROK() ? "1" : "0", "#", ZL_SDK_PRIVACY_POLICY_URL); });
  registerPlain("copy", &copyChallengePackage);
  registerWithNumber("submitScore", [](int score) { tool()->mySubmitScore(score); });
  registerWithNumber("gdprResult", [](int result) { tool()->SetGDPRResult(result); });
  registerQuestion("rewardReady",
                   [] { return std::to_string(tool()->myIfSucFetchIncentivizedVideoWithPlacement("")); });
  registerQuestion("isTall", [] { return std::string(MySdkTool::myIsIphoneX() ? "yes" : "no"); });
  registerQuestion("isGdprRegion", [] { return std::string(tool()->isGDPROK() ? "yes" : "no"); });
  registerQuestion("versionName", [] { return "\"" + getVersionName() + "\""; });
  registerSdkCall("await", whileRunning(&awaitCallback));
  registerSdkCall("video", whileRunning(&setVideo));
}

}  // namespace

std::string findSdkJar(const std::string& programDir, const char* overridePath) {
  if (overridePath != nullptr && overridePath[0] != '\0') return isFile(overridePath) ? overridePath : "";
  const std::string dir = programDir.empty() || programDir.back() == '/' ? programDir : programDir + "/";
  for (const char* candidate : {"java/zephyrline-sdk.jar", "../share/zephyrline/zephyrline-sdk.jar"}) {
    const std::string path = dir + candidate;
    if (isFile(path)) return path;
  }
  return "";
}

void installSdkHost(const std::string& programDir) {
  state().programDir = programDir;
  hooks().startSdk = &startSdk;
  hooks().stopSdk = &stopSdk;
  registerCallbacks();
  registerSdkCalls();
}

}  // namespace host
