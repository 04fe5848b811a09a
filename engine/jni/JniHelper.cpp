/*
 * Connects native code to a Java VM: it keeps one VM pointer for the process, hands each thread
 * its JNI environment, and builds class lookup, method lookup, native registration and string
 * conversion on top. getStaticMethodInfo goes through getEnv and then findClass, which tries the
 * kept class loader before FindClass. The VM has to be stored, by JNI_OnLoad or setJavaVM, before
 * getEnv can succeed, while the class loader is optional. Failed lookups clear their Java
 * exception before returning, because most JNI calls are illegal while one is pending.
 */
#include "engine/jni/JniHelper.hpp"

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/jni/Utf16.hpp"

namespace engine {
namespace {

constexpr const char* kTag = "JniHelper";

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<bool> g_noVmLogged{false};

// The application's class loader (a global reference) and its loadClass method. Guarded by the
// mutex; lookups take a local reference under the lock and call Java without it, because
// loading a class may run Java code that comes back into native code and looks up classes.
std::mutex g_loaderMutex;
jobject g_classLoader = nullptr;
jmethodID g_loadClass = nullptr;

// Detaches the thread at its exit when this helper attached it. Threads the JVM started, and
// threads attached by someone else, are never detached here.
struct ThreadDetacher {
  JavaVM* attachedTo = nullptr;
  ~ThreadDetacher() {
    // The comparison with g_vm skips the detach when setJavaVM has since forgotten or replaced the
    // VM, as attachedTo may then point to a destroyed one.
    if (attachedTo != nullptr && attachedTo == g_vm.load()) attachedTo->DetachCurrentThread();
  }
};
thread_local ThreadDetacher g_threadDetacher;

// Names of the classes and methods already reported missing: a bridge call that is made every
// frame against a VM without the SDK's classes logs its missing piece once, not once a call.
std::mutex g_reportedMutex;
// Callers must hold g_reportedMutex while they use the returned set.
std::set<std::string>& reportedMissing() {
  static std::set<std::string> names;
  return names;
}

// True the first time `name` is reported missing.
bool firstReport(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_reportedMutex);
  return reportedMissing().insert(name).second;
}

// Clears a pending exception without a log line; true when there was one.
bool clearQuietly(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// "com/vtkd/sdk/base/LBSDK" -> "com.vtkd.sdk.base.LBSDK", the binary name loadClass expects.
std::string binaryName(const char* className) {
  std::string name(className);
  for (char& c : name) {
    if (c == '/') c = '.';
  }
  return name;
}

// Returns null with no exception pending when there is no loader or the load fails, so findClass
// can simply go on to FindClass.
jclass loadThroughClassLoader(JNIEnv* env, const char* className) {
  jobject loader = nullptr;
  jmethodID loadClass = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    if (g_classLoader == nullptr) return nullptr;
    // The local reference keeps the loader alive after the lock is released, even if another
    // thread replaces or clears g_classLoader and deletes the global reference meanwhile.
    loader = env->NewLocalRef(g_classLoader);
    loadClass = g_loadClass;
  }
  if (loader == nullptr) return nullptr;
  JniLocalRefs refs(env);
  refs.add(loader);
  jstring name = refs.add(env->NewStringUTF(binaryName(className).c_str()));
  // clearQuietly stands first so that it runs even when name is null; a failed NewStringUTF leaves
  // an exception that would make the next call illegal.
  if (clearQuietly(env) || name == nullptr) return nullptr;
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
  if (clearQuietly(env)) {
    if (cls != nullptr) env->DeleteLocalRef(cls);
    return nullptr;
  }
  // cls is deliberately not added to refs, whose destructor would delete it; the caller owns it.
  return cls;
}

}  // namespace

JniLocalRefs::~JniLocalRefs() {
  for (auto it = m_refs.rbegin(); it != m_refs.rend(); ++it) m_env->DeleteLocalRef(*it);
}

void JniHelper::setJavaVM(JavaVM* vm) {
  g_vm.store(vm);
  // Rearms the message, so that losing the VM again later is logged once more.
  if (vm != nullptr) g_noVmLogged.store(false);
}

JavaVM* JniHelper::getJavaVM() {
  return g_vm.load();
}

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm.load();
  if (vm == nullptr) {
    // Without a VM every bridge call ends here; one line says so, not one per call.
    if (!g_noVmLogged.exchange(true))
      logPrint(LogPriority::DEBUG, kTag, "JniHelper.cpp: no Java VM, Java calls are skipped");
    return nullptr;
  }
  JNIEnv* env = nullptr;
  const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // A thread that is already attached leaves here without touching g_threadDetacher, so a thread
  // attached by someone else stays theirs to detach.
  if (state == JNI_OK) return env;
  if (state == JNI_EDETACHED) {
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || env == nullptr) {
      logPrint(LogPriority::ERROR, kTag, "JniHelper.cpp: attaching the thread to the Java VM failed");
      return nullptr;
    }
    // Remembered only after a successful attach; the thread_local destructor uses it when the
    // thread exits.
    g_threadDetacher.attachedTo = vm;
    return env;
  }
  logPrint(LogPriority::ERROR, kTag, "JniHelper.cpp: the Java VM does not offer JNI 1.6 (GetEnv gave %d)",
           static_cast<int>(state));
  return nullptr;
}

bool JniHelper::setClassLoaderFrom(JNIEnv* env, jobject context) {
  if (env == nullptr || context == nullptr) {
    logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: no context to take the class loader from");
    return false;
  }
  JniLocalRefs refs(env);
  jclass contextClass = refs.add(env->GetObjectClass(context));
  jmethodID getClassLoader = env->GetMethodID(contextClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  if (clearQuietly(env) || getClassLoader == nullptr) {
    logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: the context has no getClassLoader()");
    return false;
  }
  jobject loader = refs.add(env->CallObjectMethod(context, getClassLoader));
  // getClassLoader may return null without throwing, as java.lang.Class does for bootstrap
  // classes, so both outcomes are checked.
  if (logAndClearException(env, "getClassLoader") || loader == nullptr) {
    logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: the context gave no class loader");
    return false;
  }
  jclass loaderClass = refs.add(env->FindClass("java/lang/ClassLoader"));
  if (clearQuietly(env) || loaderClass == nullptr) {
    logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: class java/lang/ClassLoader not found");
    return false;
  }
  // A method id stays valid while its class is loaded. ClassLoader is a bootstrap class that is
  // not unloaded, so the id can be kept without a global reference to loaderClass.
  jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  if (clearQuietly(env) || loadClass == nullptr) {
    logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: ClassLoader.loadClass not found");
    return false;
  }
  // A local reference belongs to this thread and ends with the native call; only a global one can
  // serve other threads later.
  jobject global = env->NewGlobalRef(loader);
  if (global == nullptr) {
    clearQuietly(env);
    logPrint(LogPriority::ERROR, kTag, "JniHelper.cpp: no global reference for the class loader");
    return false;
  }
  jobject previous = nullptr;
  {
    // Loader and method id change under one lock, so a lookup sees a matching pair. The old
    // reference is deleted after the swap, when no new lookup can pick it up.
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    previous = g_classLoader;
    g_classLoader = global;
    g_loadClass = loadClass;
  }
  if (previous != nullptr) env->DeleteGlobalRef(previous);
  return true;
}

bool JniHelper::hasClassLoader() {
  std::lock_guard<std::mutex> lock(g_loaderMutex);
  return g_classLoader != nullptr;
}

void JniHelper::clearClassLoader(JNIEnv* env) {
  jobject previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    previous = g_classLoader;
    g_classLoader = nullptr;
    g_loadClass = nullptr;
  }
  if (previous != nullptr && env != nullptr) env->DeleteGlobalRef(previous);
}

jclass JniHelper::findClass(JNIEnv* env, const char* className, IfMissing ifMissing) {
  if (env == nullptr || className == nullptr) return nullptr;
  if (jclass cls = loadThroughClassLoader(env, className)) return cls;
  jclass cls = env->FindClass(className);
  if (clearQuietly(env) || cls == nullptr) {
    if (cls != nullptr) env->DeleteLocalRef(cls);
    // The first miss of a name decides its log level; later misses are silent whichever ifMissing
    // they pass.
    if (firstReport(className)) {
      logPrint(ifMissing == IfMissing::EXPECTED ? LogPriority::DEBUG : LogPriority::WARN, kTag,
               "JniHelper.cpp: class %s not found", className);
    }
    return nullptr;
  }
  return cls;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  // Resetting first means a failed lookup leaves null members, not those of an earlier success.
  info = JniMethodInfo{};
  JNIEnv* env = getEnv();
  if (env == nullptr) return false;
  jclass cls = findClass(env, className);
  if (cls == nullptr) return false;
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (clearQuietly(env) || method == nullptr) {
    env->DeleteLocalRef(cls);
    // The key includes the signature, so overloads are reported separately: class "a/B", method
    // "run" and signature "()V" give "a/B.run()V".
    if (firstReport(std::string(className) + "." + methodName + signature)) {
      logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: static method %s.%s%s not found", className,
               methodName, signature);
    }
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

jstring JniHelper::newString(JNIEnv* env, const char* utf8) {
  if (env == nullptr) return nullptr;
  const std::u16string units = utf8ToUtf16(utf8 != nullptr ? std::string_view(utf8) : std::string_view());
  // jchar and char16_t are both 16-bit unsigned code units; the VM only reads them.
  jstring string =
      env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (logAndClearException(env, "NewString")) {
    if (string != nullptr) env->DeleteLocalRef(string);
    return nullptr;
  }
  return string;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring string) {
  if (env == nullptr || string == nullptr) return std::string();
  const jsize length = env->GetStringLength(string);
  std::u16string units(static_cast<size_t>(length), u'\0');
  // GetStringRegion copies into units, so there is no VM buffer to release afterwards. An empty
  // string skips the call, and units stays empty.
  if (length > 0) env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(&units[0]));
  if (clearQuietly(env)) return std::string();
  return utf16ToUtf8(units);
}

int JniHelper::registerNatives(JNIEnv* env, const char* className, const JNINativeMethod* methods,
                               int count) {
  // Without an environment nothing can be bound, so a count of 3 returns 3; a zero or negative
  // count returns 0.
  if (env == nullptr || count <= 0) return count > 0 ? count : 0;
  jclass cls = findClass(env, className);
  if (cls == nullptr) {
    logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: cannot bind native methods: class %s not found",
             className);
    return count;
  }
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    // Methods are registered singly so that one the class does not declare does not stop the rest.
    if (env->RegisterNatives(cls, &methods[i], 1) != JNI_OK || clearQuietly(env)) {
      // When RegisterNatives fails, the || above skips its clearQuietly, so the exception is
      // cleared here, before the next iteration calls JNI again.
      clearQuietly(env);
      logPrint(LogPriority::WARN, kTag, "JniHelper.cpp: %s declares no native method %s%s", className,
               methods[i].name, methods[i].signature);
      ++failed;
    }
  }
  env->DeleteLocalRef(cls);
  return failed;
}

bool JniHelper::logAndClearException(JNIEnv* env, const char* context) {
  if (env == nullptr || !env->ExceptionCheck()) return false;
  // The order matters: the throwable must be fetched before ExceptionClear drops it, and the
  // exception cleared before the calls below, which are illegal while it is pending.
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "(unknown exception)";
  if (thrown != nullptr) {
    JniLocalRefs refs(env);
    refs.add(thrown);
    jclass throwableClass = refs.add(env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    if (!clearQuietly(env) && toString != nullptr) {
      auto description = refs.add(static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
      // toString is Java code and may itself throw; that second exception is cleared quietly and
      // the placeholder text is logged.
      if (!clearQuietly(env) && description != nullptr) text = jstringToString(env, description);
    }
  }
  logPrint(LogPriority::WARN, kTag, "%s threw %s; the exception was cleared", context, text.c_str());
  return true;
}

}  // namespace engine

// Called by the JVM when it loads the library: keep the VM for every later call.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::JniHelper::setJavaVM(vm);
  // Tells the JVM which JNI version the library needs, the same one getEnv asks for.
  return JNI_VERSION_1_6;
}
