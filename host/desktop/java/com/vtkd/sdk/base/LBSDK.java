package com.vtkd.sdk.base;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * The desktop stand-in for the platform SDK's entry class. It copies asset files, plays a
 * pretend rewarded video and reports its outcome from its own thread, answers the tall-screen
 * and GDPR-region questions from the host's options (see DesktopSdk), gives a version name,
 * and logs every page, mail, score and privacy call, one line each. Every other method does
 * nothing and gives its default (0, false or "").
 */
public final class LBSDK {
  private LBSDK() {}

  private static String q(String text) {
    return DesktopSdk.quote(text);
  }

  private static String list(String[] items) {
    StringBuilder out = new StringBuilder("[");
    for (int i = 0; items != null && i < items.length; ++i) {
      if (i > 0) out.append(", ");
      out.append(q(items[i]));
    }
    return out.append(']').toString();
  }

  private static void copyAsset(String assetPath, String destinationPath) {
    Path source = Paths.get(System.getProperty("zephyrline.assets", "."), assetPath);
    Path destination = Paths.get(destinationPath);
    try {
      Path parent = destination.toAbsolutePath().getParent();
      if (parent != null) Files.createDirectories(parent);
      Files.copy(source, destination, StandardCopyOption.REPLACE_EXISTING);
      DesktopSdk.log("copy " + q(assetPath) + " " + q(destinationPath));
    } catch (IOException e) {
      DesktopSdk.log("copy failed " + q(assetPath) + " " + q(destinationPath) + ": " + e);
    }
  }

  private static void showRewardedVideo() {
    final String outcome = DesktopSdk.video();
    DesktopSdk.log("video show " + outcome);
    if (outcome.equals("none") || outcome.equals("never")) return;
    Thread player = new Thread(() -> {
      DesktopSdk.sleep(DesktopSdk.videoMillis());
      DesktopSdk.log("video " + outcome);
      if (outcome.equals("finish")) {
        CallBackInterfaceForKestro.nativeFinishReward("desktop");
      } else {
        CallBackInterfaceForKestro.nativeNotFinishReward("desktop");
      }
    }, "sdk-video");
    player.setDaemon(true);
    player.start();
  }

  public static void iRVG(String[] a0) {
    DesktopSdk.log("video init " + list(a0));
  }

  public static int iCSRVG() {
    return DesktopSdk.video().equals("none") ? 0 : 1;
  }

  public static void shRVG() {
    showRewardedVideo();
  }

  public static void itLlV(String a0, int a1, int a2) {}

  public static int iScLV() {
    return 0;
  }

  public static void swLV() {}

  public static void sbScTC(int a0, String a1) {
    DesktopSdk.log("score " + a0 + " " + q(a1));
  }

  public static void sdMaU(String a0, String a1, String a2, String a3) {
    DesktopSdk.log("mail " + q(a0) + " " + q(a1) + " " + q(a2) + " " + q(a3));
  }

  public static String LBgVeN() {
    return System.getProperty("zephyrline.versionName", "1.0.0");
  }

  public static void LBFB(String a0, String a1) {
    DesktopSdk.log("page facebook " + q(a0) + " " + q(a1));
  }

  public static void LBTt(String a0) {
    DesktopSdk.log("page twitter " + q(a0));
  }

  public static void LBIg(String a0) {
    DesktopSdk.log("page instagram " + q(a0));
  }

  public static int iIneX() {
    return DesktopSdk.flag("zephyrline.tall") ? 1 : 0;
  }

  public static int isGDPRRegion() {
    return DesktopSdk.flag("zephyrline.gdprRegion") ? 1 : 0;
  }

  public static void sGRRlt(int a0) {
    DesktopSdk.log("privacy gdpr-result " + a0);
  }

  public static void cFFATSDC(String a0, String a1) {
    copyAsset(a0, a1);
  }

  public static void crAlDt() {
    DesktopSdk.log("data cleared");
  }

  public static void shLb(String a0) {
    DesktopSdk.log("page leaderboard " + q(a0));
  }

  public static void shGC() {}

  public static void gcahLP() {}

  public static void sRaAp(String a0, String a1) {
    DesktopSdk.log("page rating " + q(a0) + " " + q(a1));
  }

  public static void saAAU(String a0, String a1, String a2, String a3) {}

  public static void LBRqES() {}

  public static void shB() {}

  public static void hdB() {}

  public static void rvB() {}

  public static void iBNav(String[] a0, int a1, int a2, int a3) {}

  public static void iIG(String[] a0) {}

  public static int iCSIG() {
    return 0;
  }

  public static int iCSIGI(int a0) {
    return 0;
  }

  public static String shIG() {
    return "";
  }

  public static String shIGI(int a0) {
    return "";
  }

  public static void iAzn(String a0, String a1, String a2) {}

  public static void iB(String[] a0, int a1, int a2, int a3) {}

  public static int iSFB() {
    return 0;
  }

  public static int gBHPx() {
    return 0;
  }

  public static int gBHPxHP() {
    return 0;
  }

  public static void iIWA(String[] a0) {}

  public static int iCSIWA() {
    return 0;
  }

  public static int iCSIWAI(int a0) {
    return 0;
  }

  public static String shIWA() {
    return "";
  }

  public static String shIWAI(int a0) {
    return "";
  }

  public static void iRVWA(String[] a0) {}

  public static int isRVHP() {
    return 0;
  }

  public static int iCSRVWA() {
    return 0;
  }

  public static void shRVWA() {}

  public static void iNA(String a0, int a1, int a2, float a3) {}

  public static int iNACS() {
    return 0;
  }

  public static void sNA() {}

  public static void hNA() {}

  public static void hARNA() {}

  public static void hARNAI(int a0) {}

  public static void sLdVT(String a0) {}

  public static void sAETFb() {}

  public static void rtAm(String a0) {}

  public static void shAm() {}

  public static void gGCPCSc(String a0) {}

  public static void gGCTSc(String a0) {}

  public static void gPySc(String a0) {}

  public static int iIlS(String a0) {
    return 0;
  }

  public static void LBDZn() {}

  public static void IRateEvent() {}

  public static void LBOpSo() {
    DesktopSdk.log("page store");
  }

  public static void LBOpSoA(String a0) {
    DesktopSdk.log("page store " + q(a0));
  }

  public static void LBOnU(String a0) {
    DesktopSdk.log("page url " + q(a0));
  }

  public static void rqImU(String a0) {}

  public static void LBOLk(String a0) {}

  public static void saA(String a0, String a1, String a2, String a3) {}

  public static void saAF(String a0, String a1, String a2, String a3) {}

  public static void saAT(String a0, String a1, String a2, String a3) {}

  public static void saAI(String a0, String a1, String a2, String a3) {}

  public static void mlWA(String a0, String a1, String a2, String a3) {}

  public static String gElBd() {
    return "";
  }

  public static void cpTCbd(String a0) {}

  public static int iFAlL() {
    return 0;
  }

  public static void LBLgFb() {}

  public static void LBLgFbWFd() {}

  public static void LBLtFb() {}

  public static void LBSaFb(String a0, String a1, String a2) {}

  public static void LBIvFb(String a0, String a1) {}

  public static void rqPshPs() {}

  public static void gFbFdIg(String a0) {}

  public static void gFBUGFd(String a0) {}

  public static String gFbUId() {
    return "";
  }

  public static String gFbUNa() {
    return "";
  }

  public static String gGgUId() {
    return "";
  }

  public static String gGgUNa() {
    return "";
  }

  public static void tjE(String a0) {}

  public static void tjEWV(String a0, int a1) {}

  public static void fiE(String a0) {}

  public static void fiEV(String a0, String a1) {}

  public static void fiSUP(String a0, String a1) {}

  public static void TGE(String a0, String a1) {}

  public static void setTGEPP(String a0) {}

  public static void setTGUP(String a0) {}

  public static void setTGUPO(String a0) {}

  public static void addTGUP(String a0) {}

  public static void fE(String a0) {}

  public static void addESC(String a0) {}

  public static void aDClLl() {}

  public static void aDStLl() {}

  public static void sLlETFb() {}

  public static void gLFi() {}

  public static void nStLl(int a0) {}

  public static void nFhLl(int a0) {}

  public static void setIsNeUr(int a0) {}

  public static void setSnTe(int a0) {}

  public static String getFiCS(String a0) {
    return "";
  }

  public static long getFiCL(String a0) {
    return 0L;
  }

  public static String gtFiRkI() {
    return "";
  }

  public static String gtFiDBD(String a0) {
    return "";
  }

  public static void smFiS(String a0, int a1) {}

  public static void gtFiS(String a0) {}

  public static void gtFiSBFBUI(String a0, String a1) {}

  public static void gtFiIbV(String a0) {}

  public static void gtFiIbU(String a0, String a1) {}

  public static int gIbVe() {
    return 0;
  }

  public static void ulFiF(String a0, String a1, String a2) {}

  public static void fUlFiF(String a0, String a1, String a2) {}

  public static void dlFiF(String a0, String a1, String a2) {}

  public static void fDlFiF(String a0, String a1, String a2) {}

  public static void gtFiMD(String a0, String a1, String a2) {}

  public static void sFiRpDC() {}

  public static int clDlFiF() {
    return 0;
  }

  public static void iNDlFiF(String a0, String a1) {}

  public static String gFiTV1(int a0) {
    return "";
  }

  public static String gFiTV2(int a0) {
    return "";
  }

  public static String gFiTGId() {
    return "";
  }

  public static String gFiTTId() {
    return "";
  }

  public static long gtTMy() {
    return 0L;
  }

  public static long gtAMy() {
    return 0L;
  }

  public static long getNtUTS() {
    return 0L;
  }

  public static boolean isZh() {
    return false;
  }

  public static int LBgVe() {
    return 0;
  }

  public static String gtLLua() {
    return "";
  }

  public static String gtALLua() {
    return "";
  }

  public static int isPad() {
    return 0;
  }

  public static int iNCn() {
    return 0;
  }

  public static int LBINcaE() {
    return 0;
  }

  public static void LBGTSe() {}

  public static void LBRqCa() {}

  public static void LBRqAm() {}

  public static int LBIPCG() {
    return 0;
  }

  public static int LBIPAG() {
    return 0;
  }

  public static void LBRqP(String a0) {}

  public static int LBIPG(String a0) {
    return 0;
  }

  public static void LBVba(long a0) {}

  public static void sIgTPhAm(String a0) {}

  public static void sctFAm() {}

  public static int reF(String a0, String a1) {
    return 0;
  }

  public static void LBStNca(int a0, int a1, int a2, int a3, String a4, String a5) {}

  public static void LBStNcaN(int a0, int a1, int a2, int a3, String[] a4, String[] a5) {}

  public static void ccANca() {}

  public static void ccNcaBI(int a0) {}
}
