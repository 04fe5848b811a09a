package zltest;

/**
 * Loads the native library for the doubles' class loader, so the JVM links the doubles' native
 * methods to the library's JNI exports (and runs its JNI_OnLoad).
 */
public final class Natives {
  private Natives() {}

  public static void load(String path) {
    System.load(path);
  }
}
