#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SdkConfig.h"

namespace {

// The names the Java side and the game's callers rely on, looked up among the dynamic symbols
// of the shared library that the JVM loads: present, exported and not mangled.

const char* const kBridgeFunctions[] = {
    "initRewardVideoGroup",
    "isCanShowRewardVideoGroup",
    "showRewardVideoGroup",
    "initLocalVideo",
    "ifSucFetchLocalVideo",
    "showLocalVideo",
    "submitScoreToCatagory",
    "sendMailUrl",
    "getVersionName",
    "faceBook",
    "twitter",
    "instagram",
    "isIphoneX",
    "isGDPRRegion",
    "setGDPRResult",
    "copyFileFromAssetsToSDCard",
    "clearLBSDKAllData",
    "showLeaderboard",
    "showGameCenter",
    "authenticateLocalPlayer",
    "rateAppSystem",
    "shareAppAllUrl",
    "requestExternalStorage",
    "showBanner",
    "hideBanner",
    "removeBanner",
    "initBannerNav",
    "initInterstitialGroup",
    "isCanShowInterstitialGroup",
    "isCanShowInterstitialGroupInterval",
    "showInterstitialGroup",
    "showInterstitialGroupInterval",
    "initAmazon",
    "initBanner",
    "ifSucFetchBanner",
    "getBannerHeightPx",
    "getBannerHeightPxHavePad",
    "initInterstitial",
    "isCanShowInterstitial",
    "isCanShowInterstitialInterval",
    "showInterstitial",
    "showInterstitialInterval",
    "initRewardVideo",
    "isRewardVideoHP",
    "isCanShowRewardvideo",
    "showRewardvideo",
    "initNativeAds",
    "isCanShowNativeAds",
    "showNativeAds",
    "hideNativeAds",
    "hideAndRefreshNativeAds",
    "hideAndRefreshNativeAdsInterval",
    "setAdLoadingViewText",
    "sendAdEventToFB",
    "reportAchievement",
    "showAchievements",
    "getGameCenterPlayerCenteredScores",
    "getGameCenterTopScores",
    "getPlayerScore",
    "ifInstallSoftware",
    "dianZan",
    "irateEvent",
    "openStore",
    "openStoreApp",
    "openUrl",
    "requestImpressionUrl",
    "oneLink",
    "shareApp",
    "shareAppFacebook",
    "shareAppTwitter",
    "shareAppInstagram",
    "mailWithAttach",
    "getEmailBody",
    "copyToClipboard",
    "emailTo",
    "isFacebookAlreadyLogin",
    "loginFacebook",
    "loginFacebookWithFriends",
    "logoutFacebook",
    "shareFacebook",
    "inviteFacebook",
    "requestPublishPermission",
    "getFacebookFriendsImage",
    "getFacebookUserGameFriends",
    "getFacebookUserID",
    "getFacebookUserName",
    "getGoogleUserID",
    "getGoogleUserName",
    "isGoogleAlreadyLogin",
    "loginGoogle",
    "logoutGoogle",
    "tenjinEvent",
    "tenjinEventWithValue",
    "firebaseEvent",
    "firebaseEventWithValue",
    "firebaseSetUserProperty",
    "TGAEvent",
    "setTGAEventPublicProperties",
    "setTGAUserProperties",
    "setTGAUserPropertiesOnce",
    "addTGAUserProperties",
    "FacebookEvent",
    "addEventSentCountry",
    "addDayCompleteLevel",
    "addDayStartLevel",
    "sendLevelEventToFB",
    "gameLoadFinish",
    "startLevel",
    "finishLevel",
    "setIsNewUser",
    "setSyncType",
    "getFireBaseCfgString",
    "getFireBaseCfgLong",
    "getFirebaseRankID",
    "getFireBaseDBData",
    "submitFireBaseScore",
    "getFireBaseScores",
    "getFireBaseScoreByFBUserID",
    "getFireBaseInfoboxVersion",
    "getFireBaseInfoboxUpdate",
    "getInfoboxVersion",
    "uploadFirebaseFile",
    "forceUploadFirebaseFile",
    "downloadFirebaseFile",
    "forceDownloadFirebaseFile",
    "getFirebaseMetaData",
    "setFirebaseReplaceDataComplete",
    "cancelDownloadFirebaseFile",
    "isNeedDownloadFirebaseFile",
    "getFirebaseTestVaule1",
    "getFirebaseTestVaule2",
    "getFirebaseTestGroupID",
    "getFirebaseTestTestID",
    "getTotalMemory",
    "getAvailMemory",
    "getNetUTCTimeSec",
    "isLangZh",
    "getVersion",
    "getLocalLanguage",
    "getAllLocalLanguage",
    "isPad",
    "isNetworkConnected",
    "isNotificationEnabled",
    "goToSet",
    "requestCamera",
    "requestAlbum",
    "isPermissionCameraGranted",
    "isPermissionAlbumGranted",
    "requestPermission",
    "isPermissionGranted",
    "vibrate",
    "saveImageToPhotoAlbum",
    "selectFromAlbum",
    "renameFile",
    "startNotification",
    "startNotificationNew",
    "cancelAllNotifications",
    "cancelNotificationById",
    "openPrivacyWeb",
    "closeHtml",
};

const char* const kSetters[] = {
    "setBannerShowCallBack",
    "setBannerFailedCallBack",
    "setBannerClickCallBack",
    "setAdShowCloseClickCallBack",
    "setAdFetchCallBack",
    "setRewardVedioCallBack",
    "setFacebookLoginCallBack",
    "setFacebookReqPublishPermissionCallBack",
    "setFacebookGetFriendsImageCallBack",
    "setFacebookShareCallBack",
    "setFacebookInviteCallBack",
    "setFacebookGetGameFriendsCallBack",
    "setLocalVideoCallBack",
    "setFireBaseGetScoresCallBack",
    "setFireBaseDownloadFileCallBack",
    "setFireBaseGetMetaDataCallBack",
    "setFireBaseIsNeedDownloadFileCallBack",
    "setFireBaseInfoboxIsNeedUpdateCallBack",
    "setFireBaseInfoboxGetUpdateCallBack",
    "setGoogleLoginCallBack",
    "setHomeCallBack",
    "setLauncherBugCallBack",
    "setSelectAlbumCallBack",
    "setTenjinDeepLinkCallBack",
    "setShowGDPRDialogCallBack",
    "setGetGameCenterScoresCallBack",
    "setOpenWebStateCallBack",
    "setDeletePlayerDataCallBack",
    "setOpenEmailCallBack",
};

const char* const kCallBackMethods[] = {
    "nativeShowBanner",
    "nativeFailedBanner",
    "nativeClickBanner",
    "nativeShowAd",
    "nativeHideAd",
    "nativeClickAd",
    "nativeFetchSuccessdAd",
    "nativeFetchFailedAd",
    "nativeFinishReward",
    "nativeNotFinishReward",
    "nativeLocalVideoClose",
    "nativeStartAudio",
    "nativeFinishAudio",
    "nativeFacebookLoginSuccess",
    "nativeFacebookLoginFailed",
    "nativeFacebookReqPublishPermissionSuccess",
    "nativeFacebookReqPublishPermissionFailed",
    "nativeFacebookGetFriendsImageSuccess",
    "nativeFacebookGetFriendsImageFailed",
    "nativeFacebookShareSuccess",
    "nativeFacebookShareFailed",
    "nativeFacebookInviteSuccess",
    "nativeFacebookInviteFailed",
    "nativeFacebookGetGameFriendsSuccess",
    "nativeFacebookGetGameFriendsFailed",
    "nativeGoogleLoginSuccess",
    "nativefirebaseGetScoresSuccess",
    "nativefirebaseGetScoresFailed",
    "nativefirebaseDownloadFileSuccess",
    "nativefirebaseDownloadFileFailed",
    "nativefirebaseGetMetaDataSuccess",
    "nativefirebaseGetMetaDataFailed",
    "nativefirebaseIsNeedDownloadFile",
    "nativefirebaseInfoboxIsNeedUpdate",
    "nativefirebaseInfoboxGetUpdateSuccess",
    "nativefirebaseInfoboxGetUpdateFailed",
    "nativeSelectAlbumSuccess",
    "nativeTenjinDeeplink",
    "nativeNetworkStateChanged",
    "nativeBackPressed",
    "nativGetGameCenterScores",
    "nativeShowGDPRDialog",
    "nativeSetInitEnvironment",
    "nativeTestFunc",
    "nativeGoogleLoginFailed",
    "nativeGetUserinfoValues",
    "nativeGetGlobalLeaderBoardValues",
    "nativeGetLocalLeaderBoardValues",
    "nativeGetFriendsLeaderBoardValues",
    "nativeActiveRankClaimRewardCallback",
    "nativeGetActiveTimeAndRankCallback",
    "nativeJoinActiveCallback",
    "nativeActiveUploadScoreCallback",
    "nativeUseRedeemCallback",
};

const char* const kWebViewMethods[] = {"openWebState", "deletePlayerData", "openEmail"};

#define ZL_STRINGIFY_(x) #x
#define ZL_STRINGIFY(x) ZL_STRINGIFY_(x)

std::vector<std::string> exportNames() {
  std::vector<std::string> names{"JNI_OnLoad"};
  for (const char* n : kBridgeFunctions) names.emplace_back(n);
  for (const char* n : kSetters) names.emplace_back(n);
  for (const char* n : kCallBackMethods)
    names.push_back(std::string("Java_com_vtkd_sdk_base_CallBackInterfaceForKestro_") + n);
  for (const char* n : kWebViewMethods)
    names.push_back(std::string("Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_") + n);
  const std::string activity = ZL_STRINGIFY(ZL_HOST_ACTIVITY_JNI_PREFIX);
  names.push_back(activity + "nativeHomeCallBack");
  names.push_back(activity + "nativeLauncherBugCallBack");
  return names;
}

TEST(Exports, EveryNameIsADynamicSymbolOfTheSharedLibrary) {
  void* library = dlopen(ZL_TEST_BRIDGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const std::vector<std::string> names = exportNames();
  EXPECT_EQ(names.size(), 1u + 158 + 2u + 29 + 54 + 3u + 2u);
  for (const std::string& name : names) EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
  dlclose(library);
}

TEST(Exports, TheHostActivityPrefixFollowsTheJniNamingRule) {
  std::string expected = "Java_";
  for (char c : std::string(ZL_HOST_ACTIVITY_CLASS)) {
    if (c == '/') {
      expected += '_';
    } else if (c == '_') {
      expected += "_1";
    } else {
      expected += c;
    }
  }
  expected += '_';
  EXPECT_EQ(ZL_STRINGIFY(ZL_HOST_ACTIVITY_JNI_PREFIX), expected);
}

}  // namespace
