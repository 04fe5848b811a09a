/*
 * Drives the MySdkTool facade in a live JVM and compares the Java calls it causes, as text and in
 * order. A test first sets what the Java methods answer, if it matters, then calls the facade,
 * then reads the recorded calls with takeCalls, which also empties the list. The facade is a
 * process-wide singleton, so its state and the global callback slots outlive a single test when
 * several run in one process.
 */
#include "platform/MySdkTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JvmHarness.hpp"
#include "engine/audio/RecordingAudioEngine.hpp"
#include "platform/GameCallBacks.h"
#include "platform/SdkCallBacks.h"
#include "platform/SdkConfig.h"
#include "state/RuntimeParam.h"

namespace {

using zltest::takeCalls;
using Lines = std::vector<std::string>;

// Recorded calls show string arguments in double quotes, so expected lines need the same. Nothing
// inside the text is escaped.
std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

class MySdkToolTest : public zltest::JvmTest {
 protected:
  // The class loader is handed over before the facade is fetched, and the closing takeCalls drops
  // whatever the setup recorded, so that each test compares just its own calls.
  void SetUp() override {
    JvmTest::SetUp();
    zltest::handOverClassLoader();
    m_tool = MySdkTool::getMySdkTool();
    takeCalls();
  }
  MySdkTool* m_tool = nullptr;
};

TEST_F(MySdkToolTest, IsASingletonThatRegistersTheGameCallbacksOnce) {
  MySdkTool* first = MySdkTool::getMySdkTool();
  EXPECT_EQ(MySdkTool::getMySdkTool(), first);
  EXPECT_EQ(MySdkTool::mySdkTool, first);
  EXPECT_EQ(g_ShowAd, &showAdCallBack);
  EXPECT_EQ(g_HideAd, &hideAdCallBack);
  EXPECT_EQ(g_ClickAd, &clickAdCallBack);
  EXPECT_EQ(g_FinishRewardAd, &finishRewardADCallBack);
  EXPECT_EQ(g_NotFinishRewardAd, &notFinishRewardADCallBack);
  EXPECT_EQ(g_LocalVideoClose, &LocalVideoCloseCallBack);
  EXPECT_EQ(g_showGDPRDialog, &showGDPRDialogCallBack);
  // A slot changed after creation stays changed: a later getMySdkTool registers nothing again.
  g_ShowAd = nullptr;
  MySdkTool::getMySdkTool();
  EXPECT_EQ(g_ShowAd, nullptr);
  // The slot is a global, so it is put back for tests that run later in the same process.
  g_ShowAd = &showAdCallBack;
  EXPECT_EQ(g_FacebookLoginSuccess, nullptr);
}

// The expected states run 0, 1, 1, 3, 3: the first check moves 0 to 1, a repeated check changes
// nothing, the request sets 3, and a check after that must not pull it back to 1.
TEST_F(MySdkToolTest, TrackingConsentMovesFromZeroToOneOnceAndConfirmSetsThree) {
  // Nothing else checks the tracking consent, so the facade is still unchecked here.
  EXPECT_EQ(m_tool->getAttState(), 0);
  m_tool->myCheckAttState();
  EXPECT_EQ(m_tool->getAttState(), 1);
  EXPECT_EQ(m_tool->myCheckAttPopUp(), 0);
  m_tool->myCheckAttState();
  EXPECT_EQ(m_tool->getAttState(), 1);
  EXPECT_FALSE(RuntimeParam::getInstance()->getCanShowATT());
  m_tool->myAttRequestATT();
  EXPECT_EQ(m_tool->getAttState(), 3);
  m_tool->myCheckAttState();
  EXPECT_EQ(m_tool->getAttState(), 3);
}

// One version name and the two mail subjects it must give, each without the leading product name.
struct Subject {
  const char* versionName;  ///< null: the SDK returns null
  const char* feedback;
  const char* privacy;
};

TEST_F(MySdkToolTest, EmailSubjectsCarryTheVersionNameExactly) {
  const std::string product = ZL_SDK_PRODUCT_NAME;
  // Version 1.4.2 gives "Zephyrline_ANDROID_1.4.2_Feedback". A null version must give the same
  // subject as an empty one, and the row with %s and %d shows that the version is inserted as
  // plain text and not interpreted as a format.
  const Subject cases[] = {
      {"1.4.2", "_ANDROID_1.4.2_Feedback", "_ANDROID_1.4.2_PrivacyFeedBack"},
      {"", "_ANDROID__Feedback", "_ANDROID__PrivacyFeedBack"},
      {nullptr, "_ANDROID__Feedback", "_ANDROID__PrivacyFeedBack"},
      {"2.0 %s %d", "_ANDROID_2.0 %s %d_Feedback", "_ANDROID_2.0 %s %d_PrivacyFeedBack"},
  };
  EXPECT_EQ(product, "Zephyrline");
  for (const Subject& c : cases) {
    SCOPED_TRACE(c.versionName != nullptr ? c.versionName : "(null)");
    zltest::setStringResult("LBSDK.LBgVeN", c.versionName);
    // The argument does not appear in the expected call: the address comes from the SDK
    // configuration.
    m_tool->mySendEmail("ignored");
    m_tool->myPricyEmail();
    EXPECT_EQ(takeCalls(), (Lines{
                               "LBSDK.LBgVeN()",
                               "LBSDK.sdMaU(" + quoted(ZL_SDK_FEEDBACK_EMAIL) + ", \"\", " +
                                   quoted(product + c.feedback) + ", \"\")",
                               "LBSDK.LBgVeN()",
                               "LBSDK.sdMaU(" + quoted(ZL_SDK_PRIVACY_EMAIL) + ", \"\", " +
                                   quoted(product + c.privacy) + ", \"\")",
                           }));
  }
}

TEST_F(MySdkToolTest, OperationsForwardWithTheConfiguredValues) {
  m_tool->initSDKTool();
  m_tool->mySubmitScore(37, "ignored");
  m_tool->myFacebook();
  m_tool->myTwitter();
  m_tool->myInstagram();
  m_tool->myShowIncentivizedVideoWithPlacement("any");
  m_tool->InitLocalVideo("video/AAAA_1.mp4", 1080, 1920);
  m_tool->SetGDPRResult(2);
  m_tool->myShowRateApp();
  m_tool->myShowLeaderboard();
  m_tool->myShowGameCenter();
  m_tool->myLoginGameCenter();
  m_tool->myHideBanner();
  // From here on the calls must reach no Java method: the expected list ends with the hdB() of
  // myHideBanner, so a forwarded call from any of these six would add a line and fail the
  // comparison.
  m_tool->myShowBanner();
  m_tool->myAttChoiceResult(1);
  m_tool->myShowAppWall();
  m_tool->myShowExitAppWall();
  m_tool->ios_delayOpenNotifications();
  m_tool->ios_LocalNotifications();
  EXPECT_EQ(
      takeCalls(),
      (Lines{
          "LBSDK.iRVG([" + quoted(ZL_SDK_REWARD_VIDEO_AD_UNIT) + "])",
          "LBSDK.sbScTC(37, " + quoted(ZL_SDK_LEADERBOARD_ID) + ")",
          "LBSDK.LBFB(" + quoted(ZL_SDK_FACEBOOK_PAGE_NAME) + ", " + quoted(ZL_SDK_FACEBOOK_PAGE_ID) + ")",
          "LBSDK.LBTt(" + quoted(ZL_SDK_TWITTER_HANDLE) + ")",
          "LBSDK.LBIg(" + quoted(ZL_SDK_INSTAGRAM_HANDLE) + ")",
          "LBSDK.shRVG()",
          "LBSDK.itLlV(\"video/AAAA_1.mp4\", 1080, 1920)",
          "LBSDK.sGRRlt(2)",
          "LBSDK.sRaAp(" + quoted(ZL_SDK_PACKAGE_ID) + ", " + quoted(ZL_SDK_STORE_ID) + ")",
          "LBSDK.shLb(" + quoted(ZL_SDK_LEADERBOARD_ID) + ")",
          "LBSDK.shGC()",
          "LBSDK.gcahLP()",
          "LBSDK.hdB()",
      }));
}

TEST_F(MySdkToolTest, AnswersOfTheSdkBecomeTheFacadesAnswers) {
  struct Case {
    const char* name;
    int answer;
    int readyVideo;
    bool localVideo;
    bool gdpr;
    bool tall;
  };
  // All four Java methods give the same answer in a row, and the facade reads it differently: the
  // reward video's number passes through unchanged, while the local video and the tall screen
  // count any non-zero value as true. So -1 gives -1, true, false, true.
  const Case cases[] = {
      {"zero", 0, 0, false, false, false},
      {"one", 1, 1, true, true, true},
      {"two", 2, 2, true, false, true},  // only exactly 1 means a GDPR region
      {"negative", -1, -1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* method : {"LBSDK.iCSRVG", "LBSDK.iScLV", "LBSDK.isGDPRRegion", "LBSDK.iIneX"}) {
      zltest::setIntResult(method, c.answer);
    }
    EXPECT_EQ(m_tool->myIfSucFetchIncentivizedVideoWithPlacement("any"), c.readyVideo);
    EXPECT_EQ(m_tool->IfSucFetchLocalVideo(), c.localVideo);
    EXPECT_EQ(m_tool->isGDPROK(), c.gdpr);
    EXPECT_EQ(MySdkTool::myIsIphoneX(), c.tall);
  }
}

TEST_F(MySdkToolTest, InterstitialsUseTheIntervalOnlyWhenItIsNonZero) {
  // The two answers differ so that the returned number tells which method was asked: interval 0
  // must give 4 from iCSIG, interval 30 must give 5 from iCSIGI.
  zltest::setIntResult("LBSDK.iCSIG", 4);
  zltest::setIntResult("LBSDK.iCSIGI", 5);
  EXPECT_EQ(m_tool->myIsBigAdAvailableWithPlacementInterval("any", 0), 4);
  EXPECT_EQ(m_tool->myIsBigAdAvailableWithPlacementInterval("any", 30), 5);
  m_tool->myShowBigAdWithPlacementInterval("any", 0);
  m_tool->myShowBigAdWithPlacementInterval("any", 30);
  EXPECT_EQ(takeCalls(), (Lines{"LBSDK.iCSIG()", "LBSDK.iCSIGI(30)", "LBSDK.shIG()", "LBSDK.shIGI(30)"}));
}

TEST_F(MySdkToolTest, ShowLocalVideoPausesTheMusicFirst) {
  engine::RecordingAudioEngine* audio = engine::RecordingAudioEngine::install();
  // Music has to be playing beforehand, or the check after ShowLocalVideo would hold without any
  // pause.
  audio->playBackgroundMusic("OGG/audio_bgm.ogg", true);
  m_tool->ShowLocalVideo();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(takeCalls(), Lines{"LBSDK.swLV()"});
}

}  // namespace
