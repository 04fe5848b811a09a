#include "platform/SdkCallBacks.h"

#include <jni.h>

#include <string>

#include "engine/jni/JniHelper.hpp"
#include "platform/SdkConfig.h"

namespace {

// Each export reads its slot once, so a slot filled meanwhile is either called whole or not.
void forward(SdkVoidCallBack slot) {
  if (slot != nullptr) slot();
}

void forward(SdkIntCallBack slot, jint value) {
  if (slot != nullptr) slot(static_cast<int>(value));
}

// Texts are converted to UTF-8 and live until the callback has returned.
void forward(SdkStringCallBack slot, JNIEnv* env, jstring text) {
  if (slot == nullptr) return;
  const std::string utf8 = engine::JniHelper::jstringToString(env, text);
  slot(utf8.c_str());
}

void forward(SdkIntStringCallBack slot, JNIEnv* env, jint value, jstring text) {
  if (slot == nullptr) return;
  const std::string utf8 = engine::JniHelper::jstringToString(env, text);
  slot(static_cast<int>(value), utf8.c_str());
}

void forward(SdkGDPRDialogCallBack slot, JNIEnv* env, jint code, jstring first, jstring second) {
  if (slot == nullptr) return;
  const std::string firstUtf8 = engine::JniHelper::jstringToString(env, first);
  const std::string secondUtf8 = engine::JniHelper::jstringToString(env, second);
  slot(static_cast<int>(code), firstUtf8.c_str(), secondUtf8.c_str());
}

}  // namespace

// Export names follow the JNI rule for the native methods of the SDK's callback class and of
// the host activity, whose class path is a setting of the build.
#define ZL_CONCAT_(a, b) a##b
#define ZL_CONCAT(a, b) ZL_CONCAT_(a, b)
#define ZL_KESTRO(method) Java_com_vtkd_sdk_base_CallBackInterfaceForKestro_##method
#define ZL_HOST_ACTIVITY(method) ZL_CONCAT(ZL_HOST_ACTIVITY_JNI_PREFIX, method)

#define ZL_EXPORT_VOID(method, slot) \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv*, jclass) { forward(slot); }
#define ZL_EXPORT_STRING(method, slot) \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv * env, jclass, jstring text) { forward(slot, env, text); }
#define ZL_EXPORT_INT(method, slot) \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv*, jclass, jint value) { forward(slot, value); }
#define ZL_EXPORT_NOTHING(method) \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv*, jclass) {}

extern "C" {

SdkVoidCallBack g_ShowBanner = nullptr;
SdkVoidCallBack g_FailedBanner = nullptr;
SdkVoidCallBack g_ClickBanner = nullptr;
SdkVoidCallBack g_ShowAd = nullptr;
SdkVoidCallBack g_HideAd = nullptr;
SdkVoidCallBack g_ClickAd = nullptr;
SdkVoidCallBack g_FetchSuccessAd = nullptr;
SdkVoidCallBack g_FetchFailedAd = nullptr;
SdkStringCallBack g_FinishRewardAd = nullptr;
SdkStringCallBack g_NotFinishRewardAd = nullptr;
SdkVoidCallBack g_FacebookLoginSuccess = nullptr;
SdkVoidCallBack g_FacebookLoginFailed = nullptr;
SdkVoidCallBack g_FacebookReqPublishPermissionSuccess = nullptr;
SdkVoidCallBack g_FacebookReqPublishPermissionFailed = nullptr;
SdkStringCallBack g_FacebookGetFriendsImageSuccess = nullptr;
SdkVoidCallBack g_FacebookGetFriendsImageFailed = nullptr;
SdkVoidCallBack g_FacebookShareSuccess = nullptr;
SdkVoidCallBack g_FacebookShareFailed = nullptr;
SdkVoidCallBack g_FacebookInviteSuccess = nullptr;
SdkVoidCallBack g_FacebookInviteFailed = nullptr;
SdkStringCallBack g_FacebookGetFriendsSuccess = nullptr;
SdkVoidCallBack g_FacebookGetFriendsFailed = nullptr;
SdkVoidCallBack g_LocalVideoClose = nullptr;
SdkStringCallBack g_FireBaseGetScoresSuccess = nullptr;
SdkVoidCallBack g_FireBaseGetScoresFailed = nullptr;
SdkVoidCallBack g_FireBaseDownloadFileSuccess = nullptr;
SdkIntCallBack g_FireBaseDownloadFileFailed = nullptr;
SdkStringCallBack g_FireBaseGetMetaDataSuccess = nullptr;
SdkVoidCallBack g_FireBaseGetMetaDataFailed = nullptr;
SdkIntCallBack g_FireBaseIsNeedDownloadFile = nullptr;
SdkIntCallBack g_FireBaseInfoboxIsNeedUpdate = nullptr;
SdkStringCallBack g_FireBaseInfoboxGetUpdateSuccess = nullptr;
SdkVoidCallBack g_FireBaseInfoboxGetUpdateFailed = nullptr;
SdkVoidCallBack g_GoogleLoginSuccess = nullptr;
SdkVoidCallBack g_GoogleLoginFailed = nullptr;
SdkVoidCallBack g_HomeFunc = nullptr;
SdkVoidCallBack g_LauncherBugFunc = nullptr;
SdkStringCallBack g_SelectAlbumSuccess = nullptr;
SdkStringCallBack g_TenjinDeepLink = nullptr;
SdkGDPRDialogCallBack g_showGDPRDialog = nullptr;
SdkIntStringCallBack g_getGameCenterScores = nullptr;
SdkVoidCallBack g_StartAudio = nullptr;
SdkVoidCallBack g_FinishAudio = nullptr;
SdkVoidCallBack g_backPressed = nullptr;
SdkIntCallBack g_NetworkStateChanged = nullptr;

// Setters, in the order of the slots they fill.
void setBannerShowCallBack(SdkVoidCallBack show) { g_ShowBanner = show; }
void setBannerFailedCallBack(SdkVoidCallBack failed) { g_FailedBanner = failed; }
void setBannerClickCallBack(SdkVoidCallBack click) { g_ClickBanner = click; }
void setAdShowCloseClickCallBack(SdkVoidCallBack show, SdkVoidCallBack hide, SdkVoidCallBack click) {
  g_ShowAd = show;
  g_HideAd = hide;
  g_ClickAd = click;
}
void setAdFetchCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_FetchSuccessAd = success;
  g_FetchFailedAd = failed;
}
void setRewardVedioCallBack(SdkStringCallBack finished, SdkStringCallBack notFinished) {
  g_FinishRewardAd = finished;
  g_NotFinishRewardAd = notFinished;
}
void setFacebookLoginCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_FacebookLoginSuccess = success;
  g_FacebookLoginFailed = failed;
}
void setFacebookReqPublishPermissionCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_FacebookReqPublishPermissionSuccess = success;
  g_FacebookReqPublishPermissionFailed = failed;
}
void setFacebookGetFriendsImageCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FacebookGetFriendsImageSuccess = success;
  g_FacebookGetFriendsImageFailed = failed;
}
void setFacebookShareCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_FacebookShareSuccess = success;
  g_FacebookShareFailed = failed;
}
void setFacebookInviteCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_FacebookInviteSuccess = success;
  g_FacebookInviteFailed = failed;
}
void setFacebookGetGameFriendsCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FacebookGetFriendsSuccess = success;
  g_FacebookGetFriendsFailed = failed;
}
void setLocalVideoCallBack(SdkVoidCallBack closed) { g_LocalVideoClose = closed; }
void setFireBaseGetScoresCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FireBaseGetScoresSuccess = success;
  g_FireBaseGetScoresFailed = failed;
}
void setFireBaseDownloadFileCallBack(SdkVoidCallBack success, SdkIntCallBack failed) {
  g_FireBaseDownloadFileSuccess = success;
  g_FireBaseDownloadFileFailed = failed;
}
void setFireBaseGetMetaDataCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FireBaseGetMetaDataSuccess = success;
  g_FireBaseGetMetaDataFailed = failed;
}
void setFireBaseIsNeedDownloadFileCallBack(SdkIntCallBack isNeeded) { g_FireBaseIsNeedDownloadFile = isNeeded; }
void setFireBaseInfoboxIsNeedUpdateCallBack(SdkIntCallBack isNeeded) { g_FireBaseInfoboxIsNeedUpdate = isNeeded; }
void setFireBaseInfoboxGetUpdateCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FireBaseInfoboxGetUpdateSuccess = success;
  g_FireBaseInfoboxGetUpdateFailed = failed;
}
void setGoogleLoginCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_GoogleLoginSuccess = success;
  g_GoogleLoginFailed = failed;
}
void setHomeCallBack(SdkVoidCallBack home) { g_HomeFunc = home; }
void setLauncherBugCallBack(SdkVoidCallBack launcherBug) { g_LauncherBugFunc = launcherBug; }
void setSelectAlbumCallBack(SdkStringCallBack success) { g_SelectAlbumSuccess = success; }
void setTenjinDeepLinkCallBack(SdkStringCallBack deepLink) { g_TenjinDeepLink = deepLink; }
void setShowGDPRDialogCallBack(SdkGDPRDialogCallBack showDialog) { g_showGDPRDialog = showDialog; }
void setGetGameCenterScoresCallBack(SdkIntStringCallBack scores) { g_getGameCenterScores = scores; }

// Banners and full-screen ads.
ZL_EXPORT_VOID(nativeShowBanner, g_ShowBanner)
ZL_EXPORT_VOID(nativeFailedBanner, g_FailedBanner)
ZL_EXPORT_VOID(nativeClickBanner, g_ClickBanner)
ZL_EXPORT_VOID(nativeShowAd, g_ShowAd)
ZL_EXPORT_VOID(nativeHideAd, g_HideAd)
ZL_EXPORT_VOID(nativeClickAd, g_ClickAd)
ZL_EXPORT_VOID(nativeFetchSuccessdAd, g_FetchSuccessAd)
ZL_EXPORT_VOID(nativeFetchFailedAd, g_FetchFailedAd)

// Rewarded and local video, and the video's sound.
ZL_EXPORT_STRING(nativeFinishReward, g_FinishRewardAd)
ZL_EXPORT_STRING(nativeNotFinishReward, g_NotFinishRewardAd)
ZL_EXPORT_VOID(nativeLocalVideoClose, g_LocalVideoClose)
ZL_EXPORT_VOID(nativeStartAudio, g_StartAudio)
ZL_EXPORT_VOID(nativeFinishAudio, g_FinishAudio)

// Facebook and Google accounts.
ZL_EXPORT_VOID(nativeFacebookLoginSuccess, g_FacebookLoginSuccess)
ZL_EXPORT_VOID(nativeFacebookLoginFailed, g_FacebookLoginFailed)
ZL_EXPORT_VOID(nativeFacebookReqPublishPermissionSuccess, g_FacebookReqPublishPermissionSuccess)
ZL_EXPORT_VOID(nativeFacebookReqPublishPermissionFailed, g_FacebookReqPublishPermissionFailed)
ZL_EXPORT_STRING(nativeFacebookGetFriendsImageSuccess, g_FacebookGetFriendsImageSuccess)
ZL_EXPORT_VOID(nativeFacebookGetFriendsImageFailed, g_FacebookGetFriendsImageFailed)
ZL_EXPORT_VOID(nativeFacebookShareSuccess, g_FacebookShareSuccess)
ZL_EXPORT_VOID(nativeFacebookShareFailed, g_FacebookShareFailed)
ZL_EXPORT_VOID(nativeFacebookInviteSuccess, g_FacebookInviteSuccess)
ZL_EXPORT_VOID(nativeFacebookInviteFailed, g_FacebookInviteFailed)
ZL_EXPORT_STRING(nativeFacebookGetGameFriendsSuccess, g_FacebookGetFriendsSuccess)
ZL_EXPORT_VOID(nativeFacebookGetGameFriendsFailed, g_FacebookGetFriendsFailed)
ZL_EXPORT_VOID(nativeGoogleLoginSuccess, g_GoogleLoginSuccess)

// Cloud scores, files and the info box.
ZL_EXPORT_STRING(nativefirebaseGetScoresSuccess, g_FireBaseGetScoresSuccess)
ZL_EXPORT_VOID(nativefirebaseGetScoresFailed, g_FireBaseGetScoresFailed)
ZL_EXPORT_VOID(nativefirebaseDownloadFileSuccess, g_FireBaseDownloadFileSuccess)
ZL_EXPORT_INT(nativefirebaseDownloadFileFailed, g_FireBaseDownloadFileFailed)
ZL_EXPORT_STRING(nativefirebaseGetMetaDataSuccess, g_FireBaseGetMetaDataSuccess)
ZL_EXPORT_VOID(nativefirebaseGetMetaDataFailed, g_FireBaseGetMetaDataFailed)
ZL_EXPORT_INT(nativefirebaseIsNeedDownloadFile, g_FireBaseIsNeedDownloadFile)
ZL_EXPORT_INT(nativefirebaseInfoboxIsNeedUpdate, g_FireBaseInfoboxIsNeedUpdate)
ZL_EXPORT_STRING(nativefirebaseInfoboxGetUpdateSuccess, g_FireBaseInfoboxGetUpdateSuccess)
ZL_EXPORT_VOID(nativefirebaseInfoboxGetUpdateFailed, g_FireBaseInfoboxGetUpdateFailed)

// Album, deep links, network, back key.
ZL_EXPORT_STRING(nativeSelectAlbumSuccess, g_SelectAlbumSuccess)
ZL_EXPORT_STRING(nativeTenjinDeeplink, g_TenjinDeepLink)
ZL_EXPORT_INT(nativeNetworkStateChanged, g_NetworkStateChanged)
ZL_EXPORT_VOID(nativeBackPressed, g_backPressed)

JNIEXPORT void JNICALL ZL_KESTRO(nativGetGameCenterScores)(JNIEnv* env, jclass, jint value, jstring text) {
  forward(g_getGameCenterScores, env, value, text);
}

JNIEXPORT void JNICALL ZL_KESTRO(nativeShowGDPRDialog)(JNIEnv* env, jclass, jint code, jstring first,
                                                       jstring second) {
  forward(g_showGDPRDialog, env, code, first, second);
}

// The SDK hands over its context once it has started: keep the application's class loader so
// that the bridge finds the SDK's classes from any thread, and the VM if none was kept yet (a
// host that linked the library into its own program never runs JNI_OnLoad).
JNIEXPORT void JNICALL ZL_KESTRO(nativeSetInitEnvironment)(JNIEnv* env, jclass, jobject context) {
  if (engine::JniHelper::getJavaVM() == nullptr) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) engine::JniHelper::setJavaVM(vm);
  }
  engine::JniHelper::setClassLoaderFrom(env, context);
}

// Declared by the Java class, so they must exist; the game has nothing to do for them.
ZL_EXPORT_NOTHING(nativeTestFunc)
ZL_EXPORT_NOTHING(nativeGoogleLoginFailed)
ZL_EXPORT_NOTHING(nativeGetUserinfoValues)
ZL_EXPORT_NOTHING(nativeGetGlobalLeaderBoardValues)
ZL_EXPORT_NOTHING(nativeGetLocalLeaderBoardValues)
ZL_EXPORT_NOTHING(nativeGetFriendsLeaderBoardValues)
ZL_EXPORT_NOTHING(nativeActiveRankClaimRewardCallback)
ZL_EXPORT_NOTHING(nativeGetActiveTimeAndRankCallback)
ZL_EXPORT_NOTHING(nativeJoinActiveCallback)
ZL_EXPORT_NOTHING(nativeActiveUploadScoreCallback)
ZL_EXPORT_NOTHING(nativeUseRedeemCallback)

// The host activity's own native methods.
JNIEXPORT void JNICALL ZL_HOST_ACTIVITY(nativeHomeCallBack)(JNIEnv*, jobject) { forward(g_HomeFunc); }
JNIEXPORT void JNICALL ZL_HOST_ACTIVITY(nativeLauncherBugCallBack)(JNIEnv*, jobject) { forward(g_LauncherBugFunc); }

}  // extern "C"
