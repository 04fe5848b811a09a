/*
 * Turns plain C calls into static calls on one Java SDK class. Each function supplies a Java
 * method name, a JNI signature and its arguments to one shared template, which adds the class name
 * and hands them to the bridge; emailTo gets there through sendMailUrl. Nothing is cached or
 * remembered here, so any order between preparing, querying and showing something is left to the
 * caller. The binding rests on strings: a changed Java name or parameter list must be matched here
 * by hand, because the compiler cannot check it.
 */
#include "platform/SdkBridge.h"

#include "platform/JavaStaticCall.h"

namespace {

using bridge::StringArray;

// Shared by all the calls below through lbsdk, so moving the Java class means changing this one
// string. JNI wants slashes here, not dots.
constexpr const char* kLBSDKClass = "com/vtkd/sdk/base/LBSDK";

// Every member below is this one call with its own method name, signature and arguments.
template <typename Result, typename... Args>
Result lbsdk(const char* methodName, const char* signature, Args... args) {
  // Result is named by the caller because it cannot be deduced; Args are deduced from the values
  // passed. Both must agree with the signature text: int with I, std::int64_t with J, float with
  // F, bool with Z, a text or std::string with Ljava/lang/String;, and StringArray with
  // [Ljava/lang/String;. The letter after the closing parenthesis describes Result.
  return bridge::callStaticMethod<Result>(kLBSDKClass, methodName, signature, args...);
}

}  // namespace

extern "C" {

// Rewarded video
void initRewardVideoGroup(const char* const* ids, int count) {
  // StringArray joins the pointer and its count into one Java String[] argument. The count is not
  // sent separately, which is why the signature has no I; count must not exceed the number of
  // texts behind ids.
  lbsdk<void>("iRVG", "([Ljava/lang/String;)V", StringArray{ids, count});
}
int isCanShowRewardVideoGroup() {
  // A 0 can mean either that Java answered 0 or that the call failed, so callers can only treat it
  // as not ready.
  return lbsdk<int>("iCSRVG", "()I");
}
void showRewardVideoGroup() {
  lbsdk<void>("shRVG", "()V");
}

// Local tutorial video
void initLocalVideo(const char* path, int width, int height) {
  lbsdk<void>("itLlV", "(Ljava/lang/String;II)V", path, width, height);
}
int ifSucFetchLocalVideo() {
  return lbsdk<int>("iScLV", "()I");
}
void showLocalVideo() {
  lbsdk<void>("swLV", "()V");
}

// Leaderboard, mail, social pages
void submitScoreToCatagory(int score, const char* leaderboardId) {
  lbsdk<void>("sbScTC", "(ILjava/lang/String;)V", score, leaderboardId);
}
void sendMailUrl(const char* address, const char* second, const char* subject, const char* fourth) {
  // All four parameters are texts, so swapping two would still match the signature and go
  // unnoticed. The subject belongs in third place.
  lbsdk<void>("sdMaU", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", address,
              second, subject, fourth);
}
std::string getVersionName() {
  // An empty result may also mean that the call failed, so it should not be taken as a real
  // version name.
  return lbsdk<std::string>("LBgVeN", "()Ljava/lang/String;");
}
void faceBook(const char* pageName, const char* pageId) {
  lbsdk<void>("LBFB", "(Ljava/lang/String;Ljava/lang/String;)V", pageName, pageId);
}
void twitter(const char* handle) {
  lbsdk<void>("LBTt", "(Ljava/lang/String;)V", handle);
}
void instagram(const char* handle) {
  lbsdk<void>("LBIg", "(Ljava/lang/String;)V", handle);
}

// Device, consent, files
int isIphoneX() {
  return lbsdk<int>("iIneX", "()I");
}
int isGDPRRegion() {
  return lbsdk<int>("isGDPRRegion", "()I");
}
void setGDPRResult(int result) {
  lbsdk<void>("sGRRlt", "(I)V", result);
}
void copyFileFromAssetsToSDCard(const char* assetPath, const char* destinationPath) {
  // Source first, destination second. Java returns nothing, so a caller that needs the copy must
  // check the destination itself.
  lbsdk<void>("cFFATSDC", "(Ljava/lang/String;Ljava/lang/String;)V", assetPath, destinationPath);
}
void clearLBSDKAllData() {
  lbsdk<void>("crAlDt", "()V");
}

// Offered by the facade, not reached
void showLeaderboard(const char* leaderboardId) {
  lbsdk<void>("shLb", "(Ljava/lang/String;)V", leaderboardId);
}
void showGameCenter() {
  lbsdk<void>("shGC", "()V");
}
void authenticateLocalPlayer() {
  lbsdk<void>("gcahLP", "()V");
}
void rateAppSystem(const char* packageId, const char* storeId) {
  lbsdk<void>("sRaAp", "(Ljava/lang/String;Ljava/lang/String;)V", packageId, storeId);
}
void shareAppAllUrl(const char* first, const char* second, const char* third, const char* fourth) {
  // Has the same four-text shape as the shareApp functions further down but its own Java method,
  // saAAU; only the name string tells them apart.
  lbsdk<void>("saAAU", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first,
              second, third, fourth);
}
void requestExternalStorage() {
  lbsdk<void>("LBRqES", "()V");
}
void showBanner() {
  lbsdk<void>("shB", "()V");
}
void hideBanner() {
  lbsdk<void>("hdB", "()V");
}
void removeBanner() {
  lbsdk<void>("rvB", "()V");
}
void initBannerNav(const char* const* ids, int count, int value1, int value2) {
  // The count travels twice: once as the length of the String[] and again as the first of the
  // three integers. With two ids the Java side receives a String[2], then 2, value1 and value2.
  lbsdk<void>("iBNav", "([Ljava/lang/String;III)V", StringArray{ids, count}, count, value1, value2);
}
void initInterstitialGroup(const char* const* ids, int count) {
  // Unlike initBannerNav, sends the array alone, so Java learns the number of ids from the array's
  // length.
  lbsdk<void>("iIG", "([Ljava/lang/String;)V", StringArray{ids, count});
}
int isCanShowInterstitialGroup() {
  return lbsdk<int>("iCSIG", "()I");
}
int isCanShowInterstitialGroupInterval(int period) {
  // The period goes to Java unchanged; no unit is applied or converted here. The interval form of
  // the show call takes its own period, so this query does not pass one on to it.
  return lbsdk<int>("iCSIGI", "(I)I", period);
}
std::string showInterstitialGroup() {
  // Returns a text where showRewardVideoGroup returns nothing. An empty text can also be the
  // default of a failed call.
  return lbsdk<std::string>("shIG", "()Ljava/lang/String;");
}
std::string showInterstitialGroupInterval(int period) {
  return lbsdk<std::string>("shIGI", "(I)Ljava/lang/String;", period);
}

// Advertising
void initAmazon(const char* first, const char* second, const char* third) {
  lbsdk<void>("iAzn", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void initBanner(const char* const* ids, int count, int value1, int value2) {
  // Same argument layout as initBannerNav, with the count repeated after the array, but bound to
  // iB instead of iBNav.
  lbsdk<void>("iB", "([Ljava/lang/String;III)V", StringArray{ids, count}, count, value1, value2);
}
int ifSucFetchBanner() {
  return lbsdk<int>("iSFB", "()I");
}
int getBannerHeightPx() {
  return lbsdk<int>("gBHPx", "()I");
}
int getBannerHeightPxHavePad() {
  return lbsdk<int>("gBHPxHP", "()I");
}
void initInterstitial(const char* const* ids, int count) {
  // Goes to iIWA, while initInterstitialGroup goes to iIG. The query and show functions are paired
  // the same way, so keep to one family: the WA names here, the G names for the group.
  lbsdk<void>("iIWA", "([Ljava/lang/String;)V", StringArray{ids, count});
}
int isCanShowInterstitial() {
  return lbsdk<int>("iCSIWA", "()I");
}
int isCanShowInterstitialInterval(int period) {
  return lbsdk<int>("iCSIWAI", "(I)I", period);
}
std::string showInterstitial() {
  return lbsdk<std::string>("shIWA", "()Ljava/lang/String;");
}
std::string showInterstitialInterval(int period) {
  return lbsdk<std::string>("shIWAI", "(I)Ljava/lang/String;", period);
}
void initRewardVideo(const char* const* ids, int count) {
  // Uses iRVWA, a separate entry point from the iRVG of initRewardVideoGroup; its matching query
  // and show calls are iCSRVWA and shRVWA.
  lbsdk<void>("iRVWA", "([Ljava/lang/String;)V", StringArray{ids, count});
}
int isRewardVideoHP() {
  return lbsdk<int>("isRVHP", "()I");
}
int isCanShowRewardvideo() {
  return lbsdk<int>("iCSRVWA", "()I");
}
void showRewardvideo() {
  lbsdk<void>("shRVWA", "()V");
}
void initNativeAds(const char* adUnit, int value1, int value2, float ratio) {
  // The ratio is declared float so that it matches the F that ends the parameter list. Making it
  // double would call for D in the signature and in the Java method.
  lbsdk<void>("iNA", "(Ljava/lang/String;IIF)V", adUnit, value1, value2, ratio);
}
int isCanShowNativeAds() {
  return lbsdk<int>("iNACS", "()I");
}
void showNativeAds() {
  lbsdk<void>("sNA", "()V");
}
void hideNativeAds() {
  lbsdk<void>("hNA", "()V");
}
void hideAndRefreshNativeAds() {
  lbsdk<void>("hARNA", "()V");
}
void hideAndRefreshNativeAdsInterval(int period) {
  lbsdk<void>("hARNAI", "(I)V", period);
}
void setAdLoadingViewText(const char* first) {
  lbsdk<void>("sLdVT", "(Ljava/lang/String;)V", first);
}
void sendAdEventToFB() {
  lbsdk<void>("sAETFb", "()V");
}

// Leaderboards and achievements
void reportAchievement(const char* achievementId) {
  lbsdk<void>("rtAm", "(Ljava/lang/String;)V", achievementId);
}
void showAchievements() {
  lbsdk<void>("shAm", "()V");
}
void getGameCenterPlayerCenteredScores(const char* leaderboardId) {
  // Despite the get in the name, nothing comes back from this call: the signature ends in V. The
  // same holds for the two score requests that follow.
  lbsdk<void>("gGCPCSc", "(Ljava/lang/String;)V", leaderboardId);
}
void getGameCenterTopScores(const char* leaderboardId) {
  lbsdk<void>("gGCTSc", "(Ljava/lang/String;)V", leaderboardId);
}
void getPlayerScore(const char* leaderboardId) {
  lbsdk<void>("gPySc", "(Ljava/lang/String;)V", leaderboardId);
}

// Store, rating, sharing, mail and links
int ifInstallSoftware(const char* packageId) {
  // Passes a text and gets an integer back, so 0 covers both a Java answer of 0 and a failed call.
  return lbsdk<int>("iIlS", "(Ljava/lang/String;)I", packageId);
}
void dianZan() {
  lbsdk<void>("LBDZn", "()V");
}
void irateEvent() {
  lbsdk<void>("IRateEvent", "()V");
}
void openStore() {
  lbsdk<void>("LBOpSo", "()V");
}
void openStoreApp(const char* packageId) {
  lbsdk<void>("LBOpSoA", "(Ljava/lang/String;)V", packageId);
}
void openUrl(const char* url) {
  lbsdk<void>("LBOnU", "(Ljava/lang/String;)V", url);
}
void requestImpressionUrl(const char* url) {
  lbsdk<void>("rqImU", "(Ljava/lang/String;)V", url);
}
void oneLink(const char* link) {
  lbsdk<void>("LBOLk", "(Ljava/lang/String;)V", link);
}
void shareApp(const char* first, const char* second, const char* third, const char* fourth) {
  // This and the three share functions after it differ only in the Java method name. The texts are
  // forwarded in the order given, with no meaning attached to them here.
  lbsdk<void>("saA", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first,
              second, third, fourth);
}
void shareAppFacebook(const char* first, const char* second, const char* third, const char* fourth) {
  lbsdk<void>("saAF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first,
              second, third, fourth);
}
void shareAppTwitter(const char* first, const char* second, const char* third, const char* fourth) {
  lbsdk<void>("saAT", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first,
              second, third, fourth);
}
void shareAppInstagram(const char* first, const char* second, const char* third, const char* fourth) {
  lbsdk<void>("saAI", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first,
              second, third, fourth);
}
void mailWithAttach(const char* first, const char* second, const char* third, const char* fourth) {
  lbsdk<void>("mlWA", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first,
              second, third, fourth);
}
std::string getEmailBody() {
  return lbsdk<std::string>("gElBd", "()Ljava/lang/String;");
}
void copyToClipboard(const char* text) {
  lbsdk<void>("cpTCbd", "(Ljava/lang/String;)V", text);
}
void emailTo(const char* address, const char* subject) {
  // Moves the subject from second place to the third place that sendMailUrl expects. With address
  // A and subject S, Java receives A first and S third. Going through sendMailUrl keeps the sdMaU
  // name and signature in one place.
  sendMailUrl(address, "", subject, "");
}

// Facebook and Google accounts
int isFacebookAlreadyLogin() {
  return lbsdk<int>("iFAlL", "()I");
}
void loginFacebook() {
  lbsdk<void>("LBLgFb", "()V");
}
void loginFacebookWithFriends() {
  // LBLgFbWFd is a separate Java method from the LBLgFb of loginFacebook, so the choice between
  // the two logins is made by name and not by an argument.
  lbsdk<void>("LBLgFbWFd", "()V");
}
void logoutFacebook() {
  lbsdk<void>("LBLtFb", "()V");
}
void shareFacebook(const char* first, const char* second, const char* third) {
  lbsdk<void>("LBSaFb", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void inviteFacebook(const char* first, const char* second) {
  lbsdk<void>("LBIvFb", "(Ljava/lang/String;Ljava/lang/String;)V", first, second);
}
void requestPublishPermission() {
  lbsdk<void>("rqPshPs", "()V");
}
void getFacebookFriendsImage(const char* first) {
  lbsdk<void>("gFbFdIg", "(Ljava/lang/String;)V", first);
}
void getFacebookUserGameFriends(const char* first) {
  lbsdk<void>("gFBUGFd", "(Ljava/lang/String;)V", first);
}
std::string getFacebookUserID() {
  return lbsdk<std::string>("gFbUId", "()Ljava/lang/String;");
}
std::string getFacebookUserName() {
  return lbsdk<std::string>("gFbUNa", "()Ljava/lang/String;");
}
std::string getGoogleUserID() {
  return lbsdk<std::string>("gGgUId", "()Ljava/lang/String;");
}
std::string getGoogleUserName() {
  return lbsdk<std::string>("gGgUNa", "()Ljava/lang/String;");
}
int isGoogleAlreadyLogin() {
  // Bound to the same Java method as isFacebookAlreadyLogin, so both functions ask the SDK the
  // same question. The login and logout functions below share their Java methods with the Facebook
  // ones in the same way.
  return lbsdk<int>("iFAlL", "()I");
}
void loginGoogle() {
  lbsdk<void>("LBLgFb", "()V");
}
void logoutGoogle() {
  lbsdk<void>("LBLtFb", "()V");
}

// Analytics events
void tenjinEvent(const char* event) {
  lbsdk<void>("tjE", "(Ljava/lang/String;)V", event);
}
void tenjinEventWithValue(const char* event, int value) {
  // The value is an integer here, whereas firebaseEventWithValue takes it as text, so a number
  // meant for that function must be formatted first.
  lbsdk<void>("tjEWV", "(Ljava/lang/String;I)V", event, value);
}
void firebaseEvent(const char* event) {
  lbsdk<void>("fiE", "(Ljava/lang/String;)V", event);
}
void firebaseEventWithValue(const char* event, const char* value) {
  lbsdk<void>("fiEV", "(Ljava/lang/String;Ljava/lang/String;)V", event, value);
}
void firebaseSetUserProperty(const char* name, const char* value) {
  lbsdk<void>("fiSUP", "(Ljava/lang/String;Ljava/lang/String;)V", name, value);
}
void TGAEvent(const char* event, const char* properties) {
  // The properties travel as one text, passed on without being parsed or checked, so their format
  // is a matter between the caller and the SDK.
  lbsdk<void>("TGE", "(Ljava/lang/String;Ljava/lang/String;)V", event, properties);
}
void setTGAEventPublicProperties(const char* properties) {
  // The four property setters share one signature and have similar Java names: setTGEPP, setTGUP,
  // setTGUPO and addTGUP. Confusing two of them would still reach a valid method and raise no
  // error.
  lbsdk<void>("setTGEPP", "(Ljava/lang/String;)V", properties);
}
void setTGAUserProperties(const char* properties) {
  lbsdk<void>("setTGUP", "(Ljava/lang/String;)V", properties);
}
void setTGAUserPropertiesOnce(const char* properties) {
  lbsdk<void>("setTGUPO", "(Ljava/lang/String;)V", properties);
}
void addTGAUserProperties(const char* properties) {
  lbsdk<void>("addTGUP", "(Ljava/lang/String;)V", properties);
}
void FacebookEvent(const char* event) {
  lbsdk<void>("fE", "(Ljava/lang/String;)V", event);
}
void addEventSentCountry(const char* event) {
  lbsdk<void>("addESC", "(Ljava/lang/String;)V", event);
}
void addDayCompleteLevel() {
  lbsdk<void>("aDClLl", "()V");
}
void addDayStartLevel() {
  lbsdk<void>("aDStLl", "()V");
}
void sendLevelEventToFB() {
  lbsdk<void>("sLlETFb", "()V");
}
void gameLoadFinish() {
  lbsdk<void>("gLFi", "()V");
}
void startLevel(int value) {
  lbsdk<void>("nStLl", "(I)V", value);
}
void finishLevel(int value) {
  lbsdk<void>("nFhLl", "(I)V", value);
}
void setIsNewUser(int value) {
  lbsdk<void>("setIsNeUr", "(I)V", value);
}
void setSyncType(int value) {
  lbsdk<void>("setSnTe", "(I)V", value);
}

// Remote configuration, cloud scores and files
std::string getFireBaseCfgString(const char* key) {
  return lbsdk<std::string>("getFiCS", "(Ljava/lang/String;)Ljava/lang/String;", key);
}
std::int64_t getFireBaseCfgLong(const char* key) {
  // J is a 64-bit integer, so the result type must stay std::int64_t. A configured 0 looks the
  // same as the default of a failed call.
  return lbsdk<std::int64_t>("getFiCL", "(Ljava/lang/String;)J", key);
}
std::string getFirebaseRankID() {
  return lbsdk<std::string>("gtFiRkI", "()Ljava/lang/String;");
}
std::string getFireBaseDBData(const char* key) {
  return lbsdk<std::string>("gtFiDBD", "(Ljava/lang/String;)Ljava/lang/String;", key);
}
void submitFireBaseScore(const char* rankId, int score) {
  // The identifier comes before the score, matching Ljava/lang/String;I.
  lbsdk<void>("smFiS", "(Ljava/lang/String;I)V", rankId, score);
}
void getFireBaseScores(const char* rankId) {
  lbsdk<void>("gtFiS", "(Ljava/lang/String;)V", rankId);
}
void getFireBaseScoreByFBUserID(const char* rankId, const char* userId) {
  lbsdk<void>("gtFiSBFBUI", "(Ljava/lang/String;Ljava/lang/String;)V", rankId, userId);
}
void getFireBaseInfoboxVersion(const char* first) {
  // Only sends the request, as the V shows; getInfoboxVersion below is the one that returns a
  // number.
  lbsdk<void>("gtFiIbV", "(Ljava/lang/String;)V", first);
}
void getFireBaseInfoboxUpdate(const char* first, const char* second) {
  lbsdk<void>("gtFiIbU", "(Ljava/lang/String;Ljava/lang/String;)V", first, second);
}
int getInfoboxVersion() {
  return lbsdk<int>("gIbVe", "()I");
}
void uploadFirebaseFile(const char* first, const char* second, const char* third) {
  // The upload, download and forced variants share one three-text signature. JNI names are
  // case-sensitive, so ulFiF and fUlFiF must keep their exact capitals.
  lbsdk<void>("ulFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void forceUploadFirebaseFile(const char* first, const char* second, const char* third) {
  lbsdk<void>("fUlFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void downloadFirebaseFile(const char* first, const char* second, const char* third) {
  lbsdk<void>("dlFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void forceDownloadFirebaseFile(const char* first, const char* second, const char* third) {
  lbsdk<void>("fDlFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void getFirebaseMetaData(const char* first, const char* second, const char* third) {
  lbsdk<void>("gtFiMD", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second, third);
}
void setFirebaseReplaceDataComplete() {
  lbsdk<void>("sFiRpDC", "()V");
}
int cancelDownloadFirebaseFile() {
  return lbsdk<int>("clDlFiF", "()I");
}
void isNeedDownloadFirebaseFile(const char* first, const char* second) {
  // Reads like a yes-or-no question but returns void, so no answer is available when the call
  // ends.
  lbsdk<void>("iNDlFiF", "(Ljava/lang/String;Ljava/lang/String;)V", first, second);
}
std::string getFirebaseTestVaule1(int index) {
  // The index is forwarded as given, with no range check or shift. The function after this one
  // differs only in its Java name, gFiTV2.
  return lbsdk<std::string>("gFiTV1", "(I)Ljava/lang/String;", index);
}
std::string getFirebaseTestVaule2(int index) {
  return lbsdk<std::string>("gFiTV2", "(I)Ljava/lang/String;", index);
}
std::string getFirebaseTestGroupID() {
  return lbsdk<std::string>("gFiTGId", "()Ljava/lang/String;");
}
std::string getFirebaseTestTestID() {
  return lbsdk<std::string>("gFiTTId", "()Ljava/lang/String;");
}

// Device and system
std::int64_t getTotalMemory() {
  // Returned as Java gives it, with no unit conversion; 0 may mean that the call failed.
  return lbsdk<std::int64_t>("gtTMy", "()J");
}
std::int64_t getAvailMemory() {
  return lbsdk<std::int64_t>("gtAMy", "()J");
}
std::int64_t getNetUTCTimeSec() {
  return lbsdk<std::int64_t>("getNtUTS", "()J");
}
bool isLangZh() {
  return lbsdk<bool>("isZh", "()Z");
}
int getVersion() {
  // LBgVe yields an integer, while LBgVeN, used by getVersionName, yields a text; the names differ
  // by one letter.
  return lbsdk<int>("LBgVe", "()I");
}
std::string getLocalLanguage() {
  return lbsdk<std::string>("gtLLua", "()Ljava/lang/String;");
}
std::string getAllLocalLanguage() {
  return lbsdk<std::string>("gtALLua", "()Ljava/lang/String;");
}
int isPad() {
  return lbsdk<int>("isPad", "()I");
}
int isNetworkConnected() {
  return lbsdk<int>("iNCn", "()I");
}
int isNotificationEnabled() {
  return lbsdk<int>("LBINcaE", "()I");
}
void goToSet() {
  lbsdk<void>("LBGTSe", "()V");
}
void requestCamera() {
  lbsdk<void>("LBRqCa", "()V");
}
void requestAlbum() {
  lbsdk<void>("LBRqAm", "()V");
}
int isPermissionCameraGranted() {
  return lbsdk<int>("LBIPCG", "()I");
}
int isPermissionAlbumGranted() {
  return lbsdk<int>("LBIPAG", "()I");
}
void requestPermission(const char* permission) {
  lbsdk<void>("LBRqP", "(Ljava/lang/String;)V", permission);
}
int isPermissionGranted(const char* permission) {
  // The general form, taking the permission as text. The camera and album queries above have their
  // own Java methods, LBIPCG and LBIPAG, and do not pass through here.
  return lbsdk<int>("LBIPG", "(Ljava/lang/String;)I", permission);
}
void vibrate(std::int64_t milliseconds) {
  // The std::int64_t parameter widens a plain int argument before lbsdk deduces its type, so the
  // value matches J. Passing an int straight to lbsdk would deduce int instead.
  lbsdk<void>("LBVba", "(J)V", milliseconds);
}
void saveImageToPhotoAlbum(const char* path) {
  lbsdk<void>("sIgTPhAm", "(Ljava/lang/String;)V", path);
}
void selectFromAlbum() {
  lbsdk<void>("sctFAm", "()V");
}
int renameFile(const char* fromPath, const char* toPath) {
  // Old path first, new path second. The integer is returned unchanged, and 0 is also what a
  // failed call gives.
  return lbsdk<int>("reF", "(Ljava/lang/String;Ljava/lang/String;)I", fromPath, toPath);
}

// Local notifications
void startNotification(int id, int hour, int minute, int second, const char* title, const char* text) {
  lbsdk<void>("LBStNca", "(IIIILjava/lang/String;Ljava/lang/String;)V", id, hour, minute, second, title,
              text);
}
void startNotificationNew(int id, int hour, int minute, int second, const char* const* titles,
                          int titlesCount, const char* const* texts, int textsCount) {
  lbsdk<void>("LBStNcaN", "(IIII[Ljava/lang/String;[Ljava/lang/String;)V", id, hour, minute, second,
              StringArray{titles, titlesCount}, StringArray{texts, textsCount});
}
void cancelAllNotifications() {
  lbsdk<void>("ccANca", "()V");
}
void cancelNotificationById(int id) {
  // Takes a single integer, where cancelAllNotifications takes no argument.
  lbsdk<void>("ccNcaBI", "(I)V", id);
}

}  // extern "C"
