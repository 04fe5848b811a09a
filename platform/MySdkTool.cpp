/*
 * Forwards the game's SDK requests to the bridge functions, filling in identifiers from the build
 * settings. The first getMySdkTool call creates the single object, and its constructor registers
 * the callbacks through which ad outcomes and the consent request come back. The object's own
 * state is the tracking-consent number, which myCheckAttState moves on from 0 and myAttRequestATT
 * sets to 3.
 */
#include "platform/MySdkTool.h"

#include "platform/GameCallBacks.h"
#include "platform/SdkBridge.h"
#include "platform/SdkCallBacks.h"
#include "platform/SdkConfig.h"
#include "state/RuntimeParam.h"

MySdkTool* MySdkTool::mySdkTool = nullptr;
// Static, so the GDPR callback can set it without touching the singleton.
std::atomic<bool> MySdkTool::IsGetGDPRCallBack{false};

MySdkTool* MySdkTool::getMySdkTool() {
  // The test takes no lock, so the first call must not race with another; use from the frame
  // thread alone ensures that.
  if (mySdkTool == nullptr) mySdkTool = new MySdkTool();
  return mySdkTool;
}

MySdkTool::MySdkTool() {
  attState = 0;
  // Registering in the constructor fills the callback slots before a request made through this
  // object can produce an answer.
  setAdShowCloseClickCallBack(showAdCallBack, hideAdCallBack, clickAdCallBack);
  setRewardVedioCallBack(finishRewardADCallBack, notFinishRewardADCallBack);
  setLocalVideoCallBack(LocalVideoCloseCallBack);
  setShowGDPRDialogCallBack(showGDPRDialogCallBack);
}

void MySdkTool::initSDKTool() {
  myInitWithPlacement(true);
}

void MySdkTool::myInitWithPlacement(bool /*placement*/) {
  const char* ids[] = {ZL_SDK_REWARD_VIDEO_AD_UNIT};
  // The count must match the length of ids if more ad units are added.
  initRewardVideoGroup(ids, 1);
}

int MySdkTool::myIfSucFetchIncentivizedVideoWithPlacement(const std::string& /*placement*/) {
  return isCanShowRewardVideoGroup();
}

void MySdkTool::myShowIncentivizedVideoWithPlacement(const std::string& /*placement*/) {
  showRewardVideoGroup();
}

void MySdkTool::mySubmitScore(int score, const std::string& /*second*/) {
  submitScoreToCatagory(score, ZL_SDK_LEADERBOARD_ID);
}

// "<product>_ANDROID_<version name>_<suffix>", the version name exactly as the SDK gives it.
std::string MySdkTool::emailSubject(const char* suffix) {
  return std::string(ZL_SDK_PRODUCT_NAME) + "_ANDROID_" + getVersionName() + "_" + suffix;
}

void MySdkTool::mySendEmail(const std::string& /*text*/) {
  // For version name 1.2 the subject ends in _ANDROID_1.2_Feedback. The named string keeps the
  // c_str() pointer valid during the call.
  const std::string subject = emailSubject("Feedback");
  sendMailUrl(ZL_SDK_FEEDBACK_EMAIL, "", subject.c_str(), "");
}

void MySdkTool::myPricyEmail() {
  const std::string subject = emailSubject("PrivacyFeedBack");
  sendMailUrl(ZL_SDK_PRIVACY_EMAIL, "", subject.c_str(), "");
}

void MySdkTool::myFacebook() {
  faceBook(ZL_SDK_FACEBOOK_PAGE_NAME, ZL_SDK_FACEBOOK_PAGE_ID);
}

void MySdkTool::myTwitter() {
  twitter(ZL_SDK_TWITTER_HANDLE);
}

void MySdkTool::myInstagram() {
  instagram(ZL_SDK_INSTAGRAM_HANDLE);
}

bool MySdkTool::myIsIphoneX() {
  return isIphoneX() != 0;
}

void MySdkTool::InitLocalVideo(const std::string& path, int width, int height) {
  initLocalVideo(path.c_str(), width, height);
}

bool MySdkTool::IfSucFetchLocalVideo() {
  return ifSucFetchLocalVideo() != 0;
}

void MySdkTool::ShowLocalVideo() {
  // The music stops before the video is requested; LocalVideoCloseCallBack resumes it unless the
  // bgmusic key is true.
  RuntimeParam::getInstance()->pauseBgMusic();
  showLocalVideo();
}

bool MySdkTool::isGDPROK() {
  // Only the answer 1 counts, unlike the non-zero tests above, so 2 or -1 would also mean no.
  return isGDPRRegion() == 1;
}

void MySdkTool::SetGDPRResult(int result) {
  setGDPRResult(result);
}

int MySdkTool::myCheckAttPopUp() {
  return 0;
}

void MySdkTool::myCheckAttState() {
  // Makes the per-frame call cheap: here the first call gets 0 and moves the state to 1, and later
  // ones return at once.
  if (attState != 0) return;
  const int answer = myCheckAttPopUp();
  if (answer == 0 || answer == 2) {
    attState = 1;
  } else if (answer == 1) {
    attState = 2;
    RuntimeParam::getInstance()->setCanShowATT(true);
  }
}

void MySdkTool::myAttRequestATT() {
  // Set whatever the state was before; being non-zero, it also keeps myCheckAttState from asking
  // again.
  attState = 3;
}

void MySdkTool::ios_delayOpenNotifications() {}

void MySdkTool::ios_LocalNotifications() {}

void MySdkTool::myShowRateApp() {
  rateAppSystem(ZL_SDK_PACKAGE_ID, ZL_SDK_STORE_ID);
}

void MySdkTool::myShowLeaderboard() {
  showLeaderboard(ZL_SDK_LEADERBOARD_ID);
}

void MySdkTool::myShowGameCenter() {
  showGameCenter();
}

void MySdkTool::myLoginGameCenter() {
  authenticateLocalPlayer();
}

int MySdkTool::myIsBigAdAvailableWithPlacementInterval(const std::string& /*placement*/, int period) {
  // Period 0 selects the plain query and any other value, negative ones included, the interval
  // one. myShowBigAdWithPlacementInterval splits the same way, so pass both the same period for
  // the answer to fit the ad shown.
  return period != 0 ? isCanShowInterstitialGroupInterval(period) : isCanShowInterstitialGroup();
}

void MySdkTool::myShowBigAdWithPlacementInterval(const std::string& /*placement*/, int period) {
  if (period != 0) {
    showInterstitialGroupInterval(period);
  } else {
    showInterstitialGroup();
  }
}

void MySdkTool::myHideBanner() {
  hideBanner();
}

void MySdkTool::myShowBanner() {}

void MySdkTool::myAttChoiceResult(int /*result*/) {}

void MySdkTool::myShowAppWall() {}

void MySdkTool::myShowExitAppWall() {}
