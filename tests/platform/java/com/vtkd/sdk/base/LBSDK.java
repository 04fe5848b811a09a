package com.vtkd.sdk.base;

import zltest.Recorder;

/**
 * Test double of the platform SDK's entry class: every static method the native bridge may call.
 * Each records "LBSDK.<method>(<arguments>)" and returns the result set for it through
 * Recorder (0, false or null when none was set), or throws when Recorder was told to.
 */
public final class LBSDK {
  private LBSDK() {}

  public static void iRVG(String[] a0) {
    Recorder.call("LBSDK.iRVG", (Object) a0);
  }

  public static int iCSRVG() {
    return Recorder.asInt(Recorder.call("LBSDK.iCSRVG"));
  }

  public static void shRVG() {
    Recorder.call("LBSDK.shRVG");
  }

  public static void itLlV(String a0, int a1, int a2) {
    Recorder.call("LBSDK.itLlV", a0, a1, a2);
  }

  public static int iScLV() {
    return Recorder.asInt(Recorder.call("LBSDK.iScLV"));
  }

  public static void swLV() {
    Recorder.call("LBSDK.swLV");
  }

  public static void sbScTC(int a0, String a1) {
    Recorder.call("LBSDK.sbScTC", a0, a1);
  }

  public static void sdMaU(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.sdMaU", a0, a1, a2, a3);
  }

  public static String LBgVeN() {
    return Recorder.asString(Recorder.call("LBSDK.LBgVeN"));
  }

  public static void LBFB(String a0, String a1) {
    Recorder.call("LBSDK.LBFB", a0, a1);
  }

  public static void LBTt(String a0) {
    Recorder.call("LBSDK.LBTt", a0);
  }

  public static void LBIg(String a0) {
    Recorder.call("LBSDK.LBIg", a0);
  }

  public static int iIneX() {
    return Recorder.asInt(Recorder.call("LBSDK.iIneX"));
  }

  public static int isGDPRRegion() {
    return Recorder.asInt(Recorder.call("LBSDK.isGDPRRegion"));
  }

  public static void sGRRlt(int a0) {
    Recorder.call("LBSDK.sGRRlt", a0);
  }

  public static void cFFATSDC(String a0, String a1) {
    Recorder.call("LBSDK.cFFATSDC", a0, a1);
  }

  public static void crAlDt() {
    Recorder.call("LBSDK.crAlDt");
  }

  public static void shLb(String a0) {
    Recorder.call("LBSDK.shLb", a0);
  }

  public static void shGC() {
    Recorder.call("LBSDK.shGC");
  }

  public static void gcahLP() {
    Recorder.call("LBSDK.gcahLP");
  }

  public static void sRaAp(String a0, String a1) {
    Recorder.call("LBSDK.sRaAp", a0, a1);
  }

  public static void saAAU(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.saAAU", a0, a1, a2, a3);
  }

  public static void LBRqES() {
    Recorder.call("LBSDK.LBRqES");
  }

  public static void shB() {
    Recorder.call("LBSDK.shB");
  }

  public static void hdB() {
    Recorder.call("LBSDK.hdB");
  }

  public static void rvB() {
    Recorder.call("LBSDK.rvB");
  }

  public static void iBNav(String[] a0, int a1, int a2, int a3) {
    Recorder.call("LBSDK.iBNav", (Object) a0, a1, a2, a3);
  }

  public static void iIG(String[] a0) {
    Recorder.call("LBSDK.iIG", (Object) a0);
  }

  public static int iCSIG() {
    return Recorder.asInt(Recorder.call("LBSDK.iCSIG"));
  }

  public static int iCSIGI(int a0) {
    return Recorder.asInt(Recorder.call("LBSDK.iCSIGI", a0));
  }

  public static String shIG() {
    return Recorder.asString(Recorder.call("LBSDK.shIG"));
  }

  public static String shIGI(int a0) {
    return Recorder.asString(Recorder.call("LBSDK.shIGI", a0));
  }

  public static void iAzn(String a0, String a1, String a2) {
    Recorder.call("LBSDK.iAzn", a0, a1, a2);
  }

  public static void iB(String[] a0, int a1, int a2, int a3) {
    Recorder.call("LBSDK.iB", (Object) a0, a1, a2, a3);
  }

  public static int iSFB() {
    return Recorder.asInt(Recorder.call("LBSDK.iSFB"));
  }

  public static int gBHPx() {
    return Recorder.asInt(Recorder.call("LBSDK.gBHPx"));
  }

  public static int gBHPxHP() {
    return Recorder.asInt(Recorder.call("LBSDK.gBHPxHP"));
  }

  public static void iIWA(String[] a0) {
    Recorder.call("LBSDK.iIWA", (Object) a0);
  }

  public static int iCSIWA() {
    return Recorder.asInt(Recorder.call("LBSDK.iCSIWA"));
  }

  public static int iCSIWAI(int a0) {
    return Recorder.asInt(Recorder.call("LBSDK.iCSIWAI", a0));
  }

  public static String shIWA() {
    return Recorder.asString(Recorder.call("LBSDK.shIWA"));
  }

  public static String shIWAI(int a0) {
    return Recorder.asString(Recorder.call("LBSDK.shIWAI", a0));
  }

  public static void iRVWA(String[] a0) {
    Recorder.call("LBSDK.iRVWA", (Object) a0);
  }

  public static int isRVHP() {
    return Recorder.asInt(Recorder.call("LBSDK.isRVHP"));
  }

  public static int iCSRVWA() {
    return Recorder.asInt(Recorder.call("LBSDK.iCSRVWA"));
  }

  public static void shRVWA() {
    Recorder.call("LBSDK.shRVWA");
  }

  public static void iNA(String a0, int a1, int a2, float a3) {
    Recorder.call("LBSDK.iNA", a0, a1, a2, a3);
  }

  public static int iNACS() {
    return Recorder.asInt(Recorder.call("LBSDK.iNACS"));
  }

  public static void sNA() {
    Recorder.call("LBSDK.sNA");
  }

  public static void hNA() {
    Recorder.call("LBSDK.hNA");
  }

  public static void hARNA() {
    Recorder.call("LBSDK.hARNA");
  }

  public static void hARNAI(int a0) {
    Recorder.call("LBSDK.hARNAI", a0);
  }

  public static void sLdVT(String a0) {
    Recorder.call("LBSDK.sLdVT", a0);
  }

  public static void sAETFb() {
    Recorder.call("LBSDK.sAETFb");
  }

  public static void rtAm(String a0) {
    Recorder.call("LBSDK.rtAm", a0);
  }

  public static void shAm() {
    Recorder.call("LBSDK.shAm");
  }

  public static void gGCPCSc(String a0) {
    Recorder.call("LBSDK.gGCPCSc", a0);
  }

  public static void gGCTSc(String a0) {
    Recorder.call("LBSDK.gGCTSc", a0);
  }

  public static void gPySc(String a0) {
    Recorder.call("LBSDK.gPySc", a0);
  }

  public static int iIlS(String a0) {
    return Recorder.asInt(Recorder.call("LBSDK.iIlS", a0));
  }

  public static void LBDZn() {
    Recorder.call("LBSDK.LBDZn");
  }

  public static void IRateEvent() {
    Recorder.call("LBSDK.IRateEvent");
  }

  public static void LBOpSo() {
    Recorder.call("LBSDK.LBOpSo");
  }

  public static void LBOpSoA(String a0) {
    Recorder.call("LBSDK.LBOpSoA", a0);
  }

  public static void LBOnU(String a0) {
    Recorder.call("LBSDK.LBOnU", a0);
  }

  public static void rqImU(String a0) {
    Recorder.call("LBSDK.rqImU", a0);
  }

  public static void LBOLk(String a0) {
    Recorder.call("LBSDK.LBOLk", a0);
  }

  public static void saA(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.saA", a0, a1, a2, a3);
  }

  public static void saAF(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.saAF", a0, a1, a2, a3);
  }

  public static void saAT(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.saAT", a0, a1, a2, a3);
  }

  public static void saAI(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.saAI", a0, a1, a2, a3);
  }

  public static void mlWA(String a0, String a1, String a2, String a3) {
    Recorder.call("LBSDK.mlWA", a0, a1, a2, a3);
  }

  public static String gElBd() {
    return Recorder.asString(Recorder.call("LBSDK.gElBd"));
  }

  public static void cpTCbd(String a0) {
    Recorder.call("LBSDK.cpTCbd", a0);
  }

  public static int iFAlL() {
    return Recorder.asInt(Recorder.call("LBSDK.iFAlL"));
  }

  public static void LBLgFb() {
    Recorder.call("LBSDK.LBLgFb");
  }

  public static void LBLgFbWFd() {
    Recorder.call("LBSDK.LBLgFbWFd");
  }

  public static void LBLtFb() {
    Recorder.call("LBSDK.LBLtFb");
  }

  public static void LBSaFb(String a0, String a1, String a2) {
    Recorder.call("LBSDK.LBSaFb", a0, a1, a2);
  }

  public static void LBIvFb(String a0, String a1) {
    Recorder.call("LBSDK.LBIvFb", a0, a1);
  }

  public static void rqPshPs() {
    Recorder.call("LBSDK.rqPshPs");
  }

  public static void gFbFdIg(String a0) {
    Recorder.call("LBSDK.gFbFdIg", a0);
  }

  public static void gFBUGFd(String a0) {
    Recorder.call("LBSDK.gFBUGFd", a0);
  }

  public static String gFbUId() {
    return Recorder.asString(Recorder.call("LBSDK.gFbUId"));
  }

  public static String gFbUNa() {
    return Recorder.asString(Recorder.call("LBSDK.gFbUNa"));
  }

  public static String gGgUId() {
    return Recorder.asString(Recorder.call("LBSDK.gGgUId"));
  }

  public static String gGgUNa() {
    return Recorder.asString(Recorder.call("LBSDK.gGgUNa"));
  }

  public static void tjE(String a0) {
    Recorder.call("LBSDK.tjE", a0);
  }

  public static void tjEWV(String a0, int a1) {
    Recorder.call("LBSDK.tjEWV", a0, a1);
  }

  public static void fiE(String a0) {
    Recorder.call("LBSDK.fiE", a0);
  }

  public static void fiEV(String a0, String a1) {
    Recorder.call("LBSDK.fiEV", a0, a1);
  }

  public static void fiSUP(String a0, String a1) {
    Recorder.call("LBSDK.fiSUP", a0, a1);
  }

  public static void TGE(String a0, String a1) {
    Recorder.call("LBSDK.TGE", a0, a1);
  }

  public static void setTGEPP(String a0) {
    Recorder.call("LBSDK.setTGEPP", a0);
  }

  public static void setTGUP(String a0) {
    Recorder.call("LBSDK.setTGUP", a0);
  }

  public static void setTGUPO(String a0) {
    Recorder.call("LBSDK.setTGUPO", a0);
  }

  public static void addTGUP(String a0) {
    Recorder.call("LBSDK.addTGUP", a0);
  }

  public static void fE(String a0) {
    Recorder.call("LBSDK.fE", a0);
  }

  public static void addESC(String a0) {
    Recorder.call("LBSDK.addESC", a0);
  }

  public static void aDClLl() {
    Recorder.call("LBSDK.aDClLl");
  }

  public static void aDStLl() {
    Recorder.call("LBSDK.aDStLl");
  }

  public static void sLlETFb() {
    Recorder.call("LBSDK.sLlETFb");
  }

  public static void gLFi() {
    Recorder.call("LBSDK.gLFi");
  }

  public static void nStLl(int a0) {
    Recorder.call("LBSDK.nStLl", a0);
  }

  public static void nFhLl(int a0) {
    Recorder.call("LBSDK.nFhLl", a0);
  }

  public static void setIsNeUr(int a0) {
    Recorder.call("LBSDK.setIsNeUr", a0);
  }

  public static void setSnTe(int a0) {
    Recorder.call("LBSDK.setSnTe", a0);
  }

  public static String getFiCS(String a0) {
    return Recorder.asString(Recorder.call("LBSDK.getFiCS", a0));
  }

  public static long getFiCL(String a0) {
    return Recorder.asLong(Recorder.call("LBSDK.getFiCL", a0));
  }

  public static String gtFiRkI() {
    return Recorder.asString(Recorder.call("LBSDK.gtFiRkI"));
  }

  public static String gtFiDBD(String a0) {
    return Recorder.asString(Recorder.call("LBSDK.gtFiDBD", a0));
  }

  public static void smFiS(String a0, int a1) {
    Recorder.call("LBSDK.smFiS", a0, a1);
  }

  public static void gtFiS(String a0) {
    Recorder.call("LBSDK.gtFiS", a0);
  }

  public static void gtFiSBFBUI(String a0, String a1) {
    Recorder.call("LBSDK.gtFiSBFBUI", a0, a1);
  }

  public static void gtFiIbV(String a0) {
    Recorder.call("LBSDK.gtFiIbV", a0);
  }

  public static void gtFiIbU(String a0, String a1) {
    Recorder.call("LBSDK.gtFiIbU", a0, a1);
  }

  public static int gIbVe() {
    return Recorder.asInt(Recorder.call("LBSDK.gIbVe"));
  }

  public static void ulFiF(String a0, String a1, String a2) {
    Recorder.call("LBSDK.ulFiF", a0, a1, a2);
  }

  public static void fUlFiF(String a0, String a1, String a2) {
    Recorder.call("LBSDK.fUlFiF", a0, a1, a2);
  }

  public static void dlFiF(String a0, String a1, String a2) {
    Recorder.call("LBSDK.dlFiF", a0, a1, a2);
  }

  public static void fDlFiF(String a0, String a1, String a2) {
    Recorder.call("LBSDK.fDlFiF", a0, a1, a2);
  }

  public static void gtFiMD(String a0, String a1, String a2) {
    Recorder.call("LBSDK.gtFiMD", a0, a1, a2);
  }

  public static void sFiRpDC() {
    Recorder.call("LBSDK.sFiRpDC");
  }

  public static int clDlFiF() {
    return Recorder.asInt(Recorder.call("LBSDK.clDlFiF"));
  }

  public static void iNDlFiF(String a0, String a1) {
    Recorder.call("LBSDK.iNDlFiF", a0, a1);
  }

  public static String gFiTV1(int a0) {
    return Recorder.asString(Recorder.call("LBSDK.gFiTV1", a0));
  }

  public static String gFiTV2(int a0) {
    return Recorder.asString(Recorder.call("LBSDK.gFiTV2", a0));
  }

  public static String gFiTGId() {
    return Recorder.asString(Recorder.call("LBSDK.gFiTGId"));
  }

  public static String gFiTTId() {
    return Recorder.asString(Recorder.call("LBSDK.gFiTTId"));
  }

  public static long gtTMy() {
    return Recorder.asLong(Recorder.call("LBSDK.gtTMy"));
  }

  public static long gtAMy() {
    return Recorder.asLong(Recorder.call("LBSDK.gtAMy"));
  }

  public static long getNtUTS() {
    return Recorder.asLong(Recorder.call("LBSDK.getNtUTS"));
  }

  public static boolean isZh() {
    return Recorder.asBoolean(Recorder.call("LBSDK.isZh"));
  }

  public static int LBgVe() {
    return Recorder.asInt(Recorder.call("LBSDK.LBgVe"));
  }

  public static String gtLLua() {
    return Recorder.asString(Recorder.call("LBSDK.gtLLua"));
  }

  public static String gtALLua() {
    return Recorder.asString(Recorder.call("LBSDK.gtALLua"));
  }

  public static int isPad() {
    return Recorder.asInt(Recorder.call("LBSDK.isPad"));
  }

  public static int iNCn() {
    return Recorder.asInt(Recorder.call("LBSDK.iNCn"));
  }

  public static int LBINcaE() {
    return Recorder.asInt(Recorder.call("LBSDK.LBINcaE"));
  }

  public static void LBGTSe() {
    Recorder.call("LBSDK.LBGTSe");
  }

  public static void LBRqCa() {
    Recorder.call("LBSDK.LBRqCa");
  }

  public static void LBRqAm() {
    Recorder.call("LBSDK.LBRqAm");
  }

  public static int LBIPCG() {
    return Recorder.asInt(Recorder.call("LBSDK.LBIPCG"));
  }

  public static int LBIPAG() {
    return Recorder.asInt(Recorder.call("LBSDK.LBIPAG"));
  }

  public static void LBRqP(String a0) {
    Recorder.call("LBSDK.LBRqP", a0);
  }

  public static int LBIPG(String a0) {
    return Recorder.asInt(Recorder.call("LBSDK.LBIPG", a0));
  }

  public static void LBVba(long a0) {
    Recorder.call("LBSDK.LBVba", a0);
  }

  public static void sIgTPhAm(String a0) {
    Recorder.call("LBSDK.sIgTPhAm", a0);
  }

  public static void sctFAm() {
    Recorder.call("LBSDK.sctFAm");
  }

  public static int reF(String a0, String a1) {
    return Recorder.asInt(Recorder.call("LBSDK.reF", a0, a1));
  }

  public static void LBStNca(int a0, int a1, int a2, int a3, String a4, String a5) {
    Recorder.call("LBSDK.LBStNca", a0, a1, a2, a3, a4, a5);
  }

  public static void LBStNcaN(int a0, int a1, int a2, int a3, String[] a4, String[] a5) {
    Recorder.call("LBSDK.LBStNcaN", a0, a1, a2, a3, (Object) a4, (Object) a5);
  }

  public static void ccANca() {
    Recorder.call("LBSDK.ccANca");
  }

  public static void ccNcaBI(int a0) {
    Recorder.call("LBSDK.ccNcaBI", a0);
  }
}
