package com.vtkd.sdk.base;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;

/**
 * The desktop stand-in for the platform SDK's entry class. It copies asset files, plays a
 * pretend rewarded video and reports its outcome from its own thread, answers the tall-screen
 * and GDPR-region questions from the host's options (see DesktopSdk), gives a version name,
 * and logs every page, mail, score and privacy call, one line each. Every other method does
 * nothing and gives its default (0, false or "").
 *
 * <p>While SdkCalls has a listener, every method hands its call to it and answers with what it
 * gives instead (the bridge's tests record and answer the calls this way).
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

  /** The largest asset the copy takes, in bytes (the game's package is about 1.3 MB). */
  static final long COPY_LIMIT = 64L * 1024 * 1024;

  /**
   * Copies the asset to the destination as the platform does at launch. Only a regular file of at
   * most COPY_LIMIT bytes is copied (a FIFO or a device there is refused before it is opened, so
   * nothing waits on it); the copy is written to a new file of its own beside the destination
   * (created exclusively, so a link planted there is never followed) and moved over the
   * destination only when all of it is on disk, so a copy that fails leaves the one before.
   */
  private static void copyAsset(String assetPath, String destinationPath) {
    Path source = Paths.get(System.getProperty("zephyrline.assets", "."), assetPath);
    Path destination = Paths.get(destinationPath);
    Path partial = null;
    try {
      BasicFileAttributes sourceFile = Files.readAttributes(source, BasicFileAttributes.class);
      if (!sourceFile.isRegularFile()) throw new IOException(source + " is not a file");
      if (sourceFile.size() > COPY_LIMIT) throw new IOException(source + " is larger than " + COPY_LIMIT + " bytes");
      Path parent = destination.toAbsolutePath().getParent();
      if (parent != null) Files.createDirectories(parent);
      partial = Files.createTempFile(parent, destination.getFileName() + ".part-", "");
      long copied = 0;
      try (InputStream in = Files.newInputStream(source);
          FileChannel out = FileChannel.open(partial, StandardOpenOption.WRITE)) {
        byte[] buffer = new byte[1 << 16];
        for (int got; (got = in.read(buffer)) > 0; ) {
          copied += got;
          if (copied > sourceFile.size()) throw new IOException(source + " grew while it was copied");
          ByteBuffer chunk = ByteBuffer.wrap(buffer, 0, got);
          while (chunk.hasRemaining()) out.write(chunk);
        }
        if (copied != sourceFile.size()) throw new IOException(source + " shrank while it was copied");
        out.force(true);
      }
      Files.move(partial, destination, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
      DesktopSdk.log("copy " + q(assetPath) + " " + q(destinationPath));
    } catch (IOException | SecurityException e) {
      if (partial != null) {
        try {
          Files.deleteIfExists(partial);
        } catch (IOException ignored) {
          // the line below says the copy failed
        }
      }
      DesktopSdk.log("copy failed " + q(assetPath) + " " + q(destinationPath) + ": " + e);
    }
  }

  private static void showRewardedVideo() {
    final String outcome = DesktopSdk.video();
    DesktopSdk.log("video show " + outcome);
    if (outcome.equals("none") || outcome.equals("never")) return;
    final long millis = DesktopSdk.videoMillis();
    Thread player = new Thread(() -> {
      DesktopSdk.sleep(millis);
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
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.iRVG", (Object) a0);
      return;
    }

    DesktopSdk.log("video init " + list(a0));
  }

  public static int iCSRVG() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iCSRVG"));

    return DesktopSdk.video().equals("none") ? 0 : 1;
  }

  public static void shRVG() {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.shRVG");
      return;
    }

    showRewardedVideo();
  }

  public static void itLlV(String a0, int a1, int a2) {
    SdkCalls.call("LBSDK.itLlV", a0, a1, a2);
  }

  public static int iScLV() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iScLV"));

    return 0;
  }

  public static void swLV() {
    SdkCalls.call("LBSDK.swLV");
  }

  public static void sbScTC(int a0, String a1) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.sbScTC", a0, a1);
      return;
    }

    DesktopSdk.log("score " + a0 + " " + q(a1));
  }

  public static void sdMaU(String a0, String a1, String a2, String a3) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.sdMaU", a0, a1, a2, a3);
      return;
    }

    DesktopSdk.log("mail " + q(a0) + " " + q(a1) + " " + q(a2) + " " + q(a3));
    if (DesktopSdk.inWindow()) DesktopSdk.openAddress(DesktopSdk.mailto(a0, a2, a3));
  }

  public static String LBgVeN() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.LBgVeN"));

    return System.getProperty("zephyrline.versionName", "1.0.0");
  }

  public static void LBFB(String a0, String a1) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.LBFB", a0, a1);
      return;
    }

    DesktopSdk.log("page facebook " + q(a0) + " " + q(a1));
    if (DesktopSdk.inWindow()) DesktopSdk.openAddress(DesktopSdk.page("https://www.facebook.com/", a0));
  }

  public static void LBTt(String a0) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.LBTt", a0);
      return;
    }

    DesktopSdk.log("page twitter " + q(a0));
    if (DesktopSdk.inWindow()) DesktopSdk.openAddress(DesktopSdk.page("https://twitter.com/", a0));
  }

  public static void LBIg(String a0) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.LBIg", a0);
      return;
    }

    DesktopSdk.log("page instagram " + q(a0));
    if (DesktopSdk.inWindow()) DesktopSdk.openAddress(DesktopSdk.page("https://www.instagram.com/", a0));
  }

  public static int iIneX() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iIneX"));

    return DesktopSdk.flag("zephyrline.tall") ? 1 : 0;
  }

  public static int isGDPRRegion() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.isGDPRRegion"));

    return DesktopSdk.flag("zephyrline.gdprRegion") ? 1 : 0;
  }

  public static void sGRRlt(int a0) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.sGRRlt", a0);
      return;
    }

    DesktopSdk.log("privacy gdpr-result " + a0);
  }

  public static void cFFATSDC(String a0, String a1) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.cFFATSDC", a0, a1);
      return;
    }

    copyAsset(a0, a1);
  }

  public static void crAlDt() {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.crAlDt");
      return;
    }

    DesktopSdk.log("data cleared");
  }

  public static void shLb(String a0) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.shLb", a0);
      return;
    }

    DesktopSdk.log("page leaderboard " + q(a0));
  }

  public static void shGC() {
    SdkCalls.call("LBSDK.shGC");
  }

  public static void gcahLP() {
    SdkCalls.call("LBSDK.gcahLP");
  }

  public static void sRaAp(String a0, String a1) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.sRaAp", a0, a1);
      return;
    }

    DesktopSdk.log("page rating " + q(a0) + " " + q(a1));
  }

  public static void saAAU(String a0, String a1, String a2, String a3) {
    SdkCalls.call("LBSDK.saAAU", a0, a1, a2, a3);
  }

  public static void LBRqES() {
    SdkCalls.call("LBSDK.LBRqES");
  }

  public static void shB() {
    SdkCalls.call("LBSDK.shB");
  }

  public static void hdB() {
    SdkCalls.call("LBSDK.hdB");
  }

  public static void rvB() {
    SdkCalls.call("LBSDK.rvB");
  }

  public static void iBNav(String[] a0, int a1, int a2, int a3) {
    SdkCalls.call("LBSDK.iBNav", (Object) a0, a1, a2, a3);
  }

  public static void iIG(String[] a0) {
    SdkCalls.call("LBSDK.iIG", (Object) a0);
  }

  public static int iCSIG() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iCSIG"));

    return 0;
  }

  public static int iCSIGI(int a0) {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iCSIGI", a0));

    return 0;
  }

  public static String shIG() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.shIG"));

    return "";
  }

  public static String shIGI(int a0) {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.shIGI", a0));

    return "";
  }

  public static void iAzn(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.iAzn", a0, a1, a2);
  }

  public static void iB(String[] a0, int a1, int a2, int a3) {
    SdkCalls.call("LBSDK.iB", (Object) a0, a1, a2, a3);
  }

  public static int iSFB() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iSFB"));

    return 0;
  }

  public static int gBHPx() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.gBHPx"));

    return 0;
  }

  public static int gBHPxHP() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.gBHPxHP"));

    return 0;
  }

  public static void iIWA(String[] a0) {
    SdkCalls.call("LBSDK.iIWA", (Object) a0);
  }

  public static int iCSIWA() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iCSIWA"));

    return 0;
  }

  public static int iCSIWAI(int a0) {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iCSIWAI", a0));

    return 0;
  }

  public static String shIWA() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.shIWA"));

    return "";
  }

  public static String shIWAI(int a0) {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.shIWAI", a0));

    return "";
  }

  public static void iRVWA(String[] a0) {
    SdkCalls.call("LBSDK.iRVWA", (Object) a0);
  }

  public static int isRVHP() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.isRVHP"));

    return 0;
  }

  public static int iCSRVWA() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iCSRVWA"));

    return 0;
  }

  public static void shRVWA() {
    SdkCalls.call("LBSDK.shRVWA");
  }

  public static void iNA(String a0, int a1, int a2, float a3) {
    SdkCalls.call("LBSDK.iNA", a0, a1, a2, a3);
  }

  public static int iNACS() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iNACS"));

    return 0;
  }

  public static void sNA() {
    SdkCalls.call("LBSDK.sNA");
  }

  public static void hNA() {
    SdkCalls.call("LBSDK.hNA");
  }

  public static void hARNA() {
    SdkCalls.call("LBSDK.hARNA");
  }

  public static void hARNAI(int a0) {
    SdkCalls.call("LBSDK.hARNAI", a0);
  }

  public static void sLdVT(String a0) {
    SdkCalls.call("LBSDK.sLdVT", a0);
  }

  public static void sAETFb() {
    SdkCalls.call("LBSDK.sAETFb");
  }

  public static void rtAm(String a0) {
    SdkCalls.call("LBSDK.rtAm", a0);
  }

  public static void shAm() {
    SdkCalls.call("LBSDK.shAm");
  }

  public static void gGCPCSc(String a0) {
    SdkCalls.call("LBSDK.gGCPCSc", a0);
  }

  public static void gGCTSc(String a0) {
    SdkCalls.call("LBSDK.gGCTSc", a0);
  }

  public static void gPySc(String a0) {
    SdkCalls.call("LBSDK.gPySc", a0);
  }

  public static int iIlS(String a0) {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iIlS", a0));

    return 0;
  }

  public static void LBDZn() {
    SdkCalls.call("LBSDK.LBDZn");
  }

  public static void IRateEvent() {
    SdkCalls.call("LBSDK.IRateEvent");
  }

  public static void LBOpSo() {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.LBOpSo");
      return;
    }

    DesktopSdk.log("page store");
  }

  public static void LBOpSoA(String a0) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.LBOpSoA", a0);
      return;
    }

    DesktopSdk.log("page store " + q(a0));
  }

  public static void LBOnU(String a0) {
    if (SdkCalls.on()) {
      SdkCalls.call("LBSDK.LBOnU", a0);
      return;
    }

    DesktopSdk.log("page url " + q(a0));
  }

  public static void rqImU(String a0) {
    SdkCalls.call("LBSDK.rqImU", a0);
  }

  public static void LBOLk(String a0) {
    SdkCalls.call("LBSDK.LBOLk", a0);
  }

  public static void saA(String a0, String a1, String a2, String a3) {
    SdkCalls.call("LBSDK.saA", a0, a1, a2, a3);
  }

  public static void saAF(String a0, String a1, String a2, String a3) {
    SdkCalls.call("LBSDK.saAF", a0, a1, a2, a3);
  }

  public static void saAT(String a0, String a1, String a2, String a3) {
    SdkCalls.call("LBSDK.saAT", a0, a1, a2, a3);
  }

  public static void saAI(String a0, String a1, String a2, String a3) {
    SdkCalls.call("LBSDK.saAI", a0, a1, a2, a3);
  }

  public static void mlWA(String a0, String a1, String a2, String a3) {
    SdkCalls.call("LBSDK.mlWA", a0, a1, a2, a3);
  }

  public static String gElBd() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gElBd"));

    return "";
  }

  public static void cpTCbd(String a0) {
    SdkCalls.call("LBSDK.cpTCbd", a0);
  }

  public static int iFAlL() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iFAlL"));

    return 0;
  }

  public static void LBLgFb() {
    SdkCalls.call("LBSDK.LBLgFb");
  }

  public static void LBLgFbWFd() {
    SdkCalls.call("LBSDK.LBLgFbWFd");
  }

  public static void LBLtFb() {
    SdkCalls.call("LBSDK.LBLtFb");
  }

  public static void LBSaFb(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.LBSaFb", a0, a1, a2);
  }

  public static void LBIvFb(String a0, String a1) {
    SdkCalls.call("LBSDK.LBIvFb", a0, a1);
  }

  public static void rqPshPs() {
    SdkCalls.call("LBSDK.rqPshPs");
  }

  public static void gFbFdIg(String a0) {
    SdkCalls.call("LBSDK.gFbFdIg", a0);
  }

  public static void gFBUGFd(String a0) {
    SdkCalls.call("LBSDK.gFBUGFd", a0);
  }

  public static String gFbUId() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gFbUId"));

    return "";
  }

  public static String gFbUNa() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gFbUNa"));

    return "";
  }

  public static String gGgUId() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gGgUId"));

    return "";
  }

  public static String gGgUNa() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gGgUNa"));

    return "";
  }

  public static void tjE(String a0) {
    SdkCalls.call("LBSDK.tjE", a0);
  }

  public static void tjEWV(String a0, int a1) {
    SdkCalls.call("LBSDK.tjEWV", a0, a1);
  }

  public static void fiE(String a0) {
    SdkCalls.call("LBSDK.fiE", a0);
  }

  public static void fiEV(String a0, String a1) {
    SdkCalls.call("LBSDK.fiEV", a0, a1);
  }

  public static void fiSUP(String a0, String a1) {
    SdkCalls.call("LBSDK.fiSUP", a0, a1);
  }

  public static void TGE(String a0, String a1) {
    SdkCalls.call("LBSDK.TGE", a0, a1);
  }

  public static void setTGEPP(String a0) {
    SdkCalls.call("LBSDK.setTGEPP", a0);
  }

  public static void setTGUP(String a0) {
    SdkCalls.call("LBSDK.setTGUP", a0);
  }

  public static void setTGUPO(String a0) {
    SdkCalls.call("LBSDK.setTGUPO", a0);
  }

  public static void addTGUP(String a0) {
    SdkCalls.call("LBSDK.addTGUP", a0);
  }

  public static void fE(String a0) {
    SdkCalls.call("LBSDK.fE", a0);
  }

  public static void addESC(String a0) {
    SdkCalls.call("LBSDK.addESC", a0);
  }

  public static void aDClLl() {
    SdkCalls.call("LBSDK.aDClLl");
  }

  public static void aDStLl() {
    SdkCalls.call("LBSDK.aDStLl");
  }

  public static void sLlETFb() {
    SdkCalls.call("LBSDK.sLlETFb");
  }

  public static void gLFi() {
    SdkCalls.call("LBSDK.gLFi");
  }

  public static void nStLl(int a0) {
    SdkCalls.call("LBSDK.nStLl", a0);
  }

  public static void nFhLl(int a0) {
    SdkCalls.call("LBSDK.nFhLl", a0);
  }

  public static void setIsNeUr(int a0) {
    SdkCalls.call("LBSDK.setIsNeUr", a0);
  }

  public static void setSnTe(int a0) {
    SdkCalls.call("LBSDK.setSnTe", a0);
  }

  public static String getFiCS(String a0) {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.getFiCS", a0));

    return "";
  }

  public static long getFiCL(String a0) {
    if (SdkCalls.on()) return SdkCalls.asLong(SdkCalls.call("LBSDK.getFiCL", a0));

    return 0L;
  }

  public static String gtFiRkI() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gtFiRkI"));

    return "";
  }

  public static String gtFiDBD(String a0) {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gtFiDBD", a0));

    return "";
  }

  public static void smFiS(String a0, int a1) {
    SdkCalls.call("LBSDK.smFiS", a0, a1);
  }

  public static void gtFiS(String a0) {
    SdkCalls.call("LBSDK.gtFiS", a0);
  }

  public static void gtFiSBFBUI(String a0, String a1) {
    SdkCalls.call("LBSDK.gtFiSBFBUI", a0, a1);
  }

  public static void gtFiIbV(String a0) {
    SdkCalls.call("LBSDK.gtFiIbV", a0);
  }

  public static void gtFiIbU(String a0, String a1) {
    SdkCalls.call("LBSDK.gtFiIbU", a0, a1);
  }

  public static int gIbVe() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.gIbVe"));

    return 0;
  }

  public static void ulFiF(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.ulFiF", a0, a1, a2);
  }

  public static void fUlFiF(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.fUlFiF", a0, a1, a2);
  }

  public static void dlFiF(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.dlFiF", a0, a1, a2);
  }

  public static void fDlFiF(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.fDlFiF", a0, a1, a2);
  }

  public static void gtFiMD(String a0, String a1, String a2) {
    SdkCalls.call("LBSDK.gtFiMD", a0, a1, a2);
  }

  public static void sFiRpDC() {
    SdkCalls.call("LBSDK.sFiRpDC");
  }

  public static int clDlFiF() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.clDlFiF"));

    return 0;
  }

  public static void iNDlFiF(String a0, String a1) {
    SdkCalls.call("LBSDK.iNDlFiF", a0, a1);
  }

  public static String gFiTV1(int a0) {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gFiTV1", a0));

    return "";
  }

  public static String gFiTV2(int a0) {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gFiTV2", a0));

    return "";
  }

  public static String gFiTGId() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gFiTGId"));

    return "";
  }

  public static String gFiTTId() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gFiTTId"));

    return "";
  }

  public static long gtTMy() {
    if (SdkCalls.on()) return SdkCalls.asLong(SdkCalls.call("LBSDK.gtTMy"));

    return 0L;
  }

  public static long gtAMy() {
    if (SdkCalls.on()) return SdkCalls.asLong(SdkCalls.call("LBSDK.gtAMy"));

    return 0L;
  }

  public static long getNtUTS() {
    if (SdkCalls.on()) return SdkCalls.asLong(SdkCalls.call("LBSDK.getNtUTS"));

    return 0L;
  }

  public static boolean isZh() {
    if (SdkCalls.on()) return SdkCalls.asBoolean(SdkCalls.call("LBSDK.isZh"));

    return false;
  }

  public static int LBgVe() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.LBgVe"));

    return 0;
  }

  public static String gtLLua() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gtLLua"));

    return "";
  }

  public static String gtALLua() {
    if (SdkCalls.on()) return SdkCalls.asString(SdkCalls.call("LBSDK.gtALLua"));

    return "";
  }

  public static int isPad() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.isPad"));

    return 0;
  }

  public static int iNCn() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.iNCn"));

    return 0;
  }

  public static int LBINcaE() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.LBINcaE"));

    return 0;
  }

  public static void LBGTSe() {
    SdkCalls.call("LBSDK.LBGTSe");
  }

  public static void LBRqCa() {
    SdkCalls.call("LBSDK.LBRqCa");
  }

  public static void LBRqAm() {
    SdkCalls.call("LBSDK.LBRqAm");
  }

  public static int LBIPCG() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.LBIPCG"));

    return 0;
  }

  public static int LBIPAG() {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.LBIPAG"));

    return 0;
  }

  public static void LBRqP(String a0) {
    SdkCalls.call("LBSDK.LBRqP", a0);
  }

  public static int LBIPG(String a0) {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.LBIPG", a0));

    return 0;
  }

  public static void LBVba(long a0) {
    SdkCalls.call("LBSDK.LBVba", a0);
  }

  public static void sIgTPhAm(String a0) {
    SdkCalls.call("LBSDK.sIgTPhAm", a0);
  }

  public static void sctFAm() {
    SdkCalls.call("LBSDK.sctFAm");
  }

  public static int reF(String a0, String a1) {
    if (SdkCalls.on()) return SdkCalls.asInt(SdkCalls.call("LBSDK.reF", a0, a1));

    return 0;
  }

  public static void LBStNca(int a0, int a1, int a2, int a3, String a4, String a5) {
    SdkCalls.call("LBSDK.LBStNca", a0, a1, a2, a3, a4, a5);
  }

  public static void LBStNcaN(int a0, int a1, int a2, int a3, String[] a4, String[] a5) {
    SdkCalls.call("LBSDK.LBStNcaN", a0, a1, a2, a3, (Object) a4, (Object) a5);
  }

  public static void ccANca() {
    SdkCalls.call("LBSDK.ccANca");
  }

  public static void ccNcaBI(int a0) {
    SdkCalls.call("LBSDK.ccNcaBI", a0);
  }
}
