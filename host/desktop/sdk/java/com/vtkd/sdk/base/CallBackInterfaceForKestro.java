package com.vtkd.sdk.base;

/** The SDK's callback class: the native methods the game's library exports for it. */
public final class CallBackInterfaceForKestro {
  private CallBackInterfaceForKestro() {}

  public static native void nativeShowBanner();
  public static native void nativeFailedBanner();
  public static native void nativeClickBanner();
  public static native void nativeShowAd();
  public static native void nativeHideAd();
  public static native void nativeClickAd();
  public static native void nativeFetchSuccessdAd();
  public static native void nativeFetchFailedAd();
  public static native void nativeFinishReward(String text);
  public static native void nativeNotFinishReward(String text);
  public static native void nativeLocalVideoClose();
  public static native void nativeStartAudio();
  public static native void nativeFinishAudio();
  public static native void nativeFacebookLoginSuccess();
  public static native void nativeFacebookLoginFailed();
  public static native void nativeFacebookReqPublishPermissionSuccess();
  public static native void nativeFacebookReqPublishPermissionFailed();
  public static native void nativeFacebookGetFriendsImageSuccess(String text);
  public static native void nativeFacebookGetFriendsImageFailed();
  public static native void nativeFacebookShareSuccess();
  public static native void nativeFacebookShareFailed();
  public static native void nativeFacebookInviteSuccess();
  public static native void nativeFacebookInviteFailed();
  public static native void nativeFacebookGetGameFriendsSuccess(String text);
  public static native void nativeFacebookGetGameFriendsFailed();
  public static native void nativeGoogleLoginSuccess();
  public static native void nativeGoogleLoginFailed();
  public static native void nativefirebaseGetScoresSuccess(String text);
  public static native void nativefirebaseGetScoresFailed();
  public static native void nativefirebaseDownloadFileSuccess();
  public static native void nativefirebaseDownloadFileFailed(int code);
  public static native void nativefirebaseGetMetaDataSuccess(String text);
  public static native void nativefirebaseGetMetaDataFailed();
  public static native void nativefirebaseIsNeedDownloadFile(int value);
  public static native void nativefirebaseInfoboxIsNeedUpdate(int value);
  public static native void nativefirebaseInfoboxGetUpdateSuccess(String text);
  public static native void nativefirebaseInfoboxGetUpdateFailed();
  public static native void nativeSelectAlbumSuccess(String text);
  public static native void nativeTenjinDeeplink(String text);
  public static native void nativeNetworkStateChanged(int state);
  public static native void nativeBackPressed();
  public static native void nativGetGameCenterScores(int value, String text);
  public static native void nativeShowGDPRDialog(int code, String first, String second);
  public static native void nativeSetInitEnvironment(Object context);
  public static native void nativeTestFunc();
  public static native void nativeGetUserinfoValues();
  public static native void nativeGetGlobalLeaderBoardValues();
  public static native void nativeGetLocalLeaderBoardValues();
  public static native void nativeGetFriendsLeaderBoardValues();
  public static native void nativeActiveRankClaimRewardCallback();
  public static native void nativeGetActiveTimeAndRankCallback();
  public static native void nativeJoinActiveCallback();
  public static native void nativeActiveUploadScoreCallback();
  public static native void nativeUseRedeemCallback();
}
