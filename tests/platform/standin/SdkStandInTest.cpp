#include <gtest/gtest.h>
#include <jni.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/jni/JniHelper.hpp"
#include "platform/MySdkTool.h"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkBridge.h"
#include "platform/SdkCallBacks.h"
#include "platform/SdkConfig.h"
#include "tests/platform/JvmOutput.hpp"

namespace {

// What reached the reward and GDPR slots, and on which thread.
struct Seen {
  // Guards both lists. They grow together, so threads[i] is the thread that delivered calls[i].
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
};

// A function-local static is built on first use, and C++ makes that safe even when a callback
// thread gets here first.
Seen& seen() {
  static Seen instance;
  return instance;
}

void record(const std::string& call) {
  Seen& s = seen();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.push_back(call);
    s.threads.push_back(std::this_thread::get_id());
  }
  // Notified after the lock is released, so the woken thread does not run straight into a held
  // mutex. No wake-up is lost, because the waiter tests the list under the same mutex.
  s.changed.notify_all();
}

// Waits until `count` calls have arrived. The limit only keeps a broken stand-in from hanging
// the run; nothing here depends on how long the wait takes.
bool waitForCalls(size_t count) {
  Seen& s = seen();
  std::unique_lock<std::mutex> lock(s.mutex);
  // The condition is tested before the first wait, so calls that came earlier count too. More
  // calls than asked for also end the wait; the callers' comparison of the whole list catches
  // those.
  return s.changed.wait_for(lock, std::chrono::seconds(30), [&] { return s.calls.size() >= count; });
}

// What the tests of one process share. The env belongs to the thread that created the JVM, so it
// must not be used from the callback threads.
struct Process {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  std::string dir;
};

// Creates the JVM on the first call and returns the same one afterwards. It is never destroyed,
// since HotSpot cannot create a second JVM in a process that has already had one. Any failure here
// aborts, because no test could run without it.
Process& process() {
  static Process* instance = [] {
    auto* p = new Process();
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zl-standin-tests-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) std::abort();
    p->dir = dir;
    // The exit handler cannot capture anything, hence the static. It is constructed before atexit
    // is called, and exit work runs in reverse order, so the handler still finds the string alive.
    static std::string removeAtExit;
    removeAtExit = p->dir;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    const std::string classPath = std::string("-Djava.class.path=") + ZL_TEST_STANDIN_JAR;
    const std::string assets = "-Dzephyrline.assets=" + p->dir + "/assets";
    const std::string log = "-Dzephyrline.sdkLog=" + p->dir + "/sdk.log";
    // The options point into the three strings above, which must therefore live until
    // JNI_CreateJavaVM returns. With -Xcheck:jni the JVM prints a warning on JNI misuse, and the
    // vfprintf hook keeps that text for TearDown to find.
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(assets.c_str()), nullptr},
        {const_cast<char*>(log.c_str()), nullptr},
        {const_cast<char*>("-Dzephyrline.videoMillis=100"), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx96m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&zltest::collectJvmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    if (JNI_CreateJavaVM(&p->vm, reinterpret_cast<void**>(&p->env), &args) != JNI_OK) std::abort();
    return p;
  }();
  return *instance;
}

class SdkStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    env = process().env;
    // These lambdas capture nothing, so they convert to the plain function pointers the slots
    // take; that is why the record lives in a static and not in the fixture.
    setRewardVedioCallBack([](const char* text) { record(std::string("finished ") + text); },
                           [](const char* text) { record(std::string("not finished ") + text); });
    setShowGDPRDialogCallBack(
        [](int code, const char*, const char*) { record("gdpr " + std::to_string(code)); });
    Seen& s = seen();
    // Cleared under the lock because a callback thread started by an earlier test may still be
    // recording.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
    s.threads.clear();
  }
  // Taking the output also empties it, so one test's warning is not blamed on the next.
  void TearDown() override {
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(zltest::takeJvmOutput(), "") << "the JVM printed";
  }

  // Sets a Java system property. The JVM is shared, so the value stays for later tests in the same
  // process until it is set again.
  void setProperty(const char* name, const char* value) {
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring jname = env->NewStringUTF(name);
    jstring jvalue = env->NewStringUTF(value);
    jobject previous = env->CallStaticObjectMethod(system, set, jname, jvalue);
    ASSERT_FALSE(env->ExceptionCheck());
    // setProperty returns null when the property had no value. Local references are deleted by
    // hand because this thread never returns to Java, which is what would otherwise release them.
    if (previous != nullptr) env->DeleteLocalRef(previous);
    env->DeleteLocalRef(jvalue);
    env->DeleteLocalRef(jname);
    env->DeleteLocalRef(system);
  }

  // DesktopSdk.start(), as the desktop program calls it once the JVM runs; by default the
  // stand-in loads the bridge library itself (zephyrline.library).
  void start(bool loadLibrary = true) {
    setProperty("zephyrline.library", loadLibrary ? ZL_TEST_BRIDGE_LIBRARY : "");
    jclass sdk = env->FindClass("com/vtkd/sdk/base/DesktopSdk");
    ASSERT_NE(sdk, nullptr);
    jmethodID startMethod = env->GetStaticMethodID(sdk, "start", "()V");
    env->CallStaticVoidMethod(sdk, startMethod);
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
      FAIL() << "DesktopSdk.start threw";
    }
    env->DeleteLocalRef(sdk);
  }

  std::vector<std::string> logLines() {
    std::ifstream in(process().dir + "/sdk.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Reads the log and then truncates it, so the next call returns just what was logged in between.
  // Tests call it after start() to drop the start line.
  std::vector<std::string> takeLog() {
    std::vector<std::string> lines = logLines();
    std::ofstream(process().dir + "/sdk.log", std::ios::trunc);
    return lines;
  }

  JNIEnv* env = nullptr;
};

TEST_F(SdkStandIn, StartLoadsTheLibraryAndHandsOverTheClassLoader) {
  start();
  EXPECT_NE(engine::JniHelper::getJavaVM(), nullptr);
  EXPECT_TRUE(engine::JniHelper::hasClassLoader());
  EXPECT_EQ(takeLog(), std::vector<std::string>{"sdk: started"});
}

TEST_F(SdkStandIn, WorksWithNativesBoundByTheHostInsteadOfALoadedLibrary) {
  // A host that links the game into its own program: it hands over the VM and binds the
  // natives; the stand-in loads no library. (Run alone, as CTest runs it, nothing else has
  // loaded the library in this process.)
  engine::JniHelper::setJavaVM(process().vm);
  ASSERT_TRUE(registerBridgeNatives());
  start(false);
  EXPECT_TRUE(engine::JniHelper::hasClassLoader());
  // This property picks the outcome of the next shown video; "finish" must lead to the reward
  // callback.
  setProperty("zephyrline.video", "finish");
  showRewardVideoGroup();
  ASSERT_TRUE(waitForCalls(1));
  Seen& s = seen();
  // Locked only after the wait: waitForCalls takes the same non-recursive mutex, so holding it
  // across that call would deadlock.
  std::lock_guard<std::mutex> lock(s.mutex);
  EXPECT_EQ(s.calls, std::vector<std::string>{"finished desktop"});
}

TEST_F(SdkStandIn, CopiesTheAssetFileToTheDestination) {
  start();
  takeLog();
  const std::string assets = process().dir + "/assets/temp";
  ASSERT_EQ(system(("mkdir -p '" + assets + "'").c_str()), 0);
  // The length is given because the content holds a zero byte after "NPK", where a plain C string
  // would end. It is 3 letters, 3 control bytes and 14 characters of text, 20 in all.
  const std::string content("NPK\0\x01\x02 package bytes", 20);
  std::ofstream(assets + "/challenge", std::ios::binary) << content;
  // The data folder is not created here, so the copy has to make it.
  const std::string destination = process().dir + "/data/challenge";
  copyFileFromAssetsToSDCard("temp/challenge", destination.c_str());
  std::ifstream in(destination, std::ios::binary);
  std::stringstream copied;
  copied << in.rdbuf();
  EXPECT_EQ(copied.str(), content);
  EXPECT_EQ(takeLog(), std::vector<std::string>{"sdk: copy \"temp/challenge\" \"" + destination + "\""});
  // A missing asset is logged, and the game goes on.
  copyFileFromAssetsToSDCard("temp/missing", destination.c_str());
  const std::vector<std::string> log = takeLog();
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 matches only at the start of the line, which leaves the reason after the
  // name free to vary.
  EXPECT_EQ(log[0].rfind("sdk: copy failed \"temp/missing\"", 0), 0u) << log[0];
}

// Only a regular file of at most the limit is copied, and a copy that fails leaves the one
// before: a FIFO is refused without waiting on it, a link to an endless device without reading
// it. A link planted beside the destination is never followed.
TEST_F(SdkStandIn, CopiesOnlyAFileAndKeepsTheCopyBeforeWhenItCannot) {
  start();
  takeLog();
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(process().dir) / "assets" / "temp";
  const fs::path data = fs::path(process().dir) / "data-refused";
  fs::create_directories(assets);
  fs::create_directories(data);
  const fs::path source = assets / "odd";
  const std::string destination = (data / "challenge").string();
  // Maps each name in the destination folder to its content, or to "link" for a symbolic link.
  // Comparing the whole map also catches a leftover partial file, not just a changed copy.
  auto folder = [&] {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(data)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      found[entry.path().filename().string()] = fs::is_symlink(entry.path()) ? "link" : content.str();
    }
    return found;
  };
  // How to make each unsuitable source, and the words the log must give as the reason for refusing
  // it.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* says;
  } cases[] = {
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", source); }, "is not a file"},
      {"a FIFO nothing writes to", [&] { ASSERT_EQ(mkfifo(source.c_str(), 0644), 0); }, "is not a file"},
      {"a folder", [&] { fs::create_directory(source); }, "is not a file"},
      {"a file past the limit (sparse)",
       [&] {
         std::ofstream(source) << "PACK";
         // 64 * 1024 * 1024 is 67108864, so this file is exactly one byte too long. Growing it by
         // resizing leaves a hole, which takes next to no disk space.
         fs::resize_file(source, 64ull * 1024 * 1024 + 1);
       },
       "is larger than 67108864 bytes"},
  };
  // Should the copy ever read the endless device again, it stops at a bound instead of filling the
  // disk (a write past it fails with EFBIG: the VM's own SIGXFSZ handler lets it).
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered, to 268435456 bytes or the hard limit if that is smaller. The
  // hard limit stays as it was, since an unprivileged process could not raise it again.
  const rlimit bound{std::min<rlim_t>(saved.rlim_max, 256ull << 20), saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &bound), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's source whatever its kind; for a link, remove_all deletes the link
    // and not its target.
    fs::remove_all(source);
    // The copy from before, which must survive the refused one unchanged.
    std::ofstream(destination, std::ios::binary) << "PACK kept";
    c.make();
    copyFileFromAssetsToSDCard("temp/odd", destination.c_str());
    const std::vector<std::string> log = takeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("sdk: copy failed \"temp/odd\"", 0), 0u) << log[0];
    EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
    EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"challenge", "PACK kept"}}));
  }
  // The limit applies to the whole process, so later tests would inherit it.
  setrlimit(RLIMIT_FSIZE, &saved);
  fs::remove_all(source);

  const fs::path outside = fs::path(process().dir) / "outside";
  std::ofstream(outside) << "someone else's file";
  // If the copy wrote through this name, the text would land in the outside file. Afterwards the
  // link must still be there, the outside file unchanged, and the new content in the destination.
  fs::create_symlink(outside, data / "challenge.part");
  std::ofstream(source) << "PACK new";
  copyFileFromAssetsToSDCard("temp/odd", destination.c_str());
  EXPECT_EQ(takeLog(), std::vector<std::string>{"sdk: copy \"temp/odd\" \"" + destination + "\""});
  EXPECT_EQ(folder(),
            (std::map<std::string, std::string>{{"challenge", "PACK new"}, {"challenge.part", "link"}}));
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's file");
}

// A setting of zephyrline.video, the readiness it must report and the callback it must bring.
struct VideoCase {
  const char* option;
  int ready;
  const char* callback;  ///< "" when none comes
};

TEST_F(SdkStandIn, AShownVideoReportsItsOutcomeFromAThreadOfItsOwn) {
  start();
  const VideoCase cases[] = {
      {"finish", 1, "finished desktop"},
      {"abort", 1, "not finished desktop"},
      {"none", 0, ""},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.option);
    setProperty("zephyrline.video", c.option);
    takeLog();
    {
      // Emptied for each case; otherwise the callback of the case before would satisfy
      // waitForCalls(1) at once.
      Seen& s = seen();
      std::lock_guard<std::mutex> lock(s.mutex);
      s.calls.clear();
      s.threads.clear();
    }
    EXPECT_EQ(isCanShowRewardVideoGroup(), c.ready);
    showRewardVideoGroup();
    // With "none" there is no callback to wait for, so the logged show line is the evidence that
    // the call arrived.
    if (c.callback[0] == '\0') {
      EXPECT_EQ(takeLog(), std::vector<std::string>{std::string("sdk: video show ") + c.option});
      continue;
    }
    ASSERT_TRUE(waitForCalls(1));
    Seen& s = seen();
    std::lock_guard<std::mutex> lock(s.mutex);
    EXPECT_EQ(s.calls, std::vector<std::string>{c.callback});
    // The callback must not run on the thread that asked for the video, so code behind these slots
    // has to expect a foreign thread.
    EXPECT_NE(s.threads.at(0), std::this_thread::get_id());
  }
  // Puts back a value that brings a callback, for tests that follow in the same JVM.
  setProperty("zephyrline.video", "finish");
}

TEST_F(SdkStandIn, AnswersTheDeviceQuestionsFromTheHostsOptions) {
  start();
  EXPECT_EQ(isIphoneX(), 0);
  EXPECT_EQ(isGDPRRegion(), 0);
  EXPECT_EQ(getVersionName(), "1.0.0");
  setProperty("zephyrline.tall", "true");
  setProperty("zephyrline.gdprRegion", "true");
  setProperty("zephyrline.versionName", "2.5.1");
  EXPECT_EQ(isIphoneX(), 1);
  EXPECT_TRUE(MySdkTool::myIsIphoneX());
  EXPECT_EQ(isGDPRRegion(), 1);
  EXPECT_EQ(getVersionName(), "2.5.1");
  // Everything else gives its default.
  EXPECT_EQ(ifSucFetchLocalVideo(), 0);
  EXPECT_EQ(getFireBaseCfgString("key"), "");
  EXPECT_EQ(getTotalMemory(), 0);
  EXPECT_FALSE(isLangZh());
}

TEST_F(SdkStandIn, WithGdprItAsksForTheConsentDialogSoonAfterStart) {
  // Set before start(), since the start itself brings the dialog request; no bridge call follows
  // that could cause it.
  setProperty("zephyrline.gdpr", "true");
  start();
  ASSERT_TRUE(waitForCalls(1));
  Seen& s = seen();
  std::lock_guard<std::mutex> lock(s.mutex);
  EXPECT_EQ(s.calls, std::vector<std::string>{"gdpr 1"});
  EXPECT_NE(s.threads.at(0), std::this_thread::get_id());
}

TEST_F(SdkStandIn, LogsEveryPageMailScoreAndPrivacyCallOnALineOfItsOwn) {
  start();
  // Set explicitly because another test in the same JVM may have left 2.5.1, and the mail subjects
  // below contain the version.
  setProperty("zephyrline.versionName", "1.0.0");
  takeLog();
  MySdkTool* tool = MySdkTool::getMySdkTool();
  tool->mySendEmail("");
  tool->myPricyEmail();
  tool->mySubmitScore(42);
  tool->myFacebook();
  tool->myTwitter();
  tool->myInstagram();
  tool->SetGDPRResult(1);
  openPrivacyWeb("#", "0", "#", ZL_SDK_PRIVACY_POLICY_URL);
  closeHtml();
  clearLBSDKAllData();
  const std::string product = ZL_SDK_PRODUCT_NAME;
  // Ten calls must give ten lines in call order. The SDK values are string literals, so they join
  // the neighbouring text at compile time; product is a std::string and needs the plus signs.
  EXPECT_EQ(
      takeLog(),
      (std::vector<std::string>{
          "sdk: mail \"" ZL_SDK_FEEDBACK_EMAIL "\" \"\" \"" + product + "_ANDROID_1.0.0_Feedback\" \"\"",
          "sdk: mail \"" ZL_SDK_PRIVACY_EMAIL "\" \"\" \"" + product +
              "_ANDROID_1.0.0_PrivacyFeedBack\" \"\"",
          "sdk: score 42 \"" ZL_SDK_LEADERBOARD_ID "\"",
          "sdk: page facebook \"" ZL_SDK_FACEBOOK_PAGE_NAME "\" \"" ZL_SDK_FACEBOOK_PAGE_ID "\"",
          "sdk: page twitter \"" ZL_SDK_TWITTER_HANDLE "\"",
          "sdk: page instagram \"" ZL_SDK_INSTAGRAM_HANDLE "\"",
          "sdk: privacy gdpr-result 1",
          "sdk: privacy open \"#\" \"0\" \"#\" \"" ZL_SDK_PRIVACY_POLICY_URL "\"",
          "sdk: privacy close",
          "sdk: data cleared",
      }));
}

}  // namespace
