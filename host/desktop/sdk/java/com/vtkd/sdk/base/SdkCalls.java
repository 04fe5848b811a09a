package com.vtkd.sdk.base;

/**
 * The stand-in's call hook, off by default. While a listener is set, every method of LBSDK and
 * of the privacy web helper hands its name ("LBSDK.iCSRVG", "WebViewToolsWrapper.closeHtml") and
 * its arguments to the listener and answers with what the listener returns (0, false or null
 * when it returns null) instead of doing its desktop work. The bridge's tests set one to record
 * the calls and choose the answers; the desktop program never does.
 */
public final class SdkCalls {
  private SdkCalls() {}

  /** Receives each call while set; its result is the call's answer (null: the default). */
  public interface Listener {
    Object call(String name, Object[] args);
  }

  private static volatile Listener listener;

  /** Sets the listener, or switches the hook off with null. */
  public static void listen(Listener to) {
    listener = to;
  }

  /** Whether a listener is set. */
  public static boolean on() {
    return listener != null;
  }

  /** Hands one call to the listener; null when none is set. */
  public static Object call(String name, Object... args) {
    Listener to = listener;
    return to == null ? null : to.call(name, args);
  }

  public static int asInt(Object result) {
    return result == null ? 0 : ((Number) result).intValue();
  }

  public static long asLong(Object result) {
    return result == null ? 0L : ((Number) result).longValue();
  }

  public static boolean asBoolean(Object result) {
    return result != null && (Boolean) result;
  }

  public static String asString(Object result) {
    return (String) result;
  }
}
