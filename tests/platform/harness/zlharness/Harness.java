package zlharness;

import java.io.File;
import java.lang.invoke.MethodType;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * On the JVM's class path in the bridge tests. The SDK doubles are not: they are reachable only
 * through the loader made here, as an application's classes are only through its own loader.
 */
public final class Harness {
  private Harness() {}

  /** A loader of the classes in a directory or a jar, above the system class loader. */
  public static ClassLoader makeLoader(String directory) throws Exception {
    URL url = new File(directory).toURI().toURL();
    return new URLClassLoader(new URL[] {url}, ClassLoader.getSystemClassLoader());
  }

  /**
   * The public static methods a class of the loader declares (only its native ones when
   * nativesOnly), one "name descriptor" line each, sorted; "missing" when there is no such class.
   */
  public static String staticMethods(ClassLoader loader, String className, boolean nativesOnly) {
    Class<?> cls;
    try {
      cls = Class.forName(className, false, loader);
    } catch (ClassNotFoundException e) {
      return "missing";
    }
    List<String> lines = new ArrayList<>();
    for (Method m : cls.getDeclaredMethods()) {
      int modifiers = m.getModifiers();
      if (!Modifier.isPublic(modifiers) || !Modifier.isStatic(modifiers)) continue;
      if (nativesOnly && !Modifier.isNative(modifiers)) continue;
      String descriptor = MethodType.methodType(m.getReturnType(), m.getParameterTypes()).toMethodDescriptorString();
      lines.add(m.getName() + " " + descriptor);
    }
    Collections.sort(lines);
    return String.join("\n", lines);
  }

  /** Threads of the current thread group that are alive (native threads attached to the VM join it). */
  public static int liveThreads() {
    return Thread.activeCount();
  }
}
