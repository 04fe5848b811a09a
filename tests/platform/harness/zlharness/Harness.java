package zlharness;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * On the JVM's class path in the bridge tests. The SDK doubles are not: they are reachable only
 * through the loader made here, as an application's classes are only through its own loader.
 */
public final class Harness {
  private Harness() {}

  public static ClassLoader makeLoader(String directory) throws Exception {
    URL url = new File(directory).toURI().toURL();
    return new URLClassLoader(new URL[] {url}, ClassLoader.getSystemClassLoader());
  }

  /** Threads of the current thread group that are alive (native threads attached to the VM join it). */
  public static int liveThreads() {
    return Thread.activeCount();
  }
}
