/*
 * Tests the path from a Java native method, through its exported function, to the callback stored
 * in a global slot. The first fixture puts recording callbacks in the slots and walks a table of
 * exports, comparing what was recorded with the row's expectation. The second registers the game's
 * own callbacks and checks their effect on the music, the runtime flags and the log. Slots, flags
 * and the log sink outlive a test, so both fixtures reset what they use before each test and clear
 * the slots again afterwards.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "JvmHarness.hpp"
#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/UserDefault.hpp"
#include "platform/GameCallBacks.h"
#include "platform/MySdkTool.h"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkCallBacks.h"
#include "platform/SdkConfig.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kKestro = "com.vtkd.sdk.base.CallBackInterfaceForKestro";

// What the test callbacks saw, in order: "<slot>(<arguments>)".
std::mutex g_seenMutex;
// Guarded by g_seenMutex; reach it through see() and takeSeen(), which take the lock.
std::vector<std::string> g_seen;

// The recording lambdas capture nothing, so they report through this function and the global list
// instead of a fixture member.
void see(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_seenMutex);
  g_seen.push_back(line);
}

// Swapping empties the list under the same lock that reads it, so each call returns just what
// arrived since the previous one. That lets a test check one export at a time, and lets SetUp call
// it purely to discard leftovers.
std::vector<std::string> takeSeen() {
  std::lock_guard<std::mutex> lock(g_seenMutex);
  std::vector<std::string> out;
  out.swap(g_seen);
  return out;
}

// A recording callback per slot, so a call that reaches the wrong slot shows.
#define ZL_SEE_VOID(name) [] { see(#name "()"); }
// Text is appended to a std::string, so it must not be null. Tests that pass a null Java string
// use the game's callbacks instead of these.
#define ZL_SEE_STRING(name) [](const char* text) { see(std::string(#name "(") + text + ")"); }
// The stringized slot name and the value form the recorded line: g_FireBaseDownloadFileFailed
// called with 42 gives "g_FireBaseDownloadFileFailed(42)".
#define ZL_SEE_INT(name) [](int value) { see(std::string(#name "(") + std::to_string(value) + ")"); }

// Empties the slots by hand-written list, so a new slot has to be added here too. Otherwise its
// callback would stay installed and be called during later tests.
void clearAllSlots() {
  // The list holds addresses, so the assignment changes the global slot itself and not a copy. One
  // list can hold a single callback type, hence a loop per signature.
  for (SdkVoidCallBack* slot : {&g_ShowBanner,
                                &g_FailedBanner,
                                &g_ClickBanner,
                                &g_ShowAd,
                                &g_HideAd,
                                &g_ClickAd,
                                &g_FetchSuccessAd,
                                &g_FetchFailedAd,
                                &g_FacebookLoginSuccess,
                                &g_FacebookLoginFailed,
                                &g_FacebookReqPublishPermissionSuccess,
                                &g_FacebookReqPublishPermissionFailed,
                                &g_FacebookGetFriendsImageFailed,
                                &g_FacebookShareSuccess,
                                &g_FacebookShareFailed,
                                &g_FacebookInviteSuccess,
                                &g_FacebookInviteFailed,
                                &g_FacebookGetFriendsFailed,
                                &g_LocalVideoClose,
                                &g_FireBaseGetScoresFailed,
                                &g_FireBaseDownloadFileSuccess,
                                &g_FireBaseGetMetaDataFailed,
                                &g_FireBaseInfoboxGetUpdateFailed,
                                &g_GoogleLoginSuccess,
                                &g_GoogleLoginFailed,
                                &g_HomeFunc,
                                &g_LauncherBugFunc,
                                &g_StartAudio,
                                &g_FinishAudio,
                                &g_backPressed}) {
    *slot = nullptr;
  }
  for (SdkStringCallBack* slot :
       {&g_FinishRewardAd, &g_NotFinishRewardAd, &g_FacebookGetFriendsImageSuccess,
        &g_FacebookGetFriendsSuccess, &g_FireBaseGetScoresSuccess, &g_FireBaseGetMetaDataSuccess,
        &g_FireBaseInfoboxGetUpdateSuccess, &g_SelectAlbumSuccess, &g_TenjinDeepLink}) {
    *slot = nullptr;
  }
  for (SdkIntCallBack* slot : {&g_FireBaseDownloadFileFailed, &g_FireBaseIsNeedDownloadFile,
                               &g_FireBaseInfoboxIsNeedUpdate, &g_NetworkStateChanged}) {
    *slot = nullptr;
  }
  // These slots are cleared one by one, outside the loops over the shared callback types.
  g_showGDPRDialog = nullptr;
  g_getGameCenterScores = nullptr;
  openWebStateCallBack = nullptr;
  deletePlayerDataCallBack = nullptr;
  openEmailCallBack = nullptr;
}

// Fills every slot that has a setter with a recording callback, through the setters.
void fillAllSlotsThroughSetters() {
  // Each callback carries the name of the slot it should land in. A setter that stores into a
  // different slot therefore produces a line whose name does not match the export's row.
  setBannerShowCallBack(ZL_SEE_VOID(g_ShowBanner));
  setBannerFailedCallBack(ZL_SEE_VOID(g_FailedBanner));
  setBannerClickCallBack(ZL_SEE_VOID(g_ClickBanner));
  // The three arguments have the same type, so the compiler accepts them in any order; the
  // recorded names are what tell show, hide and click apart.
  setAdShowCloseClickCallBack(ZL_SEE_VOID(g_ShowAd), ZL_SEE_VOID(g_HideAd), ZL_SEE_VOID(g_ClickAd));
  setAdFetchCallBack(ZL_SEE_VOID(g_FetchSuccessAd), ZL_SEE_VOID(g_FetchFailedAd));
  setRewardVedioCallBack(ZL_SEE_STRING(g_FinishRewardAd), ZL_SEE_STRING(g_NotFinishRewardAd));
  setFacebookLoginCallBack(ZL_SEE_VOID(g_FacebookLoginSuccess), ZL_SEE_VOID(g_FacebookLoginFailed));
  setFacebookReqPublishPermissionCallBack(ZL_SEE_VOID(g_FacebookReqPublishPermissionSuccess),
                                          ZL_SEE_VOID(g_FacebookReqPublishPermissionFailed));
  setFacebookGetFriendsImageCallBack(ZL_SEE_STRING(g_FacebookGetFriendsImageSuccess),
                                     ZL_SEE_VOID(g_FacebookGetFriendsImageFailed));
  setFacebookShareCallBack(ZL_SEE_VOID(g_FacebookShareSuccess), ZL_SEE_VOID(g_FacebookShareFailed));
  setFacebookInviteCallBack(ZL_SEE_VOID(g_FacebookInviteSuccess), ZL_SEE_VOID(g_FacebookInviteFailed));
  // The setter and the exports say GetGameFriends while the slots say GetFriends. The recorded
  // text follows the slot name, and so do the rows in kExports.
  setFacebookGetGameFriendsCallBack(ZL_SEE_STRING(g_FacebookGetFriendsSuccess),
                                    ZL_SEE_VOID(g_FacebookGetFriendsFailed));
  setLocalVideoCallBack(ZL_SEE_VOID(g_LocalVideoClose));
  setFireBaseGetScoresCallBack(ZL_SEE_STRING(g_FireBaseGetScoresSuccess),
                               ZL_SEE_VOID(g_FireBaseGetScoresFailed));
  // The pair is not symmetric: success carries no argument, while failure carries an int.
  setFireBaseDownloadFileCallBack(ZL_SEE_VOID(g_FireBaseDownloadFileSuccess),
                                  ZL_SEE_INT(g_FireBaseDownloadFileFailed));
  setFireBaseGetMetaDataCallBack(ZL_SEE_STRING(g_FireBaseGetMetaDataSuccess),
                                 ZL_SEE_VOID(g_FireBaseGetMetaDataFailed));
  setFireBaseIsNeedDownloadFileCallBack(ZL_SEE_INT(g_FireBaseIsNeedDownloadFile));
  setFireBaseInfoboxIsNeedUpdateCallBack(ZL_SEE_INT(g_FireBaseInfoboxIsNeedUpdate));
  setFireBaseInfoboxGetUpdateCallBack(ZL_SEE_STRING(g_FireBaseInfoboxGetUpdateSuccess),
                                      ZL_SEE_VOID(g_FireBaseInfoboxGetUpdateFailed));
  setGoogleLoginCallBack(ZL_SEE_VOID(g_GoogleLoginSuccess), ZL_SEE_VOID(g_GoogleLoginFailed));
  setHomeCallBack(ZL_SEE_VOID(g_HomeFunc));
  setLauncherBugCallBack(ZL_SEE_VOID(g_LauncherBugFunc));
  setSelectAlbumCallBack(ZL_SEE_STRING(g_SelectAlbumSuccess));
  setTenjinDeepLinkCallBack(ZL_SEE_STRING(g_TenjinDeepLink));
  // The macros handle at most one argument, so this line is built by hand. Its ", " separators
  // must match the row in kExports, which expects "g_showGDPRDialog(42, t\xC3\xA9xt, two)".
  setShowGDPRDialogCallBack([](int code, const char* first, const char* second) {
    see("g_showGDPRDialog(" + std::to_string(code) + ", " + first + ", " + second + ")");
  });
  setGetGameCenterScoresCallBack([](int value, const char* text) {
    see("g_getGameCenterScores(" + std::to_string(value) + ", " + text + ")");
  });
  setOpenWebStateCallBack(ZL_SEE_STRING(openWebStateCallBack));
  setDeletePlayerDataCallBack(ZL_SEE_STRING(deletePlayerDataCallBack));
  setOpenEmailCallBack(ZL_SEE_STRING(openEmailCallBack));
}

// One export as the Java side calls it.
enum class Args { None, Text, Int, IntText, IntTwoTexts };

// One table row: which static Java method to call, with which kind of arguments, and the single
// line that should be recorded.
struct Export {
  // A dotted class name, or the marker "host", which callExport replaces with the result of
  // hostActivityClass().
  const char* javaClass;
  const char* method;
  // Selects both the JNI signature and the fixed values that callExport passes.
  Args args;
  const char* reaches;  ///< what the slot's callback saw, or "" when no slot is reached
};

// Turns the slash-separated class name of the macro into the dotted form used by the other rows,
// so "a/b/C" becomes "a.b.C".
std::string hostActivityClass() {
  std::string name = ZL_HOST_ACTIVITY_CLASS;
  for (char& c : name) {
    if (c == '/') c = '.';
  }
  return name;
}

// Calls one export through Java with fixed values: 42 for an int, then the two texts below. The
// expected strings in kExports spell out these values, so changing one here means changing the
// rows as well.
void callExport(const Export& e) {
  JNIEnv* env = zltest::mainEnv();
  // Wrapping javaClass in a std::string makes == compare the characters; two const char pointers
  // would be compared by address. The result is kept in a named string so that cls.c_str() stays
  // valid during the call.
  const std::string cls = std::string(e.javaClass) == "host" ? hostActivityClass() : e.javaClass;
  // The bytes C3 A9 are the UTF-8 form of an accented e, so the comparison also covers a character
  // outside ASCII on its way through Java and back. The second escape ends at the x because x is
  // not a hex digit.
  jstring text = env->NewStringUTF("t\xC3\xA9xt");
  jstring second = env->NewStringUTF("two");
  switch (e.args) {
    case Args::None:
      // The signature has to match the Java declaration exactly, since JNI looks a method up by
      // name and signature together.
      zltest::callStaticVoid(cls.c_str(), e.method, "()V");
      break;
    case Args::Text:
      zltest::callStaticVoid(cls.c_str(), e.method, "(Ljava/lang/String;)V", text);
      break;
    case Args::Int:
      zltest::callStaticVoid(cls.c_str(), e.method, "(I)V", 42);
      break;
    case Args::IntText:
      zltest::callStaticVoid(cls.c_str(), e.method, "(ILjava/lang/String;)V", 42, text);
      break;
    case Args::IntTwoTexts:
      zltest::callStaticVoid(cls.c_str(), e.method, "(ILjava/lang/String;Ljava/lang/String;)V", 42, text,
                             second);
      break;
  }
  // Local references made outside a Java-called native method are not released when this function
  // returns. Without these deletes a loop over the table would add two per row.
  env->DeleteLocalRef(second);
  env->DeleteLocalRef(text);
}

constexpr const char* kWeb = "com.lumbrek.privacywebtoolsC.WebViewToolsWrapper";

// Drives two tests: one compares the reaches column with filled slots, the other makes the same
// calls with empty slots. Method names are looked up exactly, so spellings such as
// nativeFetchSuccessdAd and nativGetGameCenterScores must stay as the Java side declares them.
const Export kExports[] = {
    {kKestro, "nativeShowBanner", Args::None, "g_ShowBanner()"},
    {kKestro, "nativeFailedBanner", Args::None, "g_FailedBanner()"},
    {kKestro, "nativeClickBanner", Args::None, "g_ClickBanner()"},
    {kKestro, "nativeShowAd", Args::None, "g_ShowAd()"},
    {kKestro, "nativeHideAd", Args::None, "g_HideAd()"},
    {kKestro, "nativeClickAd", Args::None, "g_ClickAd()"},
    {kKestro, "nativeFetchSuccessdAd", Args::None, "g_FetchSuccessAd()"},
    {kKestro, "nativeFetchFailedAd", Args::None, "g_FetchFailedAd()"},
    {kKestro, "nativeFinishReward", Args::Text, "g_FinishRewardAd(t\xC3\xA9xt)"},
    {kKestro, "nativeNotFinishReward", Args::Text, "g_NotFinishRewardAd(t\xC3\xA9xt)"},
    {kKestro, "nativeLocalVideoClose", Args::None, "g_LocalVideoClose()"},
    {kKestro, "nativeFacebookLoginSuccess", Args::None, "g_FacebookLoginSuccess()"},
    {kKestro, "nativeFacebookLoginFailed", Args::None, "g_FacebookLoginFailed()"},
    {kKestro, "nativeFacebookReqPublishPermissionSuccess", Args::None,
     "g_FacebookReqPublishPermissionSuccess()"},
    {kKestro, "nativeFacebookReqPublishPermissionFailed", Args::None,
     "g_FacebookReqPublishPermissionFailed()"},
    {kKestro, "nativeFacebookGetFriendsImageSuccess", Args::Text,
     "g_FacebookGetFriendsImageSuccess(t\xC3\xA9xt)"},
    {kKestro, "nativeFacebookGetFriendsImageFailed", Args::None, "g_FacebookGetFriendsImageFailed()"},
    {kKestro, "nativeFacebookShareSuccess", Args::None, "g_FacebookShareSuccess()"},
    {kKestro, "nativeFacebookShareFailed", Args::None, "g_FacebookShareFailed()"},
    {kKestro, "nativeFacebookInviteSuccess", Args::None, "g_FacebookInviteSuccess()"},
    {kKestro, "nativeFacebookInviteFailed", Args::None, "g_FacebookInviteFailed()"},
    {kKestro, "nativeFacebookGetGameFriendsSuccess", Args::Text, "g_FacebookGetFriendsSuccess(t\xC3\xA9xt)"},
    {kKestro, "nativeFacebookGetGameFriendsFailed", Args::None, "g_FacebookGetFriendsFailed()"},
    {kKestro, "nativeGoogleLoginSuccess", Args::None, "g_GoogleLoginSuccess()"},
    {kKestro, "nativefirebaseGetScoresSuccess", Args::Text, "g_FireBaseGetScoresSuccess(t\xC3\xA9xt)"},
    {kKestro, "nativefirebaseGetScoresFailed", Args::None, "g_FireBaseGetScoresFailed()"},
    {kKestro, "nativefirebaseDownloadFileSuccess", Args::None, "g_FireBaseDownloadFileSuccess()"},
    {kKestro, "nativefirebaseDownloadFileFailed", Args::Int, "g_FireBaseDownloadFileFailed(42)"},
    {kKestro, "nativefirebaseGetMetaDataSuccess", Args::Text, "g_FireBaseGetMetaDataSuccess(t\xC3\xA9xt)"},
    {kKestro, "nativefirebaseGetMetaDataFailed", Args::None, "g_FireBaseGetMetaDataFailed()"},
    {kKestro, "nativefirebaseIsNeedDownloadFile", Args::Int, "g_FireBaseIsNeedDownloadFile(42)"},
    {kKestro, "nativefirebaseInfoboxIsNeedUpdate", Args::Int, "g_FireBaseInfoboxIsNeedUpdate(42)"},
    {kKestro, "nativefirebaseInfoboxGetUpdateSuccess", Args::Text,
     "g_FireBaseInfoboxGetUpdateSuccess(t\xC3\xA9xt)"},
    {kKestro, "nativefirebaseInfoboxGetUpdateFailed", Args::None, "g_FireBaseInfoboxGetUpdateFailed()"},
    {kKestro, "nativeSelectAlbumSuccess", Args::Text, "g_SelectAlbumSuccess(t\xC3\xA9xt)"},
    {kKestro, "nativeTenjinDeeplink", Args::Text, "g_TenjinDeepLink(t\xC3\xA9xt)"},
    {kKestro, "nativGetGameCenterScores", Args::IntText, "g_getGameCenterScores(42, t\xC3\xA9xt)"},
    {kKestro, "nativeShowGDPRDialog", Args::IntTwoTexts, "g_showGDPRDialog(42, t\xC3\xA9xt, two)"},
    {"host", "nativeHomeCallBack", Args::None, "g_HomeFunc()"},
    {"host", "nativeLauncherBugCallBack", Args::None, "g_LauncherBugFunc()"},
    {kWeb, "openWebState", Args::Text, "openWebStateCallBack(t\xC3\xA9xt)"},
    {kWeb, "deletePlayerData", Args::Text, "deletePlayerDataCallBack(t\xC3\xA9xt)"},
    {kWeb, "openEmail", Args::Text, "openEmailCallBack(t\xC3\xA9xt)"},
    // No setter fills these slots, and these exports have nothing to do.
    {kKestro, "nativeStartAudio", Args::None, ""},
    {kKestro, "nativeFinishAudio", Args::None, ""},
    {kKestro, "nativeBackPressed", Args::None, ""},
    {kKestro, "nativeNetworkStateChanged", Args::Int, ""},
    {kKestro, "nativeTestFunc", Args::None, ""},
    {kKestro, "nativeGoogleLoginFailed", Args::None, ""},
    {kKestro, "nativeGetUserinfoValues", Args::None, ""},
    {kKestro, "nativeGetGlobalLeaderBoardValues", Args::None, ""},
    {kKestro, "nativeGetLocalLeaderBoardValues", Args::None, ""},
    {kKestro, "nativeGetFriendsLeaderBoardValues", Args::None, ""},
    {kKestro, "nativeActiveRankClaimRewardCallback", Args::None, ""},
    {kKestro, "nativeGetActiveTimeAndRankCallback", Args::None, ""},
    {kKestro, "nativeJoinActiveCallback", Args::None, ""},
    {kKestro, "nativeActiveUploadScoreCallback", Args::None, ""},
    {kKestro, "nativeUseRedeemCallback", Args::None, ""},
};

// Starts every test with empty slots and an empty record; a test that wants recording callbacks
// installs them itself.
class CallBacks : public zltest::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    clearAllSlots();
    // The result is dropped on purpose: lines recorded by an earlier test must not count in this
    // one.
    takeSeen();
  }
  void TearDown() override {
    // Undoes the setup in reverse, emptying the slots before the base class tears down.
    clearAllSlots();
    JvmTest::TearDown();
  }
};

// The record is taken after every row and compared as a whole list, so a missing call, a second
// call, a wrong slot and a wrong argument all fail. For nativeShowBanner the list must be exactly
// {"g_ShowBanner()"}; for nativeTestFunc it must be empty.
TEST_F(CallBacks, EveryExportCalledFromJavaReachesItsSlotWithItsArguments) {
  fillAllSlotsThroughSetters();
  for (const Export& e : kExports) {
    // All rows share one expectation, so the trace is what names the failing export in the output.
    SCOPED_TRACE(e.method);
    callExport(e);
    // An empty reaches string means no call is expected. It has to become an empty list, because a
    // list holding one empty string would not equal an empty record.
    const std::vector<std::string> expected =
        e.reaches[0] != '\0' ? std::vector<std::string>{e.reaches} : std::vector<std::string>{};
    EXPECT_EQ(takeSeen(), expected);
  }
}

// SetUp left the slots null and nothing is installed here, so the main point is that every export
// returns normally when its slot is empty.
TEST_F(CallBacks, EveryExportWithAnEmptySlotDoesNothing) {
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.method);
    callExport(e);
  }
  EXPECT_TRUE(takeSeen().empty());
}

// The slot is checked to be non-null first, so the empty record means that the export does not
// call it, not that there was nothing to call.
TEST_F(CallBacks, GoogleLoginFailedIsFilledButNoExportCallsIt) {
  fillAllSlotsThroughSetters();
  EXPECT_NE(g_GoogleLoginFailed, nullptr);
  zltest::callStaticVoid(kKestro, "nativeGoogleLoginFailed", "()V");
  EXPECT_TRUE(takeSeen().empty());
}

// The game's callbacks, as MySdkTool registers them.
class GameCallBacksTest : public zltest::JvmTest {
 protected:
  // Registers the game's callbacks through the same setters, after clearing, so slots not named
  // here stay empty during these tests.
  void SetUp() override {
    JvmTest::SetUp();
    clearAllSlots();
    setAdShowCloseClickCallBack(showAdCallBack, hideAdCallBack, clickAdCallBack);
    setRewardVedioCallBack(finishRewardADCallBack, notFinishRewardADCallBack);
    setLocalVideoCallBack(LocalVideoCloseCallBack);
    setShowGDPRDialogCallBack(showGDPRDialogCallBack);
    m_audio = engine::RecordingAudioEngine::install();
    RuntimeParam* runtime = RuntimeParam::getInstance();
    // These flags live outside the fixture and keep their values between tests. They must start
    // false, or a later EXPECT_TRUE could pass on a value set by an earlier test.
    runtime->rewardFinished = false;
    runtime->rewardNotFinished = false;
    MySdkTool::IsGetGDPRCallBack = false;
    engine::setLogToStderr(false);
    // The sink locks because some tests trigger callbacks from a Java thread while the fixture
    // belongs to the test's thread.
    engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_log.push_back(text);
    });
  }
  void TearDown() override {
    // The sink captures this, so it has to be removed before the fixture is destroyed; a later log
    // call would otherwise use a dead object.
    engine::setLogSink({});
    engine::setLogToStderr(true);
    clearAllSlots();
    JvmTest::TearDown();
  }

  // Music that was playing and is now paused, as after an ad or a video started.
  void musicPaused() {
    m_audio->playBackgroundMusic("OGG/audio_bgm.ogg", true);
    m_audio->pauseBackgroundMusic();
    // Cleared last, so that the play and pause made here are not counted as calls made by the
    // callback under test.
    m_audio->clearCalls();
  }

  // Returns a copy made under the lock, so the caller can compare it while the sink is still
  // installed.
  std::vector<std::string> log() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
  }

  engine::RecordingAudioEngine* m_audio = nullptr;

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_log;
};

TEST_F(GameCallBacksTest, RewardFinishedLogsResumesTheMusicAndSetsItsFlag) {
  musicPaused();
  // A null text is enough here, as the flag, the music and the log line do not depend on it. The
  // cast gives the null the type of the String parameter.
  zltest::callStaticVoid(kKestro, "nativeFinishReward", "(Ljava/lang/String;)V",
                         static_cast<jstring>(nullptr));
  RuntimeParam* runtime = RuntimeParam::getInstance();
  EXPECT_TRUE(runtime->rewardFinished);
  // The two reward flags are separate, so the opposite one is checked to be untouched.
  EXPECT_FALSE(runtime->rewardNotFinished);
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(log(), std::vector<std::string>{"++++++++++++++finishRewardADCallBack+++++++++++++++"});
}

TEST_F(GameCallBacksTest, RewardNotFinishedLogsResumesTheMusicAndSetsItsFlag) {
  musicPaused();
  zltest::callStaticVoid(kKestro, "nativeNotFinishReward", "(Ljava/lang/String;)V",
                         static_cast<jstring>(nullptr));
  RuntimeParam* runtime = RuntimeParam::getInstance();
  EXPECT_TRUE(runtime->rewardNotFinished);
  EXPECT_FALSE(runtime->rewardFinished);
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(log(), std::vector<std::string>{"++++++++++++++notFinishRewardADCallBack+++++++++++++++"});
}

TEST_F(GameCallBacksTest, RewardCallbacksWithTheSoundOffSetTheFlagAndLeaveTheMusicPaused) {
  // True means off for this key: once it is set, the reward callbacks leave the music paused.
  engine::UserDefault::getInstance()->setBoolForKey(ProfileKeys::shengyin, true);
  musicPaused();
  zltest::callStaticVoid(kKestro, "nativeFinishReward", "(Ljava/lang/String;)V",
                         static_cast<jstring>(nullptr));
  zltest::callStaticVoid(kKestro, "nativeNotFinishReward", "(Ljava/lang/String;)V",
                         static_cast<jstring>(nullptr));
  // Both flags end up true because neither callback clears the other's flag, and the sound setting
  // does not hold them back.
  EXPECT_TRUE(RuntimeParam::getInstance()->rewardFinished);
  EXPECT_TRUE(RuntimeParam::getInstance()->rewardNotFinished);
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  // Stronger than checking that nothing plays: no resume was even requested since musicPaused()
  // cleared the recorded calls.
  EXPECT_EQ(m_audio->countCalls("resumeBackgroundMusic"), 0u);
}

TEST_F(GameCallBacksTest, RewardCallbacksFromAJavaThreadSetTheFlagsAndTwoLeaveOneFlag) {
  musicPaused();
  JNIEnv* env = zltest::mainEnv();
  jclass threads = zltest::doubleClass("zltest.JavaThreads");
  jmethodID fromThread = env->GetStaticMethodID(threads, "rewardFromJavaThread", "(ZI)V");
  // Two finished rewards are reported from another thread. The checks follow without waiting, so
  // they rely on the helper returning after its thread has done the calls.
  env->CallStaticVoidMethod(threads, fromThread, JNI_TRUE, 2);
  // A Java exception stays pending after a JNI call and would make the following JNI calls
  // invalid, so the test stops here if there is one.
  ASSERT_FALSE(env->ExceptionCheck());
  RuntimeParam* runtime = RuntimeParam::getInstance();
  // A flag, not a count: the frame update takes it once.
  EXPECT_TRUE(runtime->rewardFinished.exchange(false));
  // exchange() returns the old value and stores false. The first call took the true left by two
  // rewards, so this one finds false, although both rewards were logged.
  EXPECT_FALSE(runtime->rewardFinished.exchange(false));
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
  EXPECT_EQ(log().size(), 2u);

  env->CallStaticVoidMethod(threads, fromThread, JNI_FALSE, 1);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(runtime->rewardNotFinished);
  // The flag was emptied by the exchanges above, so false here shows that an unfinished reward
  // does not set it again.
  EXPECT_FALSE(runtime->rewardFinished);
}

TEST_F(GameCallBacksTest, AdShowPausesTheMusicAndAdHideResumesItUnlessBgmusicIsSet) {
  m_audio->playBackgroundMusic("OGG/audio_bgm.ogg", true);
  zltest::callStaticVoid(kKestro, "nativeShowAd", "()V");
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  // A click comes while the ad is still showing, so the music must stay paused until the hide
  // call.
  zltest::callStaticVoid(kKestro, "nativeClickAd", "()V");
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  zltest::callStaticVoid(kKestro, "nativeHideAd", "()V");
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());

  // The music is playing again at this point. To end up silent, the show call must still pause it
  // and the hide call must not resume it with the key set.
  engine::UserDefault::getInstance()->setBoolForKey(ProfileKeys::bgmusic, true);
  zltest::callStaticVoid(kKestro, "nativeShowAd", "()V");
  zltest::callStaticVoid(kKestro, "nativeHideAd", "()V");
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
}

TEST_F(GameCallBacksTest, LocalVideoCloseResumesTheMusicUnlessBgmusicIsSet) {
  musicPaused();
  zltest::callStaticVoid(kKestro, "nativeLocalVideoClose", "()V");
  EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());

  // The first half left the music playing, so it is paused again; without this the final check
  // would see that earlier playback.
  musicPaused();
  // The same callback acts differently after this change, so the key is read when the callback
  // runs, not when it is registered.
  engine::UserDefault::getInstance()->setBoolForKey(ProfileKeys::bgmusic, true);
  zltest::callStaticVoid(kKestro, "nativeLocalVideoClose", "()V");
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
}

TEST_F(GameCallBacksTest, GdprDialogWithCodeZeroOnlyLogsAndNonZeroSetsTheRequest) {
  JNIEnv* env = zltest::mainEnv();
  jclass threads = zltest::doubleClass("zltest.JavaThreads");
  jmethodID fromThread = env->GetStaticMethodID(threads, "gdprFromJavaThread", "(I)V");
  // Zero goes first because the request flag stays set once raised; after the call with 3, this
  // check could no longer tell the two codes apart.
  env->CallStaticVoidMethod(threads, fromThread, 0);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(MySdkTool::IsGetGDPRCallBack);
  env->CallStaticVoidMethod(threads, fromThread, 3);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(MySdkTool::IsGetGDPRCallBack);
  // The extra parentheses are needed because the preprocessor splits macro arguments at commas
  // inside braces. The one-element lists in the reward tests have no such comma.
  EXPECT_EQ(log(), (std::vector<std::string>{"-----OnShowGDPRDialogCallBack-----:0",
                                             "-----OnShowGDPRDialogCallBack-----:3"}));
}

// This fixture registers nothing for the two audio slots, so the game state and the audio engine
// must be the same after the calls.
TEST_F(GameCallBacksTest, TheAudioExportsChangeNothing) {
  m_audio->playBackgroundMusic("OGG/audio_bgm.ogg", true);
  // Drops the play call above, so that an empty call list afterwards speaks for the two exports
  // alone.
  m_audio->clearCalls();
  const GameState before = RuntimeParam::getInstance()->getGameState();
  zltest::callStaticVoid(kKestro, "nativeStartAudio", "()V");
  zltest::callStaticVoid(kKestro, "nativeFinishAudio", "()V");
  EXPECT_EQ(RuntimeParam::getInstance()->getGameState(), before);
  EXPECT_TRUE(m_audio->getCalls().empty());
}

}  // namespace
