package zltest;

import com.vtkd.sdk.base.SdkCalls;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The call log and the answers of the test doubles. Every call is recorded as
 * "Class.method(arg, ...)": texts in double quotes with every character outside printable ASCII
 * written as \\uXXXX (so surrogate pairs show as two escapes), arrays as [a, b], null as null.
 * The SDK stand-in's classes (LBSDK, WebViewToolsWrapper) reach it through their call hook,
 * which this class sets as soon as it is loaded and again at each reset.
 */
public final class Recorder {
  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, Object> results = new ConcurrentHashMap<>();
  private static final Map<String, Boolean> throwing = new ConcurrentHashMap<>();
  private static volatile boolean recording = true;

  static {
    SdkCalls.listen(Recorder::call);
  }

  private Recorder() {}

  /** Records one call and returns the answer set for it (null when none). */
  public static Object call(String name, Object... args) {
    if (recording) {
      StringBuilder line = new StringBuilder(name).append('(');
      for (int i = 0; i < args.length; ++i) {
        if (i > 0) line.append(", ");
        format(line, args[i]);
      }
      line.append(')');
      synchronized (calls) {
        calls.add(line.toString());
      }
    }
    if (throwing.containsKey(name)) throw new IllegalStateException("double " + name + " failed");
    return results.get(name);
  }

  private static void format(StringBuilder out, Object value) {
    if (value == null) {
      out.append("null");
    } else if (value instanceof String) {
      out.append('"');
      for (char c : ((String) value).toCharArray()) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
          out.append(c);
        } else {
          out.append(String.format("\\u%04X", (int) c));
        }
      }
      out.append('"');
    } else if (value instanceof String[]) {
      out.append('[');
      String[] items = (String[]) value;
      for (int i = 0; i < items.length; ++i) {
        if (i > 0) out.append(", ");
        format(out, items[i]);
      }
      out.append(']');
    } else {
      out.append(value);
    }
  }

  /** The calls recorded since the last take, oldest first; forgets them. */
  public static String[] take() {
    synchronized (calls) {
      String[] out = calls.toArray(new String[0]);
      calls.clear();
      return out;
    }
  }

  /** Forgets calls, answers and failures; recording on. */
  public static void reset() {
    take();
    results.clear();
    throwing.clear();
    recording = true;
    SdkCalls.listen(Recorder::call);
  }

  /** Switches the call log on or off (answers and failures still apply). */
  public static void setRecording(boolean on) {
    recording = on;
  }

  public static void setStringResult(String name, String value) {
    if (value == null) results.remove(name); else results.put(name, value);
  }

  public static void setIntResult(String name, int value) {
    results.put(name, value);
  }

  public static void setLongResult(String name, long value) {
    results.put(name, value);
  }

  public static void setBooleanResult(String name, boolean value) {
    results.put(name, value);
  }

  /** From now on the method with this name throws an IllegalStateException. */
  public static void throwFrom(String name) {
    throwing.put(name, Boolean.TRUE);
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
