package com.vtkd.sdk.base;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;

/**
 * What the desktop stand-in for the platform SDK shares: the host's answers and the log.
 *
 * <p>The desktop program sets these system properties when it creates the JVM:
 *
 * <ul>
 *   <li>zephyrline.assets: the asset folder (copies are made from it);
 *   <li>zephyrline.video: finish (default), abort, never (ready, but its outcome never comes) or none:
 *       what a shown rewarded video does;
 *   <li>zephyrline.videoMillis: how long a video "plays" (default 2000);
 *   <li>zephyrline.tall, zephyrline.gdpr, zephyrline.gdprRegion: true or false (default false);
 *   <li>zephyrline.window: true when the game plays in a window the player sees (default false):
 *       pages and mails then open in the desktop's browser, and the privacy centre is a dialog;
 *   <li>zephyrline.versionName: the application's version name (default 1.0.0);
 *   <li>zephyrline.library: the game's shared library, loaded at start so the native methods
 *       reach its exports (leave it unset when the host registers the natives itself);
 *   <li>zephyrline.sdkLog: a file the log lines are appended to instead of standard error.
 * </ul>
 */
public final class DesktopSdk {
  private DesktopSdk() {}

  private static final Object logLock = new Object();

  /** One log line, "sdk: " and the text. */
  public static void log(String text) {
    synchronized (logLock) {
      String path = System.getProperty("zephyrline.sdkLog");
      if (path == null || path.isEmpty()) {
        PrintStream err = System.err;
        err.println("sdk: " + text);
        err.flush();
        return;
      }
      try (PrintWriter out =
          new PrintWriter(new OutputStreamWriter(new FileOutputStream(path, true), StandardCharsets.UTF_8))) {
        out.println("sdk: " + text);
      } catch (IOException e) {
        System.err.println("sdk: cannot write the log file " + path + ": " + e);
      }
    }
  }

  /** A text in double quotes, with backslashes, quotes and line breaks escaped. */
  public static String quote(String text) {
    if (text == null) return "null";
    StringBuilder out = new StringBuilder("\"");
    for (int i = 0; i < text.length(); ++i) {
      char c = text.charAt(i);
      if (c == '"' || c == '\\') {
        out.append('\\').append(c);
      } else if (c == '\n') {
        out.append("\\n");
      } else if (c == '\r') {
        out.append("\\r");
      } else {
        out.append(c);
      }
    }
    return out.append('"').toString();
  }

  /** Whether the game plays in a window the player sees (headless: false). */
  public static boolean inWindow() {
    return flag("zephyrline.window");
  }

  /**
   * Opens a page or a mail for the player in the desktop's default browser, through the host
   * (which opens web pages and mails only); false when it was not opened. Bound by the host.
   */
  public static native boolean openAddress(String address);

  /**
   * Shows the privacy centre's dialog over the game's window (what the game keeps, the policy at
   * {@code policyAddress}, "Delete my data" and "Cancel") and waits for the player's answer; true
   * when they chose to delete their data. Bound by the host.
   */
  public static native boolean askToDeleteData(String policyAddress);

  /** A page's address: the site and one path segment, percent-encoded. */
  public static String page(String site, String segment) {
    return site + percentEncode(segment == null ? "" : segment);
  }

  /** A mail's address: mailto, the address, and the subject and body when they are not empty. */
  public static String mailto(String address, String subject, String body) {
    StringBuilder out = new StringBuilder("mailto:").append(percentEncode(address == null ? "" : address));
    String separator = "?";
    if (subject != null && !subject.isEmpty()) {
      out.append(separator).append("subject=").append(percentEncode(subject));
      separator = "&";
    }
    if (body != null && !body.isEmpty()) out.append(separator).append("body=").append(percentEncode(body));
    return out.toString();
  }

  /** The text's UTF-8 bytes, each but letters, digits and "-._~@" written as %XX. */
  static String percentEncode(String text) {
    StringBuilder out = new StringBuilder();
    for (byte b : text.getBytes(StandardCharsets.UTF_8)) {
      int c = b & 0xff;
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || "-._~@".indexOf(c) >= 0) {
        out.append((char) c);
      } else {
        out.append('%').append(Character.toUpperCase(Character.forDigit(c >> 4, 16)))
            .append(Character.toUpperCase(Character.forDigit(c & 0xf, 16)));
      }
    }
    return out.toString();
  }

  static boolean flag(String name) {
    return Boolean.parseBoolean(System.getProperty(name, "false"));
  }

  static String video() {
    String video = System.getProperty("zephyrline.video", "finish");
    return video.equals("abort") || video.equals("none") || video.equals("never") ? video : "finish";
  }

  /**
   * Changes what the next rewarded videos do, while the program runs: the outcome (finish, abort,
   * never or none; anything else reads as finish) and how long a video "plays", in milliseconds.
   * Both are read at each call, so a video already playing keeps what it started with.
   */
  public static void setVideo(String outcome, int millis) {
    System.setProperty("zephyrline.video", outcome == null ? "finish" : outcome);
    System.setProperty("zephyrline.videoMillis", Integer.toString(Math.max(0, millis)));
    log("video set " + video() + " " + videoMillis());
  }

  static long videoMillis() {
    try {
      return Math.max(0L, Long.parseLong(System.getProperty("zephyrline.videoMillis", "2000")));
    } catch (NumberFormatException e) {
      return 2000L;
    }
  }

  /**
   * Starts the SDK as the platform's would once the game runs: loads the game's library when
   * zephyrline.library names one, hands the application's class loader to the game, and with
   * zephyrline.gdpr asks for the consent dialog shortly afterwards, from a thread of its own.
   */
  public static void start() {
    String library = System.getProperty("zephyrline.library");
    if (library != null && !library.isEmpty()) System.load(library);
    CallBackInterfaceForKestro.nativeSetInitEnvironment(DesktopSdk.class);
    log("started");
    if (flag("zephyrline.gdpr")) {
      Thread gdpr = new Thread(() -> {
        sleep(500L);
        log("gdpr dialog requested");
        CallBackInterfaceForKestro.nativeShowGDPRDialog(1, "", "");
      }, "sdk-gdpr");
      gdpr.setDaemon(true);
      gdpr.start();
    }
  }

  static void sleep(long millis) {
    try {
      Thread.sleep(millis);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
