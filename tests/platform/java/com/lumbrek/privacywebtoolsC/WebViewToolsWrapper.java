package com.lumbrek.privacywebtoolsC;

import zltest.Recorder;

/** Test double of the privacy web helper: records the two outbound calls, declares the natives. */
public final class WebViewToolsWrapper {
  private WebViewToolsWrapper() {}

  public static void openPrivacyWeb(String first, String region, String third, String url) {
    Recorder.call("WebViewToolsWrapper.openPrivacyWeb", first, region, third, url);
  }

  public static void closeHtml() {
    Recorder.call("WebViewToolsWrapper.closeHtml");
  }

  public static native void openWebState(String state);

  public static native void deletePlayerData(String text);

  public static native void openEmail(String text);
}
