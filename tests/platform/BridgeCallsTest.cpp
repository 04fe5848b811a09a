/*
 * Checks the native bridge functions against Java test doubles running in a JVM: which Java method
 * is called, with what arguments, and what comes back. A table holds one row per function, and
 * three tests walk the whole table: with prepared answers, with the Java class not findable, and
 * with no JavaVM set. In the normal case a row's answer is given to the double first, then the
 * native function is called, then the result and the recorded call line are compared. The
 * remaining tests cover aliases, arrays, nulls, Java exceptions, text conversion and local
 * references. They share the harness's record of calls, which takeCalls hands over and empties,
 * and log lines collected by the fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JvmHarness.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/jni/JniHelper.hpp"
#include "platform/PrivacyWebBridge.h"
#include "platform/SdkBridge.h"
#include "platform/SdkConfig.h"

namespace {

using zltest::takeCalls;

// Kept at namespace scope because the table's lambdas capture nothing and so cannot use local
// arrays. Three different texts make a swapped, repeated or dropped element visible in the
// recorded line.
const char* const kThree[] = {"a1", "a2", "a3"};
// Differs from kThree in both length and text, so a function that takes two arrays shows it when
// the arrays or their counts are mixed up: startNotificationNew must record three elements and
// then one.
const char* const kOne[] = {"b1"};

// The show overloads turn each result type into text, so that one function pointer type fits every
// row and a single string comparison checks them all.
std::string show(int value) {
  return std::to_string(value);
}
// Separate from the int overload so that a 64-bit result is printed in full and not narrowed on
// its way to the comparison.
std::string show(std::int64_t value) {
  return std::to_string(value);
}
// Overload choice matters here: a const char* argument would land in this function, because
// pointer to bool is a standard conversion and is preferred over building a std::string. A bridge
// function returning text has to return std::string for its row to compare the text itself.
std::string show(bool value) {
  // These two words must match the ones in expectedAnswer and defaultResult, since the comparison
  // is on text.
  return value ? "true" : "false";
}
std::string show(const std::string& value) {
  return value;
}

// Chooses three things for a row: which kind of answer giveAnswer prepares, what text
// expectedAnswer wants back, and what defaultResult wants when Java cannot be reached. A new kind
// needs a case in all three.
enum class Result { Void, Int, Long, Bool, String };

// One outbound member: the native function, its Java method and signature, how it is called
// here, and the line the LBSDK double records for that call.
struct Member {
  // Used only as the trace text of a failing check. It matters because all rows share the same
  // assertion lines, so the line number alone does not tell which row failed.
  const char* native;
  // Serves twice: it is looked up on the double's class together with the signature, and with
  // "LBSDK." in front it is the key under which the answer is set. Two rows may share a Java name,
  // as isFacebookAlreadyLogin and isGoogleAlreadyLogin do with iFAlL.
  const char* java;
  // JNI descriptor with the parameters in parentheses and the return type after them. For example
  // (Ljava/lang/String;I)V takes a String and an int and returns nothing, and J stands for a Java
  // long. It has to agree with the result kind in the same row.
  const char* signature;
  // Has to fit what call returns: a Void row returns an empty string, which is also what
  // expectedAnswer gives for Void.
  Result result;
  // A plain function pointer, which a lambda converts to only if it captures nothing. The lambdas
  // pass different values for neighbouring arguments, such as 11 and 12 or "s0" and "s1", so that
  // swapped arguments change the recorded line.
  std::string (*call)();
  // Compared as a whole string, so spacing, quotes and brackets count. It lists what Java
  // receives, which can differ from the native argument list: emailTo takes two texts, yet its row
  // expects four, with empty strings in the second and fourth places.
  const char* recorded;
};

// clang-format off
const Member kMembers[] = {
    {"initRewardVideoGroup", "iRVG", "([Ljava/lang/String;)V", Result::Void, [] { initRewardVideoGroup(kThree, 3); return std::string(); }, "LBSDK.iRVG([\"a1\", \"a2\", \"a3\"])"},
    {"isCanShowRewardVideoGroup", "iCSRVG", "()I", Result::Int, [] { return show(isCanShowRewardVideoGroup()); }, "LBSDK.iCSRVG()"},
    {"showRewardVideoGroup", "shRVG", "()V", Result::Void, [] { showRewardVideoGroup(); return std::string(); }, "LBSDK.shRVG()"},
    {"initLocalVideo", "itLlV", "(Ljava/lang/String;II)V", Result::Void, [] { initLocalVideo("s0", 11, 12); return std::string(); }, "LBSDK.itLlV(\"s0\", 11, 12)"},
    {"ifSucFetchLocalVideo", "iScLV", "()I", Result::Int, [] { return show(ifSucFetchLocalVideo()); }, "LBSDK.iScLV()"},
    {"showLocalVideo", "swLV", "()V", Result::Void, [] { showLocalVideo(); return std::string(); }, "LBSDK.swLV()"},
    {"submitScoreToCatagory", "sbScTC", "(ILjava/lang/String;)V", Result::Void, [] { submitScoreToCatagory(11, "s0"); return std::string(); }, "LBSDK.sbScTC(11, \"s0\")"},
    {"sendMailUrl", "sdMaU", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { sendMailUrl("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.sdMaU(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"getVersionName", "LBgVeN", "()Ljava/lang/String;", Result::String, [] { return show(getVersionName()); }, "LBSDK.LBgVeN()"},
    {"faceBook", "LBFB", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { faceBook("s0", "s1"); return std::string(); }, "LBSDK.LBFB(\"s0\", \"s1\")"},
    {"twitter", "LBTt", "(Ljava/lang/String;)V", Result::Void, [] { twitter("s0"); return std::string(); }, "LBSDK.LBTt(\"s0\")"},
    {"instagram", "LBIg", "(Ljava/lang/String;)V", Result::Void, [] { instagram("s0"); return std::string(); }, "LBSDK.LBIg(\"s0\")"},
    {"isIphoneX", "iIneX", "()I", Result::Int, [] { return show(isIphoneX()); }, "LBSDK.iIneX()"},
    {"isGDPRRegion", "isGDPRRegion", "()I", Result::Int, [] { return show(isGDPRRegion()); }, "LBSDK.isGDPRRegion()"},
    {"setGDPRResult", "sGRRlt", "(I)V", Result::Void, [] { setGDPRResult(11); return std::string(); }, "LBSDK.sGRRlt(11)"},
    {"copyFileFromAssetsToSDCard", "cFFATSDC", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { copyFileFromAssetsToSDCard("s0", "s1"); return std::string(); }, "LBSDK.cFFATSDC(\"s0\", \"s1\")"},
    {"clearLBSDKAllData", "crAlDt", "()V", Result::Void, [] { clearLBSDKAllData(); return std::string(); }, "LBSDK.crAlDt()"},
    {"showLeaderboard", "shLb", "(Ljava/lang/String;)V", Result::Void, [] { showLeaderboard("s0"); return std::string(); }, "LBSDK.shLb(\"s0\")"},
    {"showGameCenter", "shGC", "()V", Result::Void, [] { showGameCenter(); return std::string(); }, "LBSDK.shGC()"},
    {"authenticateLocalPlayer", "gcahLP", "()V", Result::Void, [] { authenticateLocalPlayer(); return std::string(); }, "LBSDK.gcahLP()"},
    {"rateAppSystem", "sRaAp", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { rateAppSystem("s0", "s1"); return std::string(); }, "LBSDK.sRaAp(\"s0\", \"s1\")"},
    {"shareAppAllUrl", "saAAU", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { shareAppAllUrl("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.saAAU(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"requestExternalStorage", "LBRqES", "()V", Result::Void, [] { requestExternalStorage(); return std::string(); }, "LBSDK.LBRqES()"},
    {"showBanner", "shB", "()V", Result::Void, [] { showBanner(); return std::string(); }, "LBSDK.shB()"},
    {"hideBanner", "hdB", "()V", Result::Void, [] { hideBanner(); return std::string(); }, "LBSDK.hdB()"},
    {"removeBanner", "rvB", "()V", Result::Void, [] { removeBanner(); return std::string(); }, "LBSDK.rvB()"},
    {"initBannerNav", "iBNav", "([Ljava/lang/String;III)V", Result::Void, [] { initBannerNav(kThree, 3, 11, 12); return std::string(); }, "LBSDK.iBNav([\"a1\", \"a2\", \"a3\"], 3, 11, 12)"},
    {"initInterstitialGroup", "iIG", "([Ljava/lang/String;)V", Result::Void, [] { initInterstitialGroup(kThree, 3); return std::string(); }, "LBSDK.iIG([\"a1\", \"a2\", \"a3\"])"},
    {"isCanShowInterstitialGroup", "iCSIG", "()I", Result::Int, [] { return show(isCanShowInterstitialGroup()); }, "LBSDK.iCSIG()"},
    {"isCanShowInterstitialGroupInterval", "iCSIGI", "(I)I", Result::Int, [] { return show(isCanShowInterstitialGroupInterval(11)); }, "LBSDK.iCSIGI(11)"},
    {"showInterstitialGroup", "shIG", "()Ljava/lang/String;", Result::String, [] { return show(showInterstitialGroup()); }, "LBSDK.shIG()"},
    {"showInterstitialGroupInterval", "shIGI", "(I)Ljava/lang/String;", Result::String, [] { return show(showInterstitialGroupInterval(11)); }, "LBSDK.shIGI(11)"},
    {"initAmazon", "iAzn", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { initAmazon("s0", "s1", "s2"); return std::string(); }, "LBSDK.iAzn(\"s0\", \"s1\", \"s2\")"},
    {"initBanner", "iB", "([Ljava/lang/String;III)V", Result::Void, [] { initBanner(kThree, 3, 11, 12); return std::string(); }, "LBSDK.iB([\"a1\", \"a2\", \"a3\"], 3, 11, 12)"},
    {"ifSucFetchBanner", "iSFB", "()I", Result::Int, [] { return show(ifSucFetchBanner()); }, "LBSDK.iSFB()"},
    {"getBannerHeightPx", "gBHPx", "()I", Result::Int, [] { return show(getBannerHeightPx()); }, "LBSDK.gBHPx()"},
    {"getBannerHeightPxHavePad", "gBHPxHP", "()I", Result::Int, [] { return show(getBannerHeightPxHavePad()); }, "LBSDK.gBHPxHP()"},
    {"initInterstitial", "iIWA", "([Ljava/lang/String;)V", Result::Void, [] { initInterstitial(kThree, 3); return std::string(); }, "LBSDK.iIWA([\"a1\", \"a2\", \"a3\"])"},
    {"isCanShowInterstitial", "iCSIWA", "()I", Result::Int, [] { return show(isCanShowInterstitial()); }, "LBSDK.iCSIWA()"},
    {"isCanShowInterstitialInterval", "iCSIWAI", "(I)I", Result::Int, [] { return show(isCanShowInterstitialInterval(11)); }, "LBSDK.iCSIWAI(11)"},
    {"showInterstitial", "shIWA", "()Ljava/lang/String;", Result::String, [] { return show(showInterstitial()); }, "LBSDK.shIWA()"},
    {"showInterstitialInterval", "shIWAI", "(I)Ljava/lang/String;", Result::String, [] { return show(showInterstitialInterval(11)); }, "LBSDK.shIWAI(11)"},
    {"initRewardVideo", "iRVWA", "([Ljava/lang/String;)V", Result::Void, [] { initRewardVideo(kThree, 3); return std::string(); }, "LBSDK.iRVWA([\"a1\", \"a2\", \"a3\"])"},
    {"isRewardVideoHP", "isRVHP", "()I", Result::Int, [] { return show(isRewardVideoHP()); }, "LBSDK.isRVHP()"},
    {"isCanShowRewardvideo", "iCSRVWA", "()I", Result::Int, [] { return show(isCanShowRewardvideo()); }, "LBSDK.iCSRVWA()"},
    {"showRewardvideo", "shRVWA", "()V", Result::Void, [] { showRewardvideo(); return std::string(); }, "LBSDK.shRVWA()"},
    {"initNativeAds", "iNA", "(Ljava/lang/String;IIF)V", Result::Void, [] { initNativeAds("s0", 11, 12, 2.5f); return std::string(); }, "LBSDK.iNA(\"s0\", 11, 12, 2.5)"},
    {"isCanShowNativeAds", "iNACS", "()I", Result::Int, [] { return show(isCanShowNativeAds()); }, "LBSDK.iNACS()"},
    {"showNativeAds", "sNA", "()V", Result::Void, [] { showNativeAds(); return std::string(); }, "LBSDK.sNA()"},
    {"hideNativeAds", "hNA", "()V", Result::Void, [] { hideNativeAds(); return std::string(); }, "LBSDK.hNA()"},
    {"hideAndRefreshNativeAds", "hARNA", "()V", Result::Void, [] { hideAndRefreshNativeAds(); return std::string(); }, "LBSDK.hARNA()"},
    {"hideAndRefreshNativeAdsInterval", "hARNAI", "(I)V", Result::Void, [] { hideAndRefreshNativeAdsInterval(11); return std::string(); }, "LBSDK.hARNAI(11)"},
    {"setAdLoadingViewText", "sLdVT", "(Ljava/lang/String;)V", Result::Void, [] { setAdLoadingViewText("s0"); return std::string(); }, "LBSDK.sLdVT(\"s0\")"},
    {"sendAdEventToFB", "sAETFb", "()V", Result::Void, [] { sendAdEventToFB(); return std::string(); }, "LBSDK.sAETFb()"},
    {"reportAchievement", "rtAm", "(Ljava/lang/String;)V", Result::Void, [] { reportAchievement("s0"); return std::string(); }, "LBSDK.rtAm(\"s0\")"},
    {"showAchievements", "shAm", "()V", Result::Void, [] { showAchievements(); return std::string(); }, "LBSDK.shAm()"},
    {"getGameCenterPlayerCenteredScores", "gGCPCSc", "(Ljava/lang/String;)V", Result::Void, [] { getGameCenterPlayerCenteredScores("s0"); return std::string(); }, "LBSDK.gGCPCSc(\"s0\")"},
    {"getGameCenterTopScores", "gGCTSc", "(Ljava/lang/String;)V", Result::Void, [] { getGameCenterTopScores("s0"); return std::string(); }, "LBSDK.gGCTSc(\"s0\")"},
    {"getPlayerScore", "gPySc", "(Ljava/lang/String;)V", Result::Void, [] { getPlayerScore("s0"); return std::string(); }, "LBSDK.gPySc(\"s0\")"},
    {"ifInstallSoftware", "iIlS", "(Ljava/lang/String;)I", Result::Int, [] { return show(ifInstallSoftware("s0")); }, "LBSDK.iIlS(\"s0\")"},
    {"dianZan", "LBDZn", "()V", Result::Void, [] { dianZan(); return std::string(); }, "LBSDK.LBDZn()"},
    {"irateEvent", "IRateEvent", "()V", Result::Void, [] { irateEvent(); return std::string(); }, "LBSDK.IRateEvent()"},
    {"openStore", "LBOpSo", "()V", Result::Void, [] { openStore(); return std::string(); }, "LBSDK.LBOpSo()"},
    {"openStoreApp", "LBOpSoA", "(Ljava/lang/String;)V", Result::Void, [] { openStoreApp("s0"); return std::string(); }, "LBSDK.LBOpSoA(\"s0\")"},
    {"openUrl", "LBOnU", "(Ljava/lang/String;)V", Result::Void, [] { openUrl("s0"); return std::string(); }, "LBSDK.LBOnU(\"s0\")"},
    {"requestImpressionUrl", "rqImU", "(Ljava/lang/String;)V", Result::Void, [] { requestImpressionUrl("s0"); return std::string(); }, "LBSDK.rqImU(\"s0\")"},
    {"oneLink", "LBOLk", "(Ljava/lang/String;)V", Result::Void, [] { oneLink("s0"); return std::string(); }, "LBSDK.LBOLk(\"s0\")"},
    {"shareApp", "saA", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { shareApp("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.saA(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"shareAppFacebook", "saAF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { shareAppFacebook("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.saAF(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"shareAppTwitter", "saAT", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { shareAppTwitter("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.saAT(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"shareAppInstagram", "saAI", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { shareAppInstagram("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.saAI(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"mailWithAttach", "mlWA", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { mailWithAttach("s0", "s1", "s2", "s3"); return std::string(); }, "LBSDK.mlWA(\"s0\", \"s1\", \"s2\", \"s3\")"},
    {"getEmailBody", "gElBd", "()Ljava/lang/String;", Result::String, [] { return show(getEmailBody()); }, "LBSDK.gElBd()"},
    {"copyToClipboard", "cpTCbd", "(Ljava/lang/String;)V", Result::Void, [] { copyToClipboard("s0"); return std::string(); }, "LBSDK.cpTCbd(\"s0\")"},
    {"emailTo", "sdMaU", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { emailTo("s0", "s1"); return std::string(); }, "LBSDK.sdMaU(\"s0\", \"\", \"s1\", \"\")"},
    {"isFacebookAlreadyLogin", "iFAlL", "()I", Result::Int, [] { return show(isFacebookAlreadyLogin()); }, "LBSDK.iFAlL()"},
    {"loginFacebook", "LBLgFb", "()V", Result::Void, [] { loginFacebook(); return std::string(); }, "LBSDK.LBLgFb()"},
    {"loginFacebookWithFriends", "LBLgFbWFd", "()V", Result::Void, [] { loginFacebookWithFriends(); return std::string(); }, "LBSDK.LBLgFbWFd()"},
    {"logoutFacebook", "LBLtFb", "()V", Result::Void, [] { logoutFacebook(); return std::string(); }, "LBSDK.LBLtFb()"},
    {"shareFacebook", "LBSaFb", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { shareFacebook("s0", "s1", "s2"); return std::string(); }, "LBSDK.LBSaFb(\"s0\", \"s1\", \"s2\")"},
    {"inviteFacebook", "LBIvFb", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { inviteFacebook("s0", "s1"); return std::string(); }, "LBSDK.LBIvFb(\"s0\", \"s1\")"},
    {"requestPublishPermission", "rqPshPs", "()V", Result::Void, [] { requestPublishPermission(); return std::string(); }, "LBSDK.rqPshPs()"},
    {"getFacebookFriendsImage", "gFbFdIg", "(Ljava/lang/String;)V", Result::Void, [] { getFacebookFriendsImage("s0"); return std::string(); }, "LBSDK.gFbFdIg(\"s0\")"},
    {"getFacebookUserGameFriends", "gFBUGFd", "(Ljava/lang/String;)V", Result::Void, [] { getFacebookUserGameFriends("s0"); return std::string(); }, "LBSDK.gFBUGFd(\"s0\")"},
    {"getFacebookUserID", "gFbUId", "()Ljava/lang/String;", Result::String, [] { return show(getFacebookUserID()); }, "LBSDK.gFbUId()"},
    {"getFacebookUserName", "gFbUNa", "()Ljava/lang/String;", Result::String, [] { return show(getFacebookUserName()); }, "LBSDK.gFbUNa()"},
    {"getGoogleUserID", "gGgUId", "()Ljava/lang/String;", Result::String, [] { return show(getGoogleUserID()); }, "LBSDK.gGgUId()"},
    {"getGoogleUserName", "gGgUNa", "()Ljava/lang/String;", Result::String, [] { return show(getGoogleUserName()); }, "LBSDK.gGgUNa()"},
    {"isGoogleAlreadyLogin", "iFAlL", "()I", Result::Int, [] { return show(isGoogleAlreadyLogin()); }, "LBSDK.iFAlL()"},
    {"loginGoogle", "LBLgFb", "()V", Result::Void, [] { loginGoogle(); return std::string(); }, "LBSDK.LBLgFb()"},
    {"logoutGoogle", "LBLtFb", "()V", Result::Void, [] { logoutGoogle(); return std::string(); }, "LBSDK.LBLtFb()"},
    {"tenjinEvent", "tjE", "(Ljava/lang/String;)V", Result::Void, [] { tenjinEvent("s0"); return std::string(); }, "LBSDK.tjE(\"s0\")"},
    {"tenjinEventWithValue", "tjEWV", "(Ljava/lang/String;I)V", Result::Void, [] { tenjinEventWithValue("s0", 11); return std::string(); }, "LBSDK.tjEWV(\"s0\", 11)"},
    {"firebaseEvent", "fiE", "(Ljava/lang/String;)V", Result::Void, [] { firebaseEvent("s0"); return std::string(); }, "LBSDK.fiE(\"s0\")"},
    {"firebaseEventWithValue", "fiEV", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { firebaseEventWithValue("s0", "s1"); return std::string(); }, "LBSDK.fiEV(\"s0\", \"s1\")"},
    {"firebaseSetUserProperty", "fiSUP", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { firebaseSetUserProperty("s0", "s1"); return std::string(); }, "LBSDK.fiSUP(\"s0\", \"s1\")"},
    {"TGAEvent", "TGE", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { TGAEvent("s0", "s1"); return std::string(); }, "LBSDK.TGE(\"s0\", \"s1\")"},
    {"setTGAEventPublicProperties", "setTGEPP", "(Ljava/lang/String;)V", Result::Void, [] { setTGAEventPublicProperties("s0"); return std::string(); }, "LBSDK.setTGEPP(\"s0\")"},
    {"setTGAUserProperties", "setTGUP", "(Ljava/lang/String;)V", Result::Void, [] { setTGAUserProperties("s0"); return std::string(); }, "LBSDK.setTGUP(\"s0\")"},
    {"setTGAUserPropertiesOnce", "setTGUPO", "(Ljava/lang/String;)V", Result::Void, [] { setTGAUserPropertiesOnce("s0"); return std::string(); }, "LBSDK.setTGUPO(\"s0\")"},
    {"addTGAUserProperties", "addTGUP", "(Ljava/lang/String;)V", Result::Void, [] { addTGAUserProperties("s0"); return std::string(); }, "LBSDK.addTGUP(\"s0\")"},
    {"FacebookEvent", "fE", "(Ljava/lang/String;)V", Result::Void, [] { FacebookEvent("s0"); return std::string(); }, "LBSDK.fE(\"s0\")"},
    {"addEventSentCountry", "addESC", "(Ljava/lang/String;)V", Result::Void, [] { addEventSentCountry("s0"); return std::string(); }, "LBSDK.addESC(\"s0\")"},
    {"addDayCompleteLevel", "aDClLl", "()V", Result::Void, [] { addDayCompleteLevel(); return std::string(); }, "LBSDK.aDClLl()"},
    {"addDayStartLevel", "aDStLl", "()V", Result::Void, [] { addDayStartLevel(); return std::string(); }, "LBSDK.aDStLl()"},
    {"sendLevelEventToFB", "sLlETFb", "()V", Result::Void, [] { sendLevelEventToFB(); return std::string(); }, "LBSDK.sLlETFb()"},
    {"gameLoadFinish", "gLFi", "()V", Result::Void, [] { gameLoadFinish(); return std::string(); }, "LBSDK.gLFi()"},
    {"startLevel", "nStLl", "(I)V", Result::Void, [] { startLevel(11); return std::string(); }, "LBSDK.nStLl(11)"},
    {"finishLevel", "nFhLl", "(I)V", Result::Void, [] { finishLevel(11); return std::string(); }, "LBSDK.nFhLl(11)"},
    {"setIsNewUser", "setIsNeUr", "(I)V", Result::Void, [] { setIsNewUser(11); return std::string(); }, "LBSDK.setIsNeUr(11)"},
    {"setSyncType", "setSnTe", "(I)V", Result::Void, [] { setSyncType(11); return std::string(); }, "LBSDK.setSnTe(11)"},
    {"getFireBaseCfgString", "getFiCS", "(Ljava/lang/String;)Ljava/lang/String;", Result::String, [] { return show(getFireBaseCfgString("s0")); }, "LBSDK.getFiCS(\"s0\")"},
    {"getFireBaseCfgLong", "getFiCL", "(Ljava/lang/String;)J", Result::Long, [] { return show(getFireBaseCfgLong("s0")); }, "LBSDK.getFiCL(\"s0\")"},
    {"getFirebaseRankID", "gtFiRkI", "()Ljava/lang/String;", Result::String, [] { return show(getFirebaseRankID()); }, "LBSDK.gtFiRkI()"},
    {"getFireBaseDBData", "gtFiDBD", "(Ljava/lang/String;)Ljava/lang/String;", Result::String, [] { return show(getFireBaseDBData("s0")); }, "LBSDK.gtFiDBD(\"s0\")"},
    {"submitFireBaseScore", "smFiS", "(Ljava/lang/String;I)V", Result::Void, [] { submitFireBaseScore("s0", 11); return std::string(); }, "LBSDK.smFiS(\"s0\", 11)"},
    {"getFireBaseScores", "gtFiS", "(Ljava/lang/String;)V", Result::Void, [] { getFireBaseScores("s0"); return std::string(); }, "LBSDK.gtFiS(\"s0\")"},
    {"getFireBaseScoreByFBUserID", "gtFiSBFBUI", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { getFireBaseScoreByFBUserID("s0", "s1"); return std::string(); }, "LBSDK.gtFiSBFBUI(\"s0\", \"s1\")"},
    {"getFireBaseInfoboxVersion", "gtFiIbV", "(Ljava/lang/String;)V", Result::Void, [] { getFireBaseInfoboxVersion("s0"); return std::string(); }, "LBSDK.gtFiIbV(\"s0\")"},
    {"getFireBaseInfoboxUpdate", "gtFiIbU", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { getFireBaseInfoboxUpdate("s0", "s1"); return std::string(); }, "LBSDK.gtFiIbU(\"s0\", \"s1\")"},
    {"getInfoboxVersion", "gIbVe", "()I", Result::Int, [] { return show(getInfoboxVersion()); }, "LBSDK.gIbVe()"},
    {"uploadFirebaseFile", "ulFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { uploadFirebaseFile("s0", "s1", "s2"); return std::string(); }, "LBSDK.ulFiF(\"s0\", \"s1\", \"s2\")"},
    {"forceUploadFirebaseFile", "fUlFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { forceUploadFirebaseFile("s0", "s1", "s2"); return std::string(); }, "LBSDK.fUlFiF(\"s0\", \"s1\", \"s2\")"},
    {"downloadFirebaseFile", "dlFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { downloadFirebaseFile("s0", "s1", "s2"); return std::string(); }, "LBSDK.dlFiF(\"s0\", \"s1\", \"s2\")"},
    {"forceDownloadFirebaseFile", "fDlFiF", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { forceDownloadFirebaseFile("s0", "s1", "s2"); return std::string(); }, "LBSDK.fDlFiF(\"s0\", \"s1\", \"s2\")"},
    {"getFirebaseMetaData", "gtFiMD", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { getFirebaseMetaData("s0", "s1", "s2"); return std::string(); }, "LBSDK.gtFiMD(\"s0\", \"s1\", \"s2\")"},
    {"setFirebaseReplaceDataComplete", "sFiRpDC", "()V", Result::Void, [] { setFirebaseReplaceDataComplete(); return std::string(); }, "LBSDK.sFiRpDC()"},
    {"cancelDownloadFirebaseFile", "clDlFiF", "()I", Result::Int, [] { return show(cancelDownloadFirebaseFile()); }, "LBSDK.clDlFiF()"},
    {"isNeedDownloadFirebaseFile", "iNDlFiF", "(Ljava/lang/String;Ljava/lang/String;)V", Result::Void, [] { isNeedDownloadFirebaseFile("s0", "s1"); return std::string(); }, "LBSDK.iNDlFiF(\"s0\", \"s1\")"},
    {"getFirebaseTestVaule1", "gFiTV1", "(I)Ljava/lang/String;", Result::String, [] { return show(getFirebaseTestVaule1(11)); }, "LBSDK.gFiTV1(11)"},
    {"getFirebaseTestVaule2", "gFiTV2", "(I)Ljava/lang/String;", Result::String, [] { return show(getFirebaseTestVaule2(11)); }, "LBSDK.gFiTV2(11)"},
    {"getFirebaseTestGroupID", "gFiTGId", "()Ljava/lang/String;", Result::String, [] { return show(getFirebaseTestGroupID()); }, "LBSDK.gFiTGId()"},
    {"getFirebaseTestTestID", "gFiTTId", "()Ljava/lang/String;", Result::String, [] { return show(getFirebaseTestTestID()); }, "LBSDK.gFiTTId()"},
    {"getTotalMemory", "gtTMy", "()J", Result::Long, [] { return show(getTotalMemory()); }, "LBSDK.gtTMy()"},
    {"getAvailMemory", "gtAMy", "()J", Result::Long, [] { return show(getAvailMemory()); }, "LBSDK.gtAMy()"},
    {"getNetUTCTimeSec", "getNtUTS", "()J", Result::Long, [] { return show(getNetUTCTimeSec()); }, "LBSDK.getNtUTS()"},
    {"isLangZh", "isZh", "()Z", Result::Bool, [] { return show(isLangZh()); }, "LBSDK.isZh()"},
    {"getVersion", "LBgVe", "()I", Result::Int, [] { return show(getVersion()); }, "LBSDK.LBgVe()"},
    {"getLocalLanguage", "gtLLua", "()Ljava/lang/String;", Result::String, [] { return show(getLocalLanguage()); }, "LBSDK.gtLLua()"},
    {"getAllLocalLanguage", "gtALLua", "()Ljava/lang/String;", Result::String, [] { return show(getAllLocalLanguage()); }, "LBSDK.gtALLua()"},
    {"isPad", "isPad", "()I", Result::Int, [] { return show(isPad()); }, "LBSDK.isPad()"},
    {"isNetworkConnected", "iNCn", "()I", Result::Int, [] { return show(isNetworkConnected()); }, "LBSDK.iNCn()"},
    {"isNotificationEnabled", "LBINcaE", "()I", Result::Int, [] { return show(isNotificationEnabled()); }, "LBSDK.LBINcaE()"},
    {"goToSet", "LBGTSe", "()V", Result::Void, [] { goToSet(); return std::string(); }, "LBSDK.LBGTSe()"},
    {"requestCamera", "LBRqCa", "()V", Result::Void, [] { requestCamera(); return std::string(); }, "LBSDK.LBRqCa()"},
    {"requestAlbum", "LBRqAm", "()V", Result::Void, [] { requestAlbum(); return std::string(); }, "LBSDK.LBRqAm()"},
    {"isPermissionCameraGranted", "LBIPCG", "()I", Result::Int, [] { return show(isPermissionCameraGranted()); }, "LBSDK.LBIPCG()"},
    {"isPermissionAlbumGranted", "LBIPAG", "()I", Result::Int, [] { return show(isPermissionAlbumGranted()); }, "LBSDK.LBIPAG()"},
    {"requestPermission", "LBRqP", "(Ljava/lang/String;)V", Result::Void, [] { requestPermission("s0"); return std::string(); }, "LBSDK.LBRqP(\"s0\")"},
    {"isPermissionGranted", "LBIPG", "(Ljava/lang/String;)I", Result::Int, [] { return show(isPermissionGranted("s0")); }, "LBSDK.LBIPG(\"s0\")"},
    {"vibrate", "LBVba", "(J)V", Result::Void, [] { vibrate(std::int64_t{1234567890123}); return std::string(); }, "LBSDK.LBVba(1234567890123)"},
    {"saveImageToPhotoAlbum", "sIgTPhAm", "(Ljava/lang/String;)V", Result::Void, [] { saveImageToPhotoAlbum("s0"); return std::string(); }, "LBSDK.sIgTPhAm(\"s0\")"},
    {"selectFromAlbum", "sctFAm", "()V", Result::Void, [] { selectFromAlbum(); return std::string(); }, "LBSDK.sctFAm()"},
    {"renameFile", "reF", "(Ljava/lang/String;Ljava/lang/String;)I", Result::Int, [] { return show(renameFile("s0", "s1")); }, "LBSDK.reF(\"s0\", \"s1\")"},
    {"startNotification", "LBStNca", "(IIIILjava/lang/String;Ljava/lang/String;)V", Result::Void, [] { startNotification(11, 12, 13, 14, "s0", "s1"); return std::string(); }, "LBSDK.LBStNca(11, 12, 13, 14, \"s0\", \"s1\")"},
    {"startNotificationNew", "LBStNcaN", "(IIII[Ljava/lang/String;[Ljava/lang/String;)V", Result::Void, [] { startNotificationNew(11, 12, 13, 14, kThree, 3, kOne, 1); return std::string(); }, "LBSDK.LBStNcaN(11, 12, 13, 14, [\"a1\", \"a2\", \"a3\"], [\"b1\"])"},
    {"cancelAllNotifications", "ccANca", "()V", Result::Void, [] { cancelAllNotifications(); return std::string(); }, "LBSDK.ccANca()"},
    {"cancelNotificationById", "ccNcaBI", "(I)V", Result::Void, [] { cancelNotificationById(11); return std::string(); }, "LBSDK.ccNcaBI(11)"},
};
// clang-format on

// The answer the double is given for each result kind, and what the native side returns then.
void giveAnswer(const Member& m) {
  // The double's answers are keyed by short class name and method without parentheses, for example
  // "LBSDK.iCSRVG", while the recorded lines do carry the argument list.
  const std::string name = std::string("LBSDK.") + m.java;
  switch (m.result) {
    case Result::Void:
      // Nothing to prepare, because there is no result to hand back. Such a row is proved by its
      // recorded line alone.
      break;
    case Result::Int:
      // Any value other than 0 would do, as 0 is the default for a failed call and would hide a
      // function that never reached Java. It must stay equal to the "7" in expectedAnswer.
      zltest::setIntResult(name.c_str(), 7);
      break;
    case Result::Long:
      // Needs more than 32 bits on purpose of the check: cut to 32 bits, 1234567890123 would
      // become 1912276171, so a long that passes through an int on the way back fails the
      // comparison.
      zltest::setLongResult(name.c_str(), 1234567890123LL);
      break;
    case Result::Bool:
      // True, since false is what a failed call returns.
      zltest::setBooleanResult(name.c_str(), true);
      break;
    case Result::String:
      // Not empty, since an empty string is what a failed call returns.
      zltest::setStringResult(name.c_str(), "answer");
      break;
  }
}

// The counterpart of giveAnswer, written as show would print the value. The two switches have to
// be changed together, or every row of that kind fails.
std::string expectedAnswer(Result result) {
  switch (result) {
    case Result::Void:
      return "";
    case Result::Int:
      return "7";
    case Result::Long:
      return "1234567890123";
    case Result::Bool:
      return "true";
    case Result::String:
      return "answer";
  }
  // The switch returns for each enumerator, so only a value outside the enum gets here. Without
  // this line such a value would run off the end of a non-void function, which is undefined
  // behaviour.
  return "";
}

// What a row yields when the Java call does not take place or throws: zero, false or an empty
// string. For Void and String the text is the same, so the tests using it also check the record of
// calls or the pending exception.
std::string defaultResult(Result result) {
  switch (result) {
    case Result::Void:
      return "";
    // Both number kinds share one case because show prints an int zero and a 64-bit zero alike.
    case Result::Int:
    case Result::Long:
      return "0";
    case Result::Bool:
      return "false";
    case Result::String:
      return "";
  }
  // Reached only by a value that is not an enumerator, as in expectedAnswer.
  return "";
}

// Fixture that gives each test a class loader for finding the doubles and a fresh list of the
// lines logged while it runs. GoogleTest builds a new object for each test, so m_log starts empty
// every time.
class BridgeCalls : public zltest::JvmTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, as the following line already works with the harness.
    // TearDown goes in the reverse order and ends with the base.
    JvmTest::SetUp();
    // Repeated for each test, which lets one of them clear the class loader without spoiling the
    // tests that run after it.
    zltest::handOverClassLoader();
    // Some tests provoke failures on purpose; their messages are wanted in m_log and not on the
    // console. TearDown switches the console output on again.
    engine::setLogToStderr(false);
    // The sink holds a pointer to this fixture object, so it must not stay installed longer than
    // the object lives. TearDown removes it.
    engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& text) {
      // Bridge functions are also called from worker threads in this suite, so a message may
      // arrive on a thread other than the one reading the list.
      std::lock_guard<std::mutex> lock(m_mutex);
      // Tag and text are joined into one entry, so one logged message is one element and the
      // list's size can be used as a count of messages.
      m_log.push_back(tag + ": " + text);
    });
  }
  void TearDown() override {
    // Has to happen before the fixture is destroyed: a message logged later would otherwise lock a
    // mutex and fill a vector that no longer exist.
    engine::setLogSink({});
    engine::setLogToStderr(true);
    JvmTest::TearDown();
  }
  // Returns a copy made under the lock, so the caller can index and search it without holding the
  // mutex while further messages come in.
  std::vector<std::string> logLines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
  }

 private:
  // Guards m_log. Both the sink and logLines take it, and new code touching the list has to do the
  // same.
  std::mutex m_mutex;
  // Messages in the order they arrived, which the exception test relies on when it picks one out
  // by index.
  std::vector<std::string> m_log;
};

// Runs the whole table in the normal case. For isCanShowInterstitialGroupInterval the double is
// told to answer 7, the native call passes 11, the result has to be "7" and the record has to be
// exactly LBSDK.iCSIGI(11).
TEST_F(BridgeCalls, EveryMemberCallsItsJavaMethodWithItsArgumentsAndReturnsItsResult) {
  JNIEnv* env = zltest::mainEnv();
  // The class is looked up through the harness and not through the bridge, so the signature check
  // below stands on its own and does not depend on the code being tested.
  jclass lbsdk = zltest::doubleClass("com.vtkd.sdk.base.LBSDK");
  for (const Member& m : kMembers) {
    // Adds the function's name to any failure in this pass of the loop and is dropped again at the
    // end of the pass.
    SCOPED_TRACE(m.native);
    // The double declares exactly this method and signature.
    EXPECT_NE(env->GetStaticMethodID(lbsdk, m.java, m.signature), nullptr);
    // A failed GetStaticMethodID returns null and also leaves an exception pending. Few JNI
    // functions may be called in that state, so it is cleared to let the loop go on and report the
    // remaining rows too.
    if (env->ExceptionCheck()) env->ExceptionClear();

    // Comes before the call, because the double needs its answer ready by the time the native
    // function reaches it.
    giveAnswer(m);
    EXPECT_EQ(m.call(), expectedAnswer(m.result));
    // One element means exactly one Java call, so a function calling Java twice fails as well.
    // This works row after row because takeCalls empties the record each time it is read.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{m.recorded});
    // A pending exception would be carried into the next row's JNI calls and make a wrong row look
    // guilty.
    EXPECT_FALSE(env->ExceptionCheck());
  }
}

// The Google and Facebook login functions lead to the same three Java methods. The calls are made
// in pairs, so each Java name has to appear twice in a row; if one alias were pointed elsewhere,
// its pair would no longer match.
TEST_F(BridgeCalls, AliasesReachTheSameJavaMethod) {
  isGoogleAlreadyLogin();
  isFacebookAlreadyLogin();
  loginGoogle();
  loginFacebook();
  logoutGoogle();
  logoutFacebook();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"LBSDK.iFAlL()", "LBSDK.iFAlL()", "LBSDK.LBLgFb()",
                                                   "LBSDK.LBLgFb()", "LBSDK.LBLtFb()", "LBSDK.LBLtFb()"}));
}

// These two functions go to a different Java class from the table's rows, so they have no row
// there and are checked by hand.
TEST_F(BridgeCalls, ThePrivacyWebCallsReachTheirJavaMethods) {
  // The macro has to expand to a string literal: the expected line below is put together by the
  // compiler joining adjacent literals, which would not work with a variable.
  openPrivacyWeb("#", "0", "#", ZL_SDK_PRIVACY_POLICY_URL);
  closeHtml();
  EXPECT_EQ(takeCalls(),
            (std::vector<std::string>{
                "WebViewToolsWrapper.openPrivacyWeb(\"#\", \"0\", \"#\", \"" ZL_SDK_PRIVACY_POLICY_URL "\")",
                "WebViewToolsWrapper.closeHtml()",
            }));
}

// Once the SDK has handed over its environment, a web address the game opens goes to the host
// activity, and the activity's answer is the call's result.
TEST_F(BridgeCalls, OpenUrlGoesToTheHostActivity) {
  // An ASSERT, because the checks below say nothing about the host activity if no opener is
  // installed. It ends the test here.
  ASSERT_TRUE(engine::Application::hasUrlOpener());
  // No answer has been set for Activity.openURL yet, so this expects the double to answer true by
  // itself.
  EXPECT_TRUE(engine::Application::openUrl("https://example.org/terms"));
  // Changing the answer between the two calls shows that the result really comes from the
  // activity: a function returning a constant could pass one of the two checks but not both.
  zltest::setBooleanResult("Activity.openURL", false);
  EXPECT_FALSE(engine::Application::openUrl("https://example.org/privacy"));
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"Activity.openURL(\"https://example.org/terms\")",
                                                   "Activity.openURL(\"https://example.org/privacy\")"}));
  // The opener is held behind static functions of Application and not by the fixture, so it is not
  // tied to the life of this test object and is taken away by hand.
  engine::Application::setUrlOpener(nullptr);
}

// Checks how a C array and its count become a Java array, including the smallest sizes and an
// empty element.
TEST_F(BridgeCalls, StringArraysOfZeroOneAndThreeElements) {
  const char* const one[] = {"4f2a9c61d03b8e75"};
  const char* const three[] = {"x", "", "z"};
  // A null pointer is accepted together with a count of 0 and arrives as an empty Java array, not
  // as a Java null.
  initRewardVideoGroup(nullptr, 0);
  // The count decides and not the pointer: the array has an element, but with a count of 0 it must
  // not be passed on.
  initRewardVideoGroup(one, 0);
  initRewardVideoGroup(one, 1);
  // The empty middle element keeps its place, so the Java array still has three entries and "z"
  // stays third.
  initRewardVideoGroup(three, 3);
  // For the banner functions the count also travels as a separate int after the array, which is
  // why 3 is recorded ahead of 1 and 2.
  initBanner(three, 3, 1, 2);
  initBannerNav(one, 1, 5, 6);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                             "LBSDK.iRVG([])",
                             "LBSDK.iRVG([])",
                             "LBSDK.iRVG([\"4f2a9c61d03b8e75\"])",
                             "LBSDK.iRVG([\"x\", \"\", \"z\"])",
                             "LBSDK.iB([\"x\", \"\", \"z\"], 3, 1, 2)",
                             "LBSDK.iBNav([\"4f2a9c61d03b8e75\"], 1, 5, 6)",
                         }));
}

// Covers null both as a direct argument and inside an array. In either place Java gets an empty
// string, so the Java side does not have to handle null from these calls.
TEST_F(BridgeCalls, NullTextsArriveAsEmptyStrings) {
  sendMailUrl(nullptr, nullptr, "subject", nullptr);
  // The null element is turned into an empty string and not skipped: the array arrives with two
  // entries, matching the count of 2.
  const char* const withNull[] = {"a", nullptr};
  initInterstitial(withNull, 2);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"LBSDK.sdMaU(\"\", \"\", \"subject\", \"\")",
                                                   "LBSDK.iIWA([\"a\", \"\"])"}));
}

// Runs the table with the doubles out of reach. No answers are set, and the empty record at the
// end shows that the defaults came from the native side and not from a double.
TEST_F(BridgeCalls, WithTheClassAbsentEveryMemberGivesItsDefaultAndLeavesNoException) {
  JNIEnv* env = zltest::mainEnv();
  // Without the application's class loader the doubles cannot be found, as on a device
  // without the SDK.
  engine::JniHelper::clearClassLoader(env);
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.native);
    // For example getTotalMemory has to yield "0", isLangZh "false" and getVersionName an empty
    // string.
    EXPECT_EQ(m.call(), defaultResult(m.result));
    // A failed class lookup in JNI raises a Java exception. The bridge must have cleared it before
    // returning, as its callers are ordinary C++ code that does not look for one.
    EXPECT_FALSE(env->ExceptionCheck());
  }
  // The privacy web functions return nothing to compare, so for them only the exception state and
  // the record of calls are checked.
  openPrivacyWeb("#", "1", "#", "https://example.invalid/");
  closeHtml();
  EXPECT_FALSE(env->ExceptionCheck());
  // Covers the whole test at once: the record was not read in the loop, so a single call that got
  // through from any row would show up here.
  EXPECT_TRUE(takeCalls().empty());
}

// One step worse than a missing class: with no JavaVM there is no environment to get, so the
// functions must give their default before making any JNI call.
TEST_F(BridgeCalls, WithoutAJavaVMEveryMemberGivesItsDefault) {
  // Kept so it can be put back. The pointer is shared by everything that goes through JniHelper,
  // including the tests that follow.
  JavaVM* vm = engine::JniHelper::getJavaVM();
  engine::JniHelper::setJavaVM(nullptr);
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.native);
    // EXPECT and not ASSERT: an ASSERT would leave the function on the first failure and skip the
    // line that puts the JavaVM back.
    EXPECT_EQ(m.call(), defaultResult(m.result));
  }
  // Restored before the harness is asked for its record, so that nothing after the loop runs
  // without a JavaVM.
  engine::JniHelper::setJavaVM(vm);
  EXPECT_TRUE(takeCalls().empty());
}

// One case of the exception test: a Java method made to throw, the native call that reaches it,
// and the text expected in place of a result.
struct Throwing {
  // Class and method without an argument list, as throwFrom takes it. This differs from the field
  // of the same name in Member, which holds the full recorded line.
  const char* recorded;
  std::string (*call)();
  // Compared with a std::string, so the characters are compared and not the pointers.
  const char* defaultValue;
};

// Takes one function of each result kind, plus one with an array argument, and makes its Java
// method throw. Each must return its default, leave nothing pending and log one message.
TEST_F(BridgeCalls, AJavaExceptionIsClearedAndLoggedAndTheDefaultIsReturned) {
  // The order matters: the log is indexed by position further down, and entry 1 has to belong to
  // iCSRVG.
  const Throwing cases[] = {
      {"LBSDK.shRVG",
       [] {
         showRewardVideoGroup();
         return std::string();
       },
       ""},
      {"LBSDK.iCSRVG", [] { return show(isCanShowRewardVideoGroup()); }, "0"},
      {"LBSDK.getFiCL", [] { return show(getFireBaseCfgLong("key")); }, "0"},
      {"LBSDK.isZh", [] { return show(isLangZh()); }, "false"},
      {"LBSDK.LBgVeN", [] { return show(getVersionName()); }, ""},
      {"LBSDK.iRVG",
       [] {
         // Here the throw comes after a Java array has been built for the call, a path the other
         // cases do not take.
         initRewardVideoGroup(kThree, 3);
         return std::string();
       },
       ""},
  };
  JNIEnv* env = zltest::mainEnv();
  // The four answers 5, 9, true and "1.0" all differ from the defaults, so a returned 0, false or
  // empty string cannot be the double's own answer.
  zltest::setIntResult("LBSDK.iCSRVG", 5);
  zltest::setLongResult("LBSDK.getFiCL", 9);
  zltest::setBooleanResult("LBSDK.isZh", true);
  zltest::setStringResult("LBSDK.LBgVeN", "1.0");
  // All methods are set to throw before the first call, so each case also runs right after another
  // one has failed on the same thread.
  for (const Throwing& c : cases) zltest::throwFrom(c.recorded);
  for (const Throwing& c : cases) {
    SCOPED_TRACE(c.recorded);
    EXPECT_EQ(c.call(), c.defaultValue);
    // Checked inside the loop, since a leftover exception would affect the next case and blur
    // which call left it.
    EXPECT_FALSE(env->ExceptionCheck());
  }
  const std::vector<std::string> log = logLines();
  // Six failing calls must give six messages, neither more nor fewer. It is an ASSERT because the
  // next lines read log[1], which would be out of range if nothing had been logged.
  ASSERT_EQ(log.size(), std::size(cases));
  // The message has to name the class, in JNI's slash form, and the method, so that a log line
  // alone tells which call failed.
  EXPECT_NE(log[1].find("com/vtkd/sdk/base/LBSDK.iCSRVG"), std::string::npos) << log[1];
  // The exception's own type and text must be in the message too, as the exception is cleared and
  // cannot be asked for them afterwards.
  EXPECT_NE(log[1].find("IllegalStateException: double LBSDK.iCSRVG failed"), std::string::npos) << log[1];
  // The next call on the thread is legal and works.
  takeCalls();
  // No answer is set here, and 0 is also the default of a failed call, so this line alone proves
  // little. The record checked next shows that the call really reached Java.
  EXPECT_EQ(isIphoneX(), 0);
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"LBSDK.iIneX()"});
}

// JNI's own UTF functions use a modified UTF-8 in which a character above U+FFFF is written as two
// three-byte surrogates, not as the usual four bytes. Such characters therefore need their own
// check in both directions.
TEST_F(BridgeCalls, TextOutsideTheBasicMultilingualPlaneSurvivesBothWays) {
  // U+1F600 in real UTF-8; Java must see the surrogate pair D83D DE00.
  sendMailUrl("a\xF0\x9F\x98\x80@x", "", "caf\xC3\xA9 \xE4\xB8\xAD", "");
  // The double writes non-ASCII units as escapes, so the expected text holds real backslashes.
  // Worked out for the first character: 1F600 minus 10000 is F600; its upper ten bits are 3D,
  // giving D83D, and its lower ten bits are 200, giving DE00. The bytes C3 A9 decode to 00E9 and
  // E4 B8 AD to 4E2D.
  EXPECT_EQ(takeCalls(), std::vector<std::string>{
                             "LBSDK.sdMaU(\"a\\uD83D\\uDE00@x\", \"\", \"caf\\u00E9 \\u4E2D\", \"\")"});
  zltest::setStringResultUnits("LBSDK.LBgVeN", u"2.0-\xD83D\xDE00-\x00E9");
  // The way back has to join the two surrogates into one four-byte sequence. Converting each unit
  // separately would give six bytes and fail here.
  EXPECT_EQ(getVersionName(), "2.0-\xF0\x9F\x98\x80-\xC3\xA9");
  zltest::setStringResult("LBSDK.LBgVeN", nullptr);
  // A null answer becomes an empty std::string, the same value as after a failed call.
  EXPECT_EQ(getVersionName(), "");
}

// On a native thread no Java method returns to the JVM and frees the local references, so they
// stay until they are deleted or the thread is detached. The bridge has to delete its own, or a
// long-lived thread would fill up its reference table.
TEST_F(BridgeCalls, LocalReferencesDoNotGrowOverAHundredThousandCallsOnOneAttachedThread) {
  // The thread is a native one, attached by the bridge on its first call and finding the
  // classes through the application's class loader. Its live local references are counted
  // exactly (the JVM's own list of them) before, during and after the calls.
  zltest::setRecording(false);
  zltest::setStringResult("LBSDK.LBgVeN", "1.2.3");
  zltest::setIntResult("LBSDK.iCSRVG", 1);
  // Plain variables are enough although the worker writes them: this thread reads them only after
  // join, which orders the writes before the reads.
  int wrong = 0;
  // Stays at -1 if the worker never stores a count, which is what the check for zero or more looks
  // for.
  int before = -1;
  std::vector<int> counts;
  std::thread worker([&] {
    // Fetched on the worker itself, since a JNIEnv belongs to one thread and cannot be handed over
    // from the main one.
    JNIEnv* env = engine::JniHelper::getEnv();
    // The baseline is taken once the environment exists and before the first bridge call, so
    // references held from attaching are not mistaken for a leak.
    before = zltest::liveLocalReferences(env);
    for (int i = 1; i <= 25000; ++i) {
      // The four calls in each round cover text arguments, an array argument, a text result and a
      // number result. With 25000 rounds that makes 100000 calls.
      sendMailUrl("feedback@zephyrline.example", "", "subject \xF0\x9F\x98\x80", "");
      initRewardVideoGroup(kThree, 3);
      // Mismatches are counted and checked once at the end, so a constant failure gives one report
      // and not tens of thousands.
      if (getVersionName() != "1.2.3") ++wrong;
      if (isCanShowRewardVideoGroup() != 1) ++wrong;
      // Sampled at rounds 5000, 10000, 15000, 20000 and 25000, which gives five counts. A leak of
      // one reference per round would already raise the first of them by 5000.
      if (i % 5000 == 0) counts.push_back(zltest::liveLocalReferences(env));
    }
  });
  // Must come before any of the shared variables is read, and before they go out of scope, as the
  // lambda refers to them directly.
  worker.join();
  // Recording was off so that the loop would not pile up 100000 lines. It is a setting of the
  // harness and not of this test, so it is switched back on here.
  zltest::setRecording(true);
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(before, 0);
  // Asks for both the number of samples and their value: five entries, all equal to the baseline.
  // Even a single extra reference fails.
  EXPECT_EQ(counts, std::vector<int>(5, before));
}

TEST_F(BridgeCalls, TheLocalReferenceCountSeesALeak) {
  // The measure the test above relies on: three references left behind count as three.
  int before = -1;
  // Both counts are written on the worker thread and read here after join, as in the test above.
  int after = -1;
  std::thread leaker([&] {
    JNIEnv* env = engine::JniHelper::getEnv();
    before = zltest::liveLocalReferences(env);
    // The returned references are dropped without DeleteLocalRef, so they stay live in the
    // thread's local table. Three fit easily in the sixteen local references that JNI guarantees.
    for (int i = 0; i < 3; ++i) env->NewStringUTF("left behind");
    // Counted on the same thread and before it ends, because local references belong to their
    // thread and go away when it is detached.
    after = zltest::liveLocalReferences(env);
  });
  leaker.join();
  // Asks for exactly three more and not merely for growth: the test above compares for equality,
  // so the measure has to be right to the single reference.
  EXPECT_EQ(after, before + 3);
}

}  // namespace
