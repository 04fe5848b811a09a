package com.lumbrek.privacywebtoolsC;

import com.vtkd.sdk.base.DesktopSdk;
import com.vtkd.sdk.base.SdkCalls;

/**
 * The privacy web helper on the desktop: there is no web view, so it logs what it is asked, and in
 * a window it shows the privacy centre as the host's dialog, whose "Delete my data" calls the
 * game back as the privacy web page does on a phone (deletePlayerData). While SdkCalls has a
 * listener, the two calls go to it instead.
 */
public final class WebViewToolsWrapper {
  private WebViewToolsWrapper() {}

  public static void openPrivacyWeb(String first, String region, String third, String url) {
    if (SdkCalls.on()) {
      SdkCalls.call("WebViewToolsWrapper.openPrivacyWeb", first, region, third, url);
      return;
    }

    DesktopSdk.log("privacy open " + DesktopSdk.quote(first) + " " + DesktopSdk.quote(region) + " "
        + DesktopSdk.quote(third) + " " + DesktopSdk.quote(url));
    if (!DesktopSdk.inWindow()) return;
    if (DesktopSdk.askToDeleteData(url)) {
      DesktopSdk.log("privacy delete chosen");
      deletePlayerData("delete");
    } else {
      DesktopSdk.log("privacy closed");
    }
  }

  public static void closeHtml() {
    if (SdkCalls.on()) {
      SdkCalls.call("WebViewToolsWrapper.closeHtml");
      return;
    }

    DesktopSdk.log("privacy close");
  }

  public static native void openWebState(String state);

  public static native void deletePlayerData(String text);

  public static native void openEmail(String text);
}
