#pragma once

// The engine's Java-bridge helper. This is the one engine header that exposes JNI types: it is
// the boundary to the Java side, and only the platform bridge includes it.

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

/// A static method found by `JniHelper::getStaticMethodInfo`: the current thread's environment,
/// a local reference to the class (the caller deletes it) and the method id.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

/// Process-wide access to the Java VM the library runs in.
///
/// The VM comes from `JNI_OnLoad` when the JVM loads the library, or from a host that created
/// the VM itself (`setJavaVM`). Every function may be called from any thread; a native thread
/// that is not attached yet is attached on its first `getEnv` and detached when it exits.
class JniHelper {
 public:
  /// Keeps the VM that later calls use; null forgets it (a host does so before it destroys the
  /// VM, so that threads which exit afterwards do not try to detach from it).
  static void setJavaVM(JavaVM* vm);

  /// The VM kept by `setJavaVM` or `JNI_OnLoad`, or null.
  static JavaVM* getJavaVM();

  /// The calling thread's JNI environment, attaching the thread to the VM if it is not attached
  /// (such a thread is detached again when it exits). Null, with a log line, when there is no VM
  /// or the attach fails.
  static JNIEnv* getEnv();

  /// Keeps the class loader of `context` (any object with a method
  /// `ClassLoader getClassLoader()`, such as an Android context or a `java.lang.Class`) as a
  /// global reference and uses it to find classes from then on, so that threads the JVM did
  /// not start find the application's classes too. Replaces a loader kept before. False, with
  /// a log line and no pending exception, when the loader cannot be had.
  static bool setClassLoaderFrom(JNIEnv* env, jobject context);

  /// True once `setClassLoaderFrom` has kept a loader.
  static bool hasClassLoader();

  /// Drops the kept class loader (its global reference is deleted); later lookups use
  /// `FindClass` again.
  static void clearClassLoader(JNIEnv* env);

  /// How a missing class is logged.
  enum class IfMissing {
    REPORT,    ///< a warning, the first time that class is found missing
    EXPECTED,  ///< a debug line only (a class that some hosts do not have)
  };

  /// Finds a class by its JNI name ("com/vtkd/sdk/base/LBSDK"): through the kept class loader
  /// when there is one, else (or when that fails) through `FindClass`. Returns a local
  /// reference the caller deletes, or null with no pending exception left behind. A missing
  /// class is logged once per name for the whole process, however often it is asked for.
  static jclass findClass(JNIEnv* env, const char* className, IfMissing ifMissing = IfMissing::REPORT);

  /// Looks up a static method of a class on the current thread. On success `info` holds the
  /// environment, a local class reference (the caller deletes it) and the method id. False when
  /// there is no environment or the class or method is missing (each logged once per name, as a
  /// warning); no Java exception is left pending and no local reference is left over, so the
  /// next JNI call is legal.
  [[nodiscard]] static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                                const char* methodName, const char* signature);

  /// A new local Java string holding the UTF-8 text (null counts as empty). Characters outside
  /// the Basic Multilingual Plane arrive in Java as surrogate pairs, which `NewStringUTF` would
  /// not do with real UTF-8. Null only if the VM is out of memory (the exception is cleared).
  static jstring newString(JNIEnv* env, const char* utf8);

  /// The UTF-8 text of a Java string (real UTF-8, so surrogate pairs become four-byte
  /// sequences); empty for null. Does not delete the reference.
  static std::string jstringToString(JNIEnv* env, jstring string);

  /// Binds native methods of a class (found as by findClass) to functions, one method at a time,
  /// for a host that links the library into its own program, where the VM cannot find the JNI
  /// exports by name. Returns how many methods could not be bound (all of them when the class
  /// is missing), each with a log line; no exception is left pending.
  [[nodiscard]] static int registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods,
                                           int count);

  /// Clears a pending Java exception, if any, and writes a log line naming `context` and the
  /// exception. True when there was one.
  static bool logAndClearException(JNIEnv* env, const char* context);
};

/// Deletes the local references added to it when it goes out of scope, newest first, so that a
/// bridge call leaves no local reference behind on any path.
class JniLocalRefs {
 public:
  /// Collects references of the thread whose environment `env` is (they are deleted through it).
  explicit JniLocalRefs(JNIEnv* env) : m_env(env) {}
  JniLocalRefs(const JniLocalRefs&) = delete;
  JniLocalRefs& operator=(const JniLocalRefs&) = delete;
  /// Deletes every reference added, newest first.
  ~JniLocalRefs();

  /// Takes ownership of one local reference; null is ignored. Returns the reference.
  template <typename T>
  T add(T ref) {
    if (ref != nullptr) m_refs.push_back(ref);
    return ref;
  }

 private:
  JNIEnv* m_env;
  std::vector<jobject> m_refs;
};

}  // namespace engine
