/*
 * Carries events from the Java side of the SDK into plain C function pointers. Setters store the
 * pointers in process-wide slots, the JNI functions read a slot when Java calls them, and small
 * helpers convert the arguments and skip an empty slot. Lists of name and slot pairs are expanded
 * twice, into the JNI functions and into the table rows that bind them explicitly, so the two stay
 * in step. An event that finds its slot empty is dropped, not queued, so a callback has to be set
 * before the event it is meant for.
 */
#include "platform/SdkCallBacks.h"

#include <jni.h>

#include <iterator>
#include <string>

#include "engine/jni/JniHelper.hpp"
#include "platform/HostUrlOpener.h"
#include "platform/JavaStaticCall.h"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkConfig.h"

namespace {

// Each export reads its slot once, so a slot filled meanwhile is either called whole or not.
void forward(SdkVoidCallBack slot) {
  // The parameter is a copy of the global slot, and both the test and the call use that copy.
  // Testing and calling the global directly would read it twice.
  if (slot != nullptr) slot();
}

// The overload is picked by the slot's type and the arguments after it, so a slot paired with the
// wrong kind of export fails to compile instead of being called with the wrong arguments.
void forward(SdkIntCallBack slot, jint value) {
  if (slot != nullptr) slot(static_cast<int>(value));
}

// Texts are converted to UTF-8 and live until the callback has returned (one text alone goes
// through bridge::forwardText, as the privacy web bridge's do).
void forward(SdkIntStringCallBack slot, JNIEnv* env, jint value, jstring text) {
  // Tested before the conversion, so an event nobody listens to costs no string work.
  if (slot == nullptr) return;
  // The named string owns the bytes that c_str() points to, and it is destroyed when this function
  // returns. A callback that needs the text later must copy it.
  const std::string utf8 = engine::JniHelper::jstringToString(env, text);
  slot(static_cast<int>(value), utf8.c_str());
}

void forward(SdkGDPRDialogCallBack slot, JNIEnv* env, jint code, jstring first, jstring second) {
  if (slot == nullptr) return;
  // Both texts are held in locals of their own, so the two pointers are valid together for the
  // whole call.
  const std::string firstUtf8 = engine::JniHelper::jstringToString(env, first);
  const std::string secondUtf8 = engine::JniHelper::jstringToString(env, second);
  slot(static_cast<int>(code), firstUtf8.c_str(), secondUtf8.c_str());
}

}  // namespace

// Export names follow the JNI rule for the native methods of the SDK's callback class and of
// the host activity, whose class path is a setting of the build.
#define ZL_CONCAT_(a, b) a##b
// The extra step is needed because ## pastes its operands unexpanded. Called through this macro,
// ZL_HOST_ACTIVITY_JNI_PREFIX is first replaced by its value; with ZL_CONCAT_ alone the result
// would be the literal name ZL_HOST_ACTIVITY_JNI_PREFIXnativeHomeCallBack.
#define ZL_CONCAT(a, b) ZL_CONCAT_(a, b)
// JNI builds the symbol from "Java_", the class path with its dots turned into underscores, and
// the method name: nativeShowAd becomes
// Java_com_vtkd_sdk_base_CallBackInterfaceForKestro_nativeShowAd. Renaming or moving the Java
// class means changing this prefix and the class path in registerBridgeNatives together.
#define ZL_KESTRO(method) Java_com_vtkd_sdk_base_CallBackInterfaceForKestro_##method
// The prefix has to carry everything before the method name, including the last underscore. It
// must describe the same class as ZL_HOST_ACTIVITY_CLASS, which registerBridgeNatives uses: one
// serves lookup by name, the other explicit binding.
#define ZL_HOST_ACTIVITY(method) ZL_CONCAT(ZL_HOST_ACTIVITY_JNI_PREFIX, method)

// The jclass parameter marks these as static methods on the Java side. The slot is named inside
// the body, so it is read at each call and a callback set after loading still takes effect.
#define ZL_EXPORT_VOID(method, slot)                          \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv*, jclass) { \
    forward(slot);                                            \
  }
#define ZL_EXPORT_STRING(method, slot)                                           \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv * env, jclass, jstring text) { \
    bridge::forwardText(slot, env, text);                                        \
  }
#define ZL_EXPORT_INT(method, slot)                                       \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv*, jclass, jint value) { \
    forward(slot, value);                                                 \
  }
// Gives the JVM a function to bind; calling a native method that has none throws
// UnsatisfiedLinkError in Java.
#define ZL_EXPORT_NOTHING(method) \
  JNIEXPORT void JNICALL ZL_KESTRO(method)(JNIEnv*, jclass) {}

extern "C" {

// The slots start as constant null pointers, set before any code of the library runs, so even an
// event that comes before the first setter finds a defined, empty slot.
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
void setBannerShowCallBack(SdkVoidCallBack show) {
  // A later call replaces the earlier callback, as there is one slot per event and no list of
  // listeners. Passing nullptr turns the event off again.
  g_ShowBanner = show;
}
void setBannerFailedCallBack(SdkVoidCallBack failed) {
  g_FailedBanner = failed;
}
void setBannerClickCallBack(SdkVoidCallBack click) {
  g_ClickBanner = click;
}
void setAdShowCloseClickCallBack(SdkVoidCallBack show, SdkVoidCallBack hide, SdkVoidCallBack click) {
  // One call writes the whole group: nullptr for one parameter empties that slot and does not keep
  // its previous callback.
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
  // These slots lack the "Game" of the setter and of the Java methods;
  // nativeFacebookGetGameFriendsSuccess and its Failed counterpart are what call them.
  g_FacebookGetFriendsSuccess = success;
  g_FacebookGetFriendsFailed = failed;
}
void setLocalVideoCallBack(SdkVoidCallBack closed) {
  g_LocalVideoClose = closed;
}
void setFireBaseGetScoresCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FireBaseGetScoresSuccess = success;
  g_FireBaseGetScoresFailed = failed;
}
void setFireBaseDownloadFileCallBack(SdkVoidCallBack success, SdkIntCallBack failed) {
  // The two outcomes differ in shape: success carries no argument and failure an int, so their
  // exports stand in different lists below.
  g_FireBaseDownloadFileSuccess = success;
  g_FireBaseDownloadFileFailed = failed;
}
void setFireBaseGetMetaDataCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FireBaseGetMetaDataSuccess = success;
  g_FireBaseGetMetaDataFailed = failed;
}
void setFireBaseIsNeedDownloadFileCallBack(SdkIntCallBack isNeeded) {
  g_FireBaseIsNeedDownloadFile = isNeeded;
}
void setFireBaseInfoboxIsNeedUpdateCallBack(SdkIntCallBack isNeeded) {
  g_FireBaseInfoboxIsNeedUpdate = isNeeded;
}
void setFireBaseInfoboxGetUpdateCallBack(SdkStringCallBack success, SdkVoidCallBack failed) {
  g_FireBaseInfoboxGetUpdateSuccess = success;
  g_FireBaseInfoboxGetUpdateFailed = failed;
}
void setGoogleLoginCallBack(SdkVoidCallBack success, SdkVoidCallBack failed) {
  g_GoogleLoginSuccess = success;
  g_GoogleLoginFailed = failed;
}
void setHomeCallBack(SdkVoidCallBack home) {
  g_HomeFunc = home;
}
void setLauncherBugCallBack(SdkVoidCallBack launcherBug) {
  g_LauncherBugFunc = launcherBug;
}
void setSelectAlbumCallBack(SdkStringCallBack success) {
  g_SelectAlbumSuccess = success;
}
void setTenjinDeepLinkCallBack(SdkStringCallBack deepLink) {
  g_TenjinDeepLink = deepLink;
}
void setShowGDPRDialogCallBack(SdkGDPRDialogCallBack showDialog) {
  g_showGDPRDialog = showDialog;
}
void setGetGameCenterScoresCallBack(SdkIntStringCallBack scores) {
  g_getGameCenterScores = scores;
}

// The exports, one list per kind of arguments: each list defines the exports and, below, the
// table with which a host that links the library into its own program binds them.
#define ZL_VOID_EXPORTS(X)                                                            \
  X(nativeShowBanner, g_ShowBanner)                                                   \
  X(nativeFailedBanner, g_FailedBanner)                                               \
  X(nativeClickBanner, g_ClickBanner)                                                 \
  X(nativeShowAd, g_ShowAd)                                                           \
  X(nativeHideAd, g_HideAd)                                                           \
  X(nativeClickAd, g_ClickAd)                                                         \
  X(nativeFetchSuccessdAd, g_FetchSuccessAd)                                          \
  X(nativeFetchFailedAd, g_FetchFailedAd)                                             \
  X(nativeLocalVideoClose, g_LocalVideoClose)                                         \
  X(nativeStartAudio, g_StartAudio)                                                   \
  X(nativeFinishAudio, g_FinishAudio)                                                 \
  X(nativeFacebookLoginSuccess, g_FacebookLoginSuccess)                               \
  X(nativeFacebookLoginFailed, g_FacebookLoginFailed)                                 \
  X(nativeFacebookReqPublishPermissionSuccess, g_FacebookReqPublishPermissionSuccess) \
  X(nativeFacebookReqPublishPermissionFailed, g_FacebookReqPublishPermissionFailed)   \
  X(nativeFacebookGetFriendsImageFailed, g_FacebookGetFriendsImageFailed)             \
  X(nativeFacebookShareSuccess, g_FacebookShareSuccess)                               \
  X(nativeFacebookShareFailed, g_FacebookShareFailed)                                 \
  X(nativeFacebookInviteSuccess, g_FacebookInviteSuccess)                             \
  X(nativeFacebookInviteFailed, g_FacebookInviteFailed)                               \
  X(nativeFacebookGetGameFriendsFailed, g_FacebookGetFriendsFailed)                   \
  X(nativeGoogleLoginSuccess, g_GoogleLoginSuccess)                                   \
  X(nativefirebaseGetScoresFailed, g_FireBaseGetScoresFailed)                         \
  X(nativefirebaseDownloadFileSuccess, g_FireBaseDownloadFileSuccess)                 \
  X(nativefirebaseGetMetaDataFailed, g_FireBaseGetMetaDataFailed)                     \
  X(nativefirebaseInfoboxGetUpdateFailed, g_FireBaseInfoboxGetUpdateFailed)           \
  X(nativeBackPressed, g_backPressed)

// X is the macro applied to each row. The first item must be the Java method's exact name, odd
// spelling and capitals included, because both the symbol and the table entry are made from it. A
// new text event needs one row here, besides its slot and setter.
#define ZL_STRING_EXPORTS(X)                                                  \
  X(nativeFinishReward, g_FinishRewardAd)                                     \
  X(nativeNotFinishReward, g_NotFinishRewardAd)                               \
  X(nativeFacebookGetFriendsImageSuccess, g_FacebookGetFriendsImageSuccess)   \
  X(nativeFacebookGetGameFriendsSuccess, g_FacebookGetFriendsSuccess)         \
  X(nativefirebaseGetScoresSuccess, g_FireBaseGetScoresSuccess)               \
  X(nativefirebaseGetMetaDataSuccess, g_FireBaseGetMetaDataSuccess)           \
  X(nativefirebaseInfoboxGetUpdateSuccess, g_FireBaseInfoboxGetUpdateSuccess) \
  X(nativeSelectAlbumSuccess, g_SelectAlbumSuccess)                           \
  X(nativeTenjinDeeplink, g_TenjinDeepLink)

// The slots in this list must be of type SdkIntCallBack; the Java int reaches them unchanged.
#define ZL_INT_EXPORTS(X)                                             \
  X(nativefirebaseDownloadFileFailed, g_FireBaseDownloadFileFailed)   \
  X(nativefirebaseIsNeedDownloadFile, g_FireBaseIsNeedDownloadFile)   \
  X(nativefirebaseInfoboxIsNeedUpdate, g_FireBaseInfoboxIsNeedUpdate) \
  X(nativeNetworkStateChanged, g_NetworkStateChanged)

// Declared by the Java class, so they must exist; the game has nothing to do for them.
#define ZL_EMPTY_EXPORTS(X)              \
  X(nativeTestFunc)                      \
  X(nativeGoogleLoginFailed)             \
  X(nativeGetUserinfoValues)             \
  X(nativeGetGlobalLeaderBoardValues)    \
  X(nativeGetLocalLeaderBoardValues)     \
  X(nativeGetFriendsLeaderBoardValues)   \
  X(nativeActiveRankClaimRewardCallback) \
  X(nativeGetActiveTimeAndRankCallback)  \
  X(nativeJoinActiveCallback)            \
  X(nativeActiveUploadScoreCallback)     \
  X(nativeUseRedeemCallback)

// The functions come into being here: the row for nativeBackPressed, for example, becomes a
// function whose body is forward(g_backPressed). The expansions must stay inside the extern "C"
// block, or C++ name mangling would hide them from lookup by name, and ahead of the tables below,
// which take their addresses.
ZL_VOID_EXPORTS(ZL_EXPORT_VOID)
ZL_STRING_EXPORTS(ZL_EXPORT_STRING)
ZL_INT_EXPORTS(ZL_EXPORT_INT)
ZL_EMPTY_EXPORTS(ZL_EXPORT_NOTHING)

JNIEXPORT void JNICALL ZL_KESTRO(nativGetGameCenterScores)(JNIEnv* env, jclass, jint value, jstring text) {
  // Written out by hand since no list covers an int followed by a text. The method name has no "e"
  // after "nativ", and the table row below repeats that spelling.
  forward(g_getGameCenterScores, env, value, text);
}

JNIEXPORT void JNICALL ZL_KESTRO(nativeShowGDPRDialog)(JNIEnv* env, jclass, jint code, jstring first,
                                                       jstring second) {
  // The first text stays first all the way to the callback. Both are Java strings, so the compiler
  // would not notice a swap.
  forward(g_showGDPRDialog, env, code, first, second);
}

// The SDK hands over its context once it has started: keep the application's class loader so
// that the bridge finds the SDK's classes from any thread, and the VM if none was kept yet (a
// host that linked the library into its own program never runs JNI_OnLoad); on a phone the
// activity becomes the opener of web addresses.
JNIEXPORT void JNICALL ZL_KESTRO(nativeSetInitEnvironment)(JNIEnv* env, jclass, jobject context) {
  // A VM that is already kept is left alone, so repeated calls do not replace it.
  if (engine::JniHelper::getJavaVM() == nullptr) {
    JavaVM* vm = nullptr;
    // The pointer is stored only when JNI reports success; otherwise the bridge is left without a
    // VM instead of being given a null one.
    if (env->GetJavaVM(&vm) == JNI_OK) engine::JniHelper::setJavaVM(vm);
  }
  // A native thread attached to the VM would otherwise look classes up through the system loader,
  // which does not know the application's own. The context is a local reference that ends with
  // this call, so it must not be kept as it is.
  engine::JniHelper::setClassLoaderFrom(env, context);
  installHostActivityUrlOpener();
}

// The host activity's own native methods.
JNIEXPORT void JNICALL ZL_HOST_ACTIVITY(nativeHomeCallBack)(JNIEnv*, jobject) {
  forward(g_HomeFunc);
}
JNIEXPORT void JNICALL ZL_HOST_ACTIVITY(nativeLauncherBugCallBack)(JNIEnv*, jobject) {
  forward(g_LauncherBugFunc);
}

}  // extern "C"

namespace {

// Makes one table row; the trailing comma lets rows follow each other without separators. The
// function becomes a void*, so the compiler cannot check it against the signature: the two must be
// kept in agreement by hand. The const_casts are there because some JNI headers declare the name
// and signature fields as plain char*.
#define ZL_NATIVE(method, signature)                                        \
  JNINativeMethod{const_cast<char*>(#method), const_cast<char*>(signature), \
                  reinterpret_cast<void*>(&ZL_KESTRO(method))},
// The slot is accepted only because the lists pass two items. A row binds the function, not the
// callback, so callbacks may be set before or after registration.
#define ZL_NATIVE_VOID(method, slot) ZL_NATIVE(method, "()V")
#define ZL_NATIVE_STRING(method, slot) ZL_NATIVE(method, "(Ljava/lang/String;)V")
#define ZL_NATIVE_INT(method, slot) ZL_NATIVE(method, "(I)V")
#define ZL_NATIVE_EMPTY(method) ZL_NATIVE(method, "()V")

// The callback class's native methods with the signatures of the desktop stand-in's
// declarations (there the context handed over at start is a plain Object).
const JNINativeMethod kCallBackNatives[] = {
    ZL_VOID_EXPORTS(ZL_NATIVE_VOID) ZL_STRING_EXPORTS(ZL_NATIVE_STRING) ZL_INT_EXPORTS(ZL_NATIVE_INT)
        ZL_EMPTY_EXPORTS(ZL_NATIVE_EMPTY) ZL_NATIVE(nativGetGameCenterScores, "(ILjava/lang/String;)V")
            ZL_NATIVE(nativeShowGDPRDialog, "(ILjava/lang/String;Ljava/lang/String;)V")
                ZL_NATIVE(nativeSetInitEnvironment, "(Ljava/lang/Object;)V")};

// These two take a jobject, being instance methods, unlike the static ones above. A JNI signature
// does not express that difference, so the rows look alike.
const JNINativeMethod kHostActivityNatives[] = {
    {const_cast<char*>("nativeHomeCallBack"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(&ZL_HOST_ACTIVITY(nativeHomeCallBack))},
    {const_cast<char*>("nativeLauncherBugCallBack"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(&ZL_HOST_ACTIVITY(nativeLauncherBugCallBack))},
};

}  // namespace

// Adds up the failures of each group and does not stop at the first, so one missing method does
// not keep the later groups from being bound. With 2 failures in the first group and 0 in the
// others the sum is 2 and the result false. Where the activity class exists, its failures count
// too.
bool registerBridgeNatives() {
  JNIEnv* env = engine::JniHelper::getEnv();
  // Without a JNI environment nothing can be bound, so no registration is tried.
  if (env == nullptr) return false;
  int failed =
      engine::JniHelper::registerNatives(env, "com/vtkd/sdk/base/CallBackInterfaceForKestro",
                                         kCallBackNatives, static_cast<int>(std::size(kCallBackNatives)));
  failed += registerPrivacyWebNatives(env);
  // A host without an activity class (the desktop) has nothing to bind there.
  if (jclass activity =
          engine::JniHelper::findClass(env, ZL_HOST_ACTIVITY_CLASS, engine::JniHelper::IfMissing::EXPECTED)) {
    // The class was looked up only to learn whether it exists; the registration below goes by
    // name. Releasing the reference here matters when the caller is a native thread, where no
    // return to Java would free it.
    env->DeleteLocalRef(activity);
    failed += engine::JniHelper::registerNatives(env, ZL_HOST_ACTIVITY_CLASS, kHostActivityNatives,
                                                 static_cast<int>(std::size(kHostActivityNatives)));
  }
  return failed == 0;
}
