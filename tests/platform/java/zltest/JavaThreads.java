package zltest;

import com.vtkd.sdk.base.CallBackInterfaceForKestro;

/** Calls the SDK callback class's native methods from threads of the JVM's own, as the SDK does. */
public final class JavaThreads {
  private JavaThreads() {}

  /** Calls nativeFinishReward (finished) or nativeNotFinishReward `times` times from a new JVM thread, and waits for it. */
  public static void rewardFromJavaThread(final boolean finished, final int times) throws InterruptedException {
    Thread thread = new Thread(() -> {
      for (int i = 0; i < times; ++i) {
        if (finished) {
          CallBackInterfaceForKestro.nativeFinishReward("reward");
        } else {
          CallBackInterfaceForKestro.nativeNotFinishReward("reward");
        }
      }
    }, "sdk-reward");
    thread.start();
    thread.join();
  }

  /** Calls nativeShowGDPRDialog from a new JVM thread and waits for it. */
  public static void gdprFromJavaThread(final int code) throws InterruptedException {
    Thread thread = new Thread(() -> CallBackInterfaceForKestro.nativeShowGDPRDialog(code, "first", "second"), "sdk-gdpr");
    thread.start();
    thread.join();
  }
}
