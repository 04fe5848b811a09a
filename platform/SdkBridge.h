#pragma once

// Outbound calls into the platform SDK: one plain C function per static method of the SDK's
// Java class com/vtkd/sdk/base/LBSDK, with unmangled names. Each looks the method up on the
// calling thread, passes its arguments (texts as UTF-8, a list of texts with its element
// count as String[]) and returns the converted result.
//
// When the method cannot be reached (no Java VM, class or method missing) or it throws, the
// function gives its default: nothing, 0, false or "". A thrown exception is cleared and
// logged, so later calls on the thread stay legal. Functions whose Java method returns I hand
// the integer back unchanged; non-zero means yes. Game code calls them from the frame thread.
// Each comment names the Java method and its JNI signature.

#include <cstdint>
#include <string>

#if defined(__clang__)
// Texts come back as std::string; the functions only need unmangled names, not a C caller.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// Rewarded video
/// Hands the rewarded-video ad-unit identifiers to the SDK. LBSDK "iRVG" ([Ljava/lang/String;)V.
void initRewardVideoGroup(const char* const* ids, int count);
/// Non-zero when a rewarded video is ready to be shown. LBSDK "iCSRVG" ()I.
int isCanShowRewardVideoGroup();
/// Shows a rewarded video; the outcome arrives later through the reward callbacks. LBSDK "shRVG" ()V.
void showRewardVideoGroup();

// Local tutorial video
/// Prepares the local video at the asset path, in pixels. LBSDK "itLlV" (Ljava/lang/String;II)V.
void initLocalVideo(const char* path, int width, int height);
/// Non-zero when the local video can be shown. LBSDK "iScLV" ()I.
int ifSucFetchLocalVideo();
/// Shows the local video; its close arrives through the local-video callback. LBSDK "swLV" ()V.
void showLocalVideo();

// Leaderboard, mail, social pages
/// Submits a score to a leaderboard. LBSDK "sbScTC" (ILjava/lang/String;)V.
void submitScoreToCatagory(int score, const char* leaderboardId);
/// Opens an e-mail to the address with the subject; the game passes empty second and fourth texts. LBSDK
/// "sdMaU" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void sendMailUrl(const char* address, const char* second, const char* subject, const char* fourth);
/// The application's version name. LBSDK "LBgVeN" ()Ljava/lang/String;.
std::string getVersionName();
/// Opens a Facebook page by name and numeric id. LBSDK "LBFB" (Ljava/lang/String;Ljava/lang/String;)V.
void faceBook(const char* pageName, const char* pageId);
/// Opens a Twitter page. LBSDK "LBTt" (Ljava/lang/String;)V.
void twitter(const char* handle);
/// Opens an Instagram page. LBSDK "LBIg" (Ljava/lang/String;)V.
void instagram(const char* handle);

// Device, consent, files
/// Non-zero on a tall notched screen. LBSDK "iIneX" ()I.
int isIphoneX();
/// 1 when the user is in a region where GDPR consent applies. LBSDK "isGDPRRegion" ()I.
int isGDPRRegion();
/// Tells the SDK the player's GDPR choice. LBSDK "sGRRlt" (I)V.
void setGDPRResult(int result);
/// Copies the asset file named by the first path to the file named by the second. LBSDK "cFFATSDC"
/// (Ljava/lang/String;Ljava/lang/String;)V.
void copyFileFromAssetsToSDCard(const char* assetPath, const char* destinationPath);
/// Makes the SDK forget everything it stored for this user. LBSDK "crAlDt" ()V.
void clearLBSDKAllData();

// Offered by the facade, not reached
/// LBSDK "shLb" (Ljava/lang/String;)V.
void showLeaderboard(const char* leaderboardId);
/// LBSDK "shGC" ()V.
void showGameCenter();
/// LBSDK "gcahLP" ()V.
void authenticateLocalPlayer();
/// LBSDK "sRaAp" (Ljava/lang/String;Ljava/lang/String;)V.
void rateAppSystem(const char* packageId, const char* storeId);
/// LBSDK "saAAU" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void shareAppAllUrl(const char* first, const char* second, const char* third, const char* fourth);
/// LBSDK "LBRqES" ()V.
void requestExternalStorage();
/// LBSDK "shB" ()V.
void showBanner();
/// LBSDK "hdB" ()V.
void hideBanner();
/// LBSDK "rvB" ()V.
void removeBanner();
/// LBSDK "iBNav" ([Ljava/lang/String;III)V.
void initBannerNav(const char* const* ids, int count, int value1, int value2);
/// LBSDK "iIG" ([Ljava/lang/String;)V.
void initInterstitialGroup(const char* const* ids, int count);
/// LBSDK "iCSIG" ()I.
int isCanShowInterstitialGroup();
/// LBSDK "iCSIGI" (I)I.
int isCanShowInterstitialGroupInterval(int period);
/// LBSDK "shIG" ()Ljava/lang/String;.
std::string showInterstitialGroup();
/// LBSDK "shIGI" (I)Ljava/lang/String;.
std::string showInterstitialGroupInterval(int period);

// Advertising
/// LBSDK "iAzn" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void initAmazon(const char* first, const char* second, const char* third);
/// LBSDK "iB" ([Ljava/lang/String;III)V.
void initBanner(const char* const* ids, int count, int value1, int value2);
/// LBSDK "iSFB" ()I.
int ifSucFetchBanner();
/// LBSDK "gBHPx" ()I.
int getBannerHeightPx();
/// LBSDK "gBHPxHP" ()I.
int getBannerHeightPxHavePad();
/// LBSDK "iIWA" ([Ljava/lang/String;)V.
void initInterstitial(const char* const* ids, int count);
/// LBSDK "iCSIWA" ()I.
int isCanShowInterstitial();
/// LBSDK "iCSIWAI" (I)I.
int isCanShowInterstitialInterval(int period);
/// LBSDK "shIWA" ()Ljava/lang/String;.
std::string showInterstitial();
/// LBSDK "shIWAI" (I)Ljava/lang/String;.
std::string showInterstitialInterval(int period);
/// LBSDK "iRVWA" ([Ljava/lang/String;)V.
void initRewardVideo(const char* const* ids, int count);
/// LBSDK "isRVHP" ()I.
int isRewardVideoHP();
/// LBSDK "iCSRVWA" ()I.
int isCanShowRewardvideo();
/// LBSDK "shRVWA" ()V.
void showRewardvideo();
/// LBSDK "iNA" (Ljava/lang/String;IIF)V.
void initNativeAds(const char* adUnit, int value1, int value2, float ratio);
/// LBSDK "iNACS" ()I.
int isCanShowNativeAds();
/// LBSDK "sNA" ()V.
void showNativeAds();
/// LBSDK "hNA" ()V.
void hideNativeAds();
/// LBSDK "hARNA" ()V.
void hideAndRefreshNativeAds();
/// LBSDK "hARNAI" (I)V.
void hideAndRefreshNativeAdsInterval(int period);
/// LBSDK "sLdVT" (Ljava/lang/String;)V.
void setAdLoadingViewText(const char* first);
/// LBSDK "sAETFb" ()V.
void sendAdEventToFB();

// Leaderboards and achievements
/// LBSDK "rtAm" (Ljava/lang/String;)V.
void reportAchievement(const char* achievementId);
/// LBSDK "shAm" ()V.
void showAchievements();
/// LBSDK "gGCPCSc" (Ljava/lang/String;)V.
void getGameCenterPlayerCenteredScores(const char* leaderboardId);
/// LBSDK "gGCTSc" (Ljava/lang/String;)V.
void getGameCenterTopScores(const char* leaderboardId);
/// LBSDK "gPySc" (Ljava/lang/String;)V.
void getPlayerScore(const char* leaderboardId);

// Store, rating, sharing, mail and links
/// LBSDK "iIlS" (Ljava/lang/String;)I.
int ifInstallSoftware(const char* packageId);
/// LBSDK "LBDZn" ()V.
void dianZan();
/// LBSDK "IRateEvent" ()V.
void irateEvent();
/// LBSDK "LBOpSo" ()V.
void openStore();
/// LBSDK "LBOpSoA" (Ljava/lang/String;)V.
void openStoreApp(const char* packageId);
/// LBSDK "LBOnU" (Ljava/lang/String;)V.
void openUrl(const char* url);
/// LBSDK "rqImU" (Ljava/lang/String;)V.
void requestImpressionUrl(const char* url);
/// LBSDK "LBOLk" (Ljava/lang/String;)V.
void oneLink(const char* link);
/// LBSDK "saA" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void shareApp(const char* first, const char* second, const char* third, const char* fourth);
/// LBSDK "saAF" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void shareAppFacebook(const char* first, const char* second, const char* third, const char* fourth);
/// LBSDK "saAT" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void shareAppTwitter(const char* first, const char* second, const char* third, const char* fourth);
/// LBSDK "saAI" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void shareAppInstagram(const char* first, const char* second, const char* third, const char* fourth);
/// LBSDK "mlWA" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void mailWithAttach(const char* first, const char* second, const char* third, const char* fourth);
/// LBSDK "gElBd" ()Ljava/lang/String;.
std::string getEmailBody();
/// LBSDK "cpTCbd" (Ljava/lang/String;)V.
void copyToClipboard(const char* text);
/// Opens an e-mail to the address with the subject: LBSDK "sdMaU", like `sendMailUrl` with
/// empty second and fourth texts.
void emailTo(const char* address, const char* subject);

// Facebook and Google accounts
/// LBSDK "iFAlL" ()I.
int isFacebookAlreadyLogin();
/// LBSDK "LBLgFb" ()V.
void loginFacebook();
/// LBSDK "LBLgFbWFd" ()V.
void loginFacebookWithFriends();
/// LBSDK "LBLtFb" ()V.
void logoutFacebook();
/// LBSDK "LBSaFb" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void shareFacebook(const char* first, const char* second, const char* third);
/// LBSDK "LBIvFb" (Ljava/lang/String;Ljava/lang/String;)V.
void inviteFacebook(const char* first, const char* second);
/// LBSDK "rqPshPs" ()V.
void requestPublishPermission();
/// LBSDK "gFbFdIg" (Ljava/lang/String;)V.
void getFacebookFriendsImage(const char* first);
/// LBSDK "gFBUGFd" (Ljava/lang/String;)V.
void getFacebookUserGameFriends(const char* first);
/// LBSDK "gFbUId" ()Ljava/lang/String;.
std::string getFacebookUserID();
/// LBSDK "gFbUNa" ()Ljava/lang/String;.
std::string getFacebookUserName();
/// LBSDK "gGgUId" ()Ljava/lang/String;.
std::string getGoogleUserID();
/// LBSDK "gGgUNa" ()Ljava/lang/String;.
std::string getGoogleUserName();
/// LBSDK "iFAlL" ()I.
int isGoogleAlreadyLogin();
/// LBSDK "LBLgFb" ()V.
void loginGoogle();
/// LBSDK "LBLtFb" ()V.
void logoutGoogle();

// Analytics events
/// LBSDK "tjE" (Ljava/lang/String;)V.
void tenjinEvent(const char* event);
/// LBSDK "tjEWV" (Ljava/lang/String;I)V.
void tenjinEventWithValue(const char* event, int value);
/// LBSDK "fiE" (Ljava/lang/String;)V.
void firebaseEvent(const char* event);
/// LBSDK "fiEV" (Ljava/lang/String;Ljava/lang/String;)V.
void firebaseEventWithValue(const char* event, const char* value);
/// LBSDK "fiSUP" (Ljava/lang/String;Ljava/lang/String;)V.
void firebaseSetUserProperty(const char* name, const char* value);
/// LBSDK "TGE" (Ljava/lang/String;Ljava/lang/String;)V.
void TGAEvent(const char* event, const char* properties);
/// LBSDK "setTGEPP" (Ljava/lang/String;)V.
void setTGAEventPublicProperties(const char* properties);
/// LBSDK "setTGUP" (Ljava/lang/String;)V.
void setTGAUserProperties(const char* properties);
/// LBSDK "setTGUPO" (Ljava/lang/String;)V.
void setTGAUserPropertiesOnce(const char* properties);
/// LBSDK "addTGUP" (Ljava/lang/String;)V.
void addTGAUserProperties(const char* properties);
/// LBSDK "fE" (Ljava/lang/String;)V.
void FacebookEvent(const char* event);
/// LBSDK "addESC" (Ljava/lang/String;)V.
void addEventSentCountry(const char* event);
/// LBSDK "aDClLl" ()V.
void addDayCompleteLevel();
/// LBSDK "aDStLl" ()V.
void addDayStartLevel();
/// LBSDK "sLlETFb" ()V.
void sendLevelEventToFB();
/// LBSDK "gLFi" ()V.
void gameLoadFinish();
/// LBSDK "nStLl" (I)V.
void startLevel(int value);
/// LBSDK "nFhLl" (I)V.
void finishLevel(int value);
/// LBSDK "setIsNeUr" (I)V.
void setIsNewUser(int value);
/// LBSDK "setSnTe" (I)V.
void setSyncType(int value);

// Remote configuration, cloud scores and files
/// LBSDK "getFiCS" (Ljava/lang/String;)Ljava/lang/String;.
std::string getFireBaseCfgString(const char* key);
/// LBSDK "getFiCL" (Ljava/lang/String;)J.
std::int64_t getFireBaseCfgLong(const char* key);
/// LBSDK "gtFiRkI" ()Ljava/lang/String;.
std::string getFirebaseRankID();
/// LBSDK "gtFiDBD" (Ljava/lang/String;)Ljava/lang/String;.
std::string getFireBaseDBData(const char* key);
/// LBSDK "smFiS" (Ljava/lang/String;I)V.
void submitFireBaseScore(const char* rankId, int score);
/// LBSDK "gtFiS" (Ljava/lang/String;)V.
void getFireBaseScores(const char* rankId);
/// LBSDK "gtFiSBFBUI" (Ljava/lang/String;Ljava/lang/String;)V.
void getFireBaseScoreByFBUserID(const char* rankId, const char* userId);
/// LBSDK "gtFiIbV" (Ljava/lang/String;)V.
void getFireBaseInfoboxVersion(const char* first);
/// LBSDK "gtFiIbU" (Ljava/lang/String;Ljava/lang/String;)V.
void getFireBaseInfoboxUpdate(const char* first, const char* second);
/// LBSDK "gIbVe" ()I.
int getInfoboxVersion();
/// LBSDK "ulFiF" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void uploadFirebaseFile(const char* first, const char* second, const char* third);
/// LBSDK "fUlFiF" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void forceUploadFirebaseFile(const char* first, const char* second, const char* third);
/// LBSDK "dlFiF" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void downloadFirebaseFile(const char* first, const char* second, const char* third);
/// LBSDK "fDlFiF" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void forceDownloadFirebaseFile(const char* first, const char* second, const char* third);
/// LBSDK "gtFiMD" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V.
void getFirebaseMetaData(const char* first, const char* second, const char* third);
/// LBSDK "sFiRpDC" ()V.
void setFirebaseReplaceDataComplete();
/// LBSDK "clDlFiF" ()I.
int cancelDownloadFirebaseFile();
/// LBSDK "iNDlFiF" (Ljava/lang/String;Ljava/lang/String;)V.
void isNeedDownloadFirebaseFile(const char* first, const char* second);
/// LBSDK "gFiTV1" (I)Ljava/lang/String;.
std::string getFirebaseTestVaule1(int index);
/// LBSDK "gFiTV2" (I)Ljava/lang/String;.
std::string getFirebaseTestVaule2(int index);
/// LBSDK "gFiTGId" ()Ljava/lang/String;.
std::string getFirebaseTestGroupID();
/// LBSDK "gFiTTId" ()Ljava/lang/String;.
std::string getFirebaseTestTestID();

// Device and system
/// LBSDK "gtTMy" ()J.
std::int64_t getTotalMemory();
/// LBSDK "gtAMy" ()J.
std::int64_t getAvailMemory();
/// LBSDK "getNtUTS" ()J.
std::int64_t getNetUTCTimeSec();
/// LBSDK "isZh" ()Z.
bool isLangZh();
/// LBSDK "LBgVe" ()I.
int getVersion();
/// LBSDK "gtLLua" ()Ljava/lang/String;.
std::string getLocalLanguage();
/// LBSDK "gtALLua" ()Ljava/lang/String;.
std::string getAllLocalLanguage();
/// LBSDK "isPad" ()I.
int isPad();
/// LBSDK "iNCn" ()I.
int isNetworkConnected();
/// LBSDK "LBINcaE" ()I.
int isNotificationEnabled();
/// LBSDK "LBGTSe" ()V.
void goToSet();
/// LBSDK "LBRqCa" ()V.
void requestCamera();
/// LBSDK "LBRqAm" ()V.
void requestAlbum();
/// LBSDK "LBIPCG" ()I.
int isPermissionCameraGranted();
/// LBSDK "LBIPAG" ()I.
int isPermissionAlbumGranted();
/// LBSDK "LBRqP" (Ljava/lang/String;)V.
void requestPermission(const char* permission);
/// LBSDK "LBIPG" (Ljava/lang/String;)I.
int isPermissionGranted(const char* permission);
/// LBSDK "LBVba" (J)V.
void vibrate(std::int64_t milliseconds);
/// LBSDK "sIgTPhAm" (Ljava/lang/String;)V.
void saveImageToPhotoAlbum(const char* path);
/// LBSDK "sctFAm" ()V.
void selectFromAlbum();
/// LBSDK "reF" (Ljava/lang/String;Ljava/lang/String;)I.
int renameFile(const char* fromPath, const char* toPath);

// Local notifications
/// LBSDK "LBStNca" (IIIILjava/lang/String;Ljava/lang/String;)V.
void startNotification(int id, int hour, int minute, int second, const char* title, const char* text);
/// LBSDK "LBStNcaN" (IIII[Ljava/lang/String;[Ljava/lang/String;)V.
void startNotificationNew(int id, int hour, int minute, int second, const char* const* titles,
                          int titlesCount, const char* const* texts, int textsCount);
/// LBSDK "ccANca" ()V.
void cancelAllNotifications();
/// LBSDK "ccNcaBI" (I)V.
void cancelNotificationById(int id);

}  // extern "C"

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
