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
