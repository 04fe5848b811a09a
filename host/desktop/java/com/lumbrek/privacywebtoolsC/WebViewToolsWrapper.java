package com.lumbrek.privacywebtoolsC;

import com.vtkd.sdk.base.DesktopSdk;

/** The privacy web helper on the desktop: there is no web view, so it logs what it is asked. */
public final class WebViewToolsWrapper {
  private WebViewToolsWrapper() {}

  public static void openPrivacyWeb(String first, String region, String third, String url) {
    DesktopSdk.log("privacy open " + DesktopSdk.quote(first) + " " + DesktopSdk.quote(region) + " "
        + DesktopSdk.quote(third) + " " + DesktopSdk.quote(url));
  }

  public static void closeHtml() {
    DesktopSdk.log("privacy close");
  }

  public static native void openWebState(String state);

  public static native void deletePlayerData(String text);

  public static native void openEmail(String text);
}
