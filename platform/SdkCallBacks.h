#pragma once

// The platform SDK reports back by calling native methods of its Java class
// com.vtkd.sdk.base.CallBackInterfaceForKestro (and two of the host activity). Each JNI export
// forwards to one process-wide callback slot; the setters below fill the slots, in parameter
// order, and nothing clears them. An export whose slot is empty does nothing. Texts reach a
// callback as UTF-8 and are valid only during the call. Exports run on whichever thread the
// Java side calls them from.

extern "C" {

typedef void (*SdkVoidCallBack)();
typedef void (*SdkStringCallBack)(const char* text);
typedef void (*SdkIntCallBack)(int value);
typedef void (*SdkIntStringCallBack)(int value, const char* text);
typedef void (*SdkGDPRDialogCallBack)(int code, const char* first, const char* second);

// The slots, empty when the library loads.
extern SdkVoidCallBack g_ShowBanner;
extern SdkVoidCallBack g_FailedBanner;
extern SdkVoidCallBack g_ClickBanner;
extern SdkVoidCallBack g_ShowAd;
extern SdkVoidCallBack g_HideAd;
extern SdkVoidCallBack g_ClickAd;
extern SdkVoidCallBack g_FetchSuccessAd;
extern SdkVoidCallBack g_FetchFailedAd;
extern SdkStringCallBack g_FinishRewardAd;
extern SdkStringCallBack g_NotFinishRewardAd;
extern SdkVoidCallBack g_FacebookLoginSuccess;
extern SdkVoidCallBack g_FacebookLoginFailed;
extern SdkVoidCallBack g_FacebookReqPublishPermissionSuccess;
extern SdkVoidCallBack g_FacebookReqPublishPermissionFailed;
extern SdkStringCallBack g_FacebookGetFriendsImageSuccess;
extern SdkVoidCallBack g_FacebookGetFriendsImageFailed;
extern SdkVoidCallBack g_FacebookShareSuccess;
extern SdkVoidCallBack g_FacebookShareFailed;
extern SdkVoidCallBack g_FacebookInviteSuccess;
extern SdkVoidCallBack g_FacebookInviteFailed;
extern SdkStringCallBack g_FacebookGetFriendsSuccess;
extern SdkVoidCallBack g_FacebookGetFriendsFailed;
extern SdkVoidCallBack g_LocalVideoClose;
extern SdkStringCallBack g_FireBaseGetScoresSuccess;
extern SdkVoidCallBack g_FireBaseGetScoresFailed;
extern SdkVoidCallBack g_FireBaseDownloadFileSuccess;
extern SdkIntCallBack g_FireBaseDownloadFileFailed;
extern SdkStringCallBack g_FireBaseGetMetaDataSuccess;
extern SdkVoidCallBack g_FireBaseGetMetaDataFailed;
extern SdkIntCallBack g_FireBaseIsNeedDownloadFile;
extern SdkIntCallBack g_FireBaseInfoboxIsNeedUpdate;
extern SdkStringCallBack g_FireBaseInfoboxGetUpdateSuccess;
extern SdkVoidCallBack g_FireBaseInfoboxGetUpdateFailed;
extern SdkVoidCallBack g_GoogleLoginSuccess;
extern SdkVoidCallBack g_GoogleLoginFailed;  ///< filled by its setter; no export calls it
extern SdkVoidCallBack g_HomeFunc;
extern SdkVoidCallBack g_LauncherBugFunc;
extern SdkStringCallBack g_SelectAlbumSuccess;
extern SdkStringCallBack g_TenjinDeepLink;
extern SdkGDPRDialogCallBack g_showGDPRDialog;
extern SdkIntStringCallBack g_getGameCenterScores;
// No setter fills these four, so their exports have no effect.
extern SdkVoidCallBack g_StartAudio;
extern SdkVoidCallBack g_FinishAudio;
extern SdkVoidCallBack g_backPressed;
extern SdkIntCallBack g_NetworkStateChanged;

/// Banner shown (nativeShowBanner).
void setBannerShowCallBack(SdkVoidCallBack show);
/// Banner failed to load (nativeFailedBanner).
void setBannerFailedCallBack(SdkVoidCallBack failed);
/// Banner clicked (nativeClickBanner).
void setBannerClickCallBack(SdkVoidCallBack click);
/// Full-screen ad shown, closed and clicked (nativeShowAd, nativeHideAd, nativeClickAd).
void setAdShowCloseClickCallBack(SdkVoidCallBack show, SdkVoidCallBack hide, SdkVoidCallBack click);
/// Ad fetched or not (nativeFetchSuccessdAd, nativeFetchFailedAd).
void setAdFetchCallBack(SdkVoidCallBack success, SdkVoidCallBack failed);
/// Rewarded video watched to the end, or closed early / failed (nativeFinishReward,
/// nativeNotFinishReward); each gets the SDK's text.
void setRewardVedioCallBack(SdkStringCallBack finished, SdkStringCallBack notFinished);
/// Facebook login (nativeFacebookLoginSuccess, nativeFacebookLoginFailed).
void setFacebookLoginCallBack(SdkVoidCallBack success, SdkVoidCallBack failed);
/// Facebook publish permission (nativeFacebookReqPublishPermissionSuccess / ...Failed).
void setFacebookReqPublishPermissionCallBack(SdkVoidCallBack success, SdkVoidCallBack failed);
/// Facebook friends' images (nativeFacebookGetFriendsImageSuccess with a text / ...Failed).
void setFacebookGetFriendsImageCallBack(SdkStringCallBack success, SdkVoidCallBack failed);
/// Facebook share (nativeFacebookShareSuccess, nativeFacebookShareFailed).
void setFacebookShareCallBack(SdkVoidCallBack success, SdkVoidCallBack failed);
/// Facebook invite (nativeFacebookInviteSuccess, nativeFacebookInviteFailed).
void setFacebookInviteCallBack(SdkVoidCallBack success, SdkVoidCallBack failed);
/// Facebook game friends (nativeFacebookGetGameFriendsSuccess with a text / ...Failed).
void setFacebookGetGameFriendsCallBack(SdkStringCallBack success, SdkVoidCallBack failed);
/// Local video closed (nativeLocalVideoClose).
void setLocalVideoCallBack(SdkVoidCallBack closed);
/// Cloud scores (nativefirebaseGetScoresSuccess with a text / ...Failed).
void setFireBaseGetScoresCallBack(SdkStringCallBack success, SdkVoidCallBack failed);
/// Cloud file download (nativefirebaseDownloadFileSuccess / ...Failed with a code).
void setFireBaseDownloadFileCallBack(SdkVoidCallBack success, SdkIntCallBack failed);
/// Cloud file metadata (nativefirebaseGetMetaDataSuccess with a text / ...Failed).
void setFireBaseGetMetaDataCallBack(SdkStringCallBack success, SdkVoidCallBack failed);
/// Whether a cloud file needs downloading (nativefirebaseIsNeedDownloadFile).
void setFireBaseIsNeedDownloadFileCallBack(SdkIntCallBack isNeeded);
/// Whether the info box needs an update (nativefirebaseInfoboxIsNeedUpdate).
void setFireBaseInfoboxIsNeedUpdateCallBack(SdkIntCallBack isNeeded);
/// Info box update (nativefirebaseInfoboxGetUpdateSuccess with a text / ...Failed).
void setFireBaseInfoboxGetUpdateCallBack(SdkStringCallBack success, SdkVoidCallBack failed);
/// Google login (nativeGoogleLoginSuccess; the failure slot is never called).
void setGoogleLoginCallBack(SdkVoidCallBack success, SdkVoidCallBack failed);
/// The host activity's home callback (nativeHomeCallBack).
void setHomeCallBack(SdkVoidCallBack home);
/// The host activity's launcher-bug callback (nativeLauncherBugCallBack).
void setLauncherBugCallBack(SdkVoidCallBack launcherBug);
/// Picture chosen from the album (nativeSelectAlbumSuccess with its text).
void setSelectAlbumCallBack(SdkStringCallBack success);
/// Deep link (nativeTenjinDeeplink with its text).
void setTenjinDeepLinkCallBack(SdkStringCallBack deepLink);
/// The SDK asks for the GDPR consent dialog (nativeShowGDPRDialog: code and two texts).
void setShowGDPRDialogCallBack(SdkGDPRDialogCallBack showDialog);
/// Game-centre scores (nativGetGameCenterScores: a number and a text).
void setGetGameCenterScoresCallBack(SdkIntStringCallBack scores);

}  // extern "C"

/// For a host that links the library into its own program, where the JVM cannot find the JNI
/// exports by name (it looks only in libraries loaded with System.load): binds the native
/// methods of CallBackInterfaceForKestro, of WebViewToolsWrapper and, when that class exists,
/// of the host activity to the exports, with the signatures of the desktop SDK stand-in.
/// Call it once the VM is known to the bridge (JniHelper::setJavaVM) and before the Java side
/// calls back. True when every method of the first two classes was bound; otherwise the log
/// names what was not.
bool registerBridgeNatives();
