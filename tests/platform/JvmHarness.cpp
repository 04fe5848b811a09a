#include "JvmHarness.hpp"

#include <dlfcn.h>
#include <jvmti.h>
#include <stdlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/jni/JniHelper.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"

namespace zltest {
namespace {

struct Jvm {
  JavaVM* vm = nullptr;
  jvmtiEnv* tools = nullptr;
  JNIEnv* env = nullptr;
  jobject loader = nullptr;
  std::map<std::string, jclass> classes;
  std::string writable;
};

Jvm& jvm() {
  static Jvm* instance = [] {
    auto* j = new Jvm();
    std::string classPath = std::string("-Djava.class.path=") + ZL_TEST_HARNESS_CLASSPATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx96m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collectJvmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&j->vm, reinterpret_cast<void**>(&j->env), &args) != JNI_OK) {
      std::fprintf(stderr, "JNI_CreateJavaVM failed\n");
      std::abort();
    }
    // The tool interface counts local references (liveLocalReferences); tagging is all it needs.
    if (j->vm->GetEnv(reinterpret_cast<void**>(&j->tools), JVMTI_VERSION_1_2) != JNI_OK) std::abort();
    jvmtiCapabilities capabilities;
    std::memset(&capabilities, 0, sizeof capabilities);
    capabilities.can_tag_objects = 1;
    if (j->tools->AddCapabilities(&capabilities) != JVMTI_ERROR_NONE) std::abort();
    // The host's way of handing over its VM; the library's JNI_OnLoad later keeps the same one.
    engine::JniHelper::setJavaVM(j->vm);

    char pattern[] = "/tmp/zl-platform-tests-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) std::abort();
    j->writable = dir;
    static std::string removeAtExit;
    removeAtExit = j->writable;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    engine::FileUtils::getInstance()->setWritablePath(j->writable);
    return j;
  }();
  return *instance;
}

void failOnException(JNIEnv* env, const char* what) {
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << what << " threw";
  }
}

jclass harnessClass(JNIEnv* env) {
  jclass cls = env->FindClass("zlharness/Harness");
  failOnException(env, "FindClass zlharness/Harness");
  return cls;
}

jclass recorder() {
  return doubleClass("zltest.Recorder");
}

void recorderCall(const char* method, const char* signature, const char* name, ...) {
  JNIEnv* env = mainEnv();
  jmethodID id = env->GetStaticMethodID(recorder(), method, signature);
  failOnException(env, method);
  jstring jname = env->NewStringUTF(name);
  va_list rest;
  va_start(rest, name);
  // Every setter takes the name and one more argument of the signature's type.
  if (std::string(signature) == "(Ljava/lang/String;I)V" ||
      std::string(signature) == "(Ljava/lang/String;Z)V") {
    env->CallStaticVoidMethod(recorder(), id, jname, va_arg(rest, int));
  } else if (std::string(signature) == "(Ljava/lang/String;J)V") {
    env->CallStaticVoidMethod(recorder(), id, jname, va_arg(rest, long long));
  } else if (std::string(signature) == "(Ljava/lang/String;Ljava/lang/String;)V") {
    env->CallStaticVoidMethod(recorder(), id, jname, va_arg(rest, jstring));
  } else {
    env->CallStaticVoidMethod(recorder(), id, jname);
  }
  va_end(rest);
  failOnException(env, method);
  env->DeleteLocalRef(jname);
}

}  // namespace

JavaVM* vm() {
  return jvm().vm;
}
JNIEnv* mainEnv() {
  return jvm().env;
}

std::string writableDir() {
  return jvm().writable;
}

jobject doublesLoader() {
  Jvm& j = jvm();
  if (j.loader != nullptr) return j.loader;
  JNIEnv* env = j.env;
  jclass harness = harnessClass(env);
  jmethodID makeLoader =
      env->GetStaticMethodID(harness, "makeLoader", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
  jstring dir = env->NewStringUTF(ZL_TEST_DOUBLES_DIR);
  jobject loader = env->CallStaticObjectMethod(harness, makeLoader, dir);
  failOnException(env, "Harness.makeLoader");
  j.loader = env->NewGlobalRef(loader);
  env->DeleteLocalRef(loader);
  env->DeleteLocalRef(dir);
  env->DeleteLocalRef(harness);

  // The bridge library, loaded for the doubles' loader: their natives link to its exports.
  jclass natives = doubleClass("zltest.Natives");
  jmethodID load = env->GetStaticMethodID(natives, "load", "(Ljava/lang/String;)V");
  jstring path = env->NewStringUTF(ZL_TEST_BRIDGE_LIBRARY);
  env->CallStaticVoidMethod(natives, load, path);
  failOnException(env, "Natives.load");
  env->DeleteLocalRef(path);
  return j.loader;
}

jclass doubleClass(const char* binaryName) {
  Jvm& j = jvm();
  auto found = j.classes.find(binaryName);
  if (found != j.classes.end()) return found->second;
  JNIEnv* env = j.env;
  jobject loader = doublesLoader();
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  jstring name = env->NewStringUTF(binaryName);
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
  failOnException(env, binaryName);
  auto global = static_cast<jclass>(env->NewGlobalRef(cls));
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(loaderClass);
  j.classes[binaryName] = global;
  return global;
}

void handOverClassLoader() {
  JNIEnv* env = mainEnv();
  jclass kestro = doubleClass("com.vtkd.sdk.base.CallBackInterfaceForKestro");
  jmethodID init = env->GetStaticMethodID(kestro, "nativeSetInitEnvironment", "(Ljava/lang/Object;)V");
  env->CallStaticVoidMethod(kestro, init, doubleClass("com.vtkd.sdk.base.LBSDK"));
  failOnException(env, "nativeSetInitEnvironment");
}

std::vector<std::string> takeCalls() {
  JNIEnv* env = mainEnv();
  jmethodID take = env->GetStaticMethodID(recorder(), "take", "()[Ljava/lang/String;");
  auto lines = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder(), take));
  failOnException(env, "Recorder.take");
  std::vector<std::string> out;
  const jsize count = lines != nullptr ? env->GetArrayLength(lines) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto line = static_cast<jstring>(env->GetObjectArrayElement(lines, i));
    // Recorded lines are printable ASCII (the doubles escape everything else), so the
    // modified UTF-8 of GetStringUTFChars is plain ASCII here.
    const char* chars = env->GetStringUTFChars(line, nullptr);
    out.emplace_back(chars);
    env->ReleaseStringUTFChars(line, chars);
    env->DeleteLocalRef(line);
  }
  if (lines != nullptr) env->DeleteLocalRef(lines);
  return out;
}

void setIntResult(const char* name, int value) {
  recorderCall("setIntResult", "(Ljava/lang/String;I)V", name, value);
}
void setLongResult(const char* name, long long value) {
  recorderCall("setLongResult", "(Ljava/lang/String;J)V", name, value);
}
void setBooleanResult(const char* name, bool value) {
  recorderCall("setBooleanResult", "(Ljava/lang/String;Z)V", name, static_cast<int>(value));
}
void setStringResult(const char* name, const char* utf8) {
  JNIEnv* env = mainEnv();
  jstring value = utf8 != nullptr ? env->NewStringUTF(utf8) : nullptr;
  recorderCall("setStringResult", "(Ljava/lang/String;Ljava/lang/String;)V", name, value);
  if (value != nullptr) env->DeleteLocalRef(value);
}
void setStringResultUnits(const char* name, const std::u16string& units) {
  JNIEnv* env = mainEnv();
  jstring value =
      env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  recorderCall("setStringResult", "(Ljava/lang/String;Ljava/lang/String;)V", name, value);
  env->DeleteLocalRef(value);
}
void throwFrom(const char* name) {
  recorderCall("throwFrom", "(Ljava/lang/String;)V", name);
}
void setRecording(bool on) {
  JNIEnv* env = mainEnv();
  jmethodID id = env->GetStaticMethodID(recorder(), "setRecording", "(Z)V");
  env->CallStaticVoidMethod(recorder(), id, static_cast<jboolean>(on));
  failOnException(env, "Recorder.setRecording");
}

void callStaticVoid(const char* binaryName, const char* method, const char* signature, ...) {
  JNIEnv* env = mainEnv();
  jclass cls = doubleClass(binaryName);
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  failOnException(env, method);
  ASSERT_NE(id, nullptr) << binaryName << "." << method << signature;
  va_list args;
  va_start(args, signature);
  env->CallStaticVoidMethodV(cls, id, args);
  va_end(args);
  failOnException(env, method);
}

namespace {

constexpr jlong kCountedThreadTag = 0x5A4C;

jint JNICALL countLocalRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong,
                            jlong, jlong*, jlong*, jint, void* userData) {
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info->jni_local.thread_tag == kCountedThreadTag) {
    ++*static_cast<int*>(userData);
  }
  return 0;  // roots only: do not follow references from the objects
}

void tagCurrentThread(JNIEnv* env, jlong tag) {
  jthread thread = nullptr;
  jvm().tools->GetCurrentThread(&thread);
  jvm().tools->SetTag(thread, tag);
  env->DeleteLocalRef(thread);
}

}  // namespace

int liveLocalReferences(JNIEnv* env) {
  tagCurrentThread(env, kCountedThreadTag);
  jvmtiHeapCallbacks callbacks;
  std::memset(&callbacks, 0, sizeof callbacks);
  callbacks.heap_reference_callback = countLocalRoot;
  int count = 0;
  const jvmtiError error = jvm().tools->FollowReferences(0, nullptr, nullptr, &callbacks, &count);
  tagCurrentThread(env, 0);
  return error == JVMTI_ERROR_NONE ? count : -1;
}

int liveJavaThreads() {
  JNIEnv* env = mainEnv();
  jclass harness = harnessClass(env);
  jmethodID live = env->GetStaticMethodID(harness, "liveThreads", "()I");
  const jint count = env->CallStaticIntMethod(harness, live);
  failOnException(env, "Harness.liveThreads");
  env->DeleteLocalRef(harness);
  return count;
}

void JvmTest::SetUp() {
  JNIEnv* env = mainEnv();
  jmethodID reset = env->GetStaticMethodID(recorder(), "reset", "()V");
  env->CallStaticVoidMethod(recorder(), reset);
  failOnException(env, "Recorder.reset");
  engine::RecordingAudioEngine::install();
  engine::UserDefault* store = engine::UserDefault::getInstance();
  for (const auto& entry : store->getAllEntries()) store->deleteValueForKey(entry.key.c_str());
  takeJvmOutput();
}

void JvmTest::TearDown() {
  JNIEnv* env = mainEnv();
  EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception is pending";
  if (env->ExceptionCheck()) env->ExceptionClear();
  EXPECT_EQ(takeJvmOutput(), "") << "the JVM printed (see above)";
}

}  // namespace zltest
