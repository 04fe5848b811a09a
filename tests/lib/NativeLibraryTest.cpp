// libzephyrline.so as the Java side uses it: every native method that the SDK's classes declare
// (as the desktop stand-in declares them) is a dynamic symbol of the library under its JNI name,
// and a JVM that loads the library with System.load reaches the exports by name, both ways.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SdkConfig.h"

namespace {

#define ZL_STRINGIFY_(x) #x
#define ZL_STRINGIFY(x) ZL_STRINGIFY_(x)

// The names of the methods a Java source declares `native`: in each declaration
// "... native <type> <name>(", the word before the parenthesis.
std::vector<std::string> nativeMethodsOf(const std::string& javaFile) {
  std::ifstream in(javaFile);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const std::size_t native = line.find(" native ");
    const std::size_t paren = line.find('(', native);
    if (native == std::string::npos || paren == std::string::npos) continue;
    std::size_t begin = paren;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(line[begin - 1])) || line[begin - 1] == '_'))
      --begin;
    if (begin < paren) names.push_back(line.substr(begin, paren - begin));
  }
  return names;
}

TEST(NativeLibrary, EveryNativeMethodOfTheSdkClassesIsAnExport) {
  void* library = dlopen(ZL_NATIVE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();

  struct JavaClass {
    const char* source;
    const char* prefix;
    std::size_t natives;
  };
  const JavaClass classes[] = {
      {"/com/vtkd/sdk/base/CallBackInterfaceForKestro.java",
       "Java_com_vtkd_sdk_base_CallBackInterfaceForKestro_", 54},
      {"/com/lumbrek/privacywebtoolsC/WebViewToolsWrapper.java",
       "Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_", 3},
  };
  for (const JavaClass& c : classes) {
    const std::vector<std::string> methods = nativeMethodsOf(std::string(ZL_STANDIN_JAVA_DIR) + c.source);
    EXPECT_EQ(methods.size(), c.natives) << c.source;
    for (const std::string& method : methods) {
      const std::string name = c.prefix + method;
      EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
  }
  // The JVM's entry, the host activity's two methods under the configured class, and some of
  // the plain C functions of the bridge (outbound calls, slot setters, the privacy web).
  const std::string activity = ZL_STRINGIFY(ZL_HOST_ACTIVITY_JNI_PREFIX);
  const std::string others[] = {"JNI_OnLoad",
                                activity + "nativeHomeCallBack",
                                activity + "nativeLauncherBugCallBack",
                                "showRewardVideoGroup",
                                "copyFileFromAssetsToSDCard",
                                "isIphoneX",
                                "getVersionName",
                                "startNotificationNew",
                                "setRewardVedioCallBack",
                                "setShowGDPRDialogCallBack",
                                "setOpenEmailCallBack",
                                "openPrivacyWeb",
                                "closeHtml"};
  for (const std::string& name : others) EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
  dlclose(library);
}

std::mutex g_printedMutex;
std::string g_printed;

jint JNICALL jvmPrint(FILE* stream, const char* format, va_list args) {
  char buffer[4096];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length > 0) {
    std::lock_guard<std::mutex> lock(g_printedMutex);
    g_printed += buffer;
    std::fputs(buffer, stream != nullptr ? stream : stderr);
  }
  return length;
}

std::vector<std::string> g_rewards;

void recordReward(const char* text) {
  g_rewards.emplace_back(text);
}

TEST(NativeLibrary, AJvmLoadsItAndReachesItsExportsByName) {
  char pattern[] = "/tmp/zl-native-library-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string classPath = std::string("-Djava.class.path=") + ZL_STANDIN_JAR;
  const std::string library = std::string("-Dzephyrline.library=") + ZL_NATIVE_LIBRARY;
  const std::string log = "-Dzephyrline.sdkLog=" + dir + "/sdk.log";
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>(library.c_str()), nullptr},
      {const_cast<char*>(log.c_str()), nullptr},
      {const_cast<char*>("-Dzephyrline.tall=true"), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&jvmPrint)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
  args.options = options;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

  // The stand-in loads the library itself; its start hands the class loader over through the
  // export nativeSetInitEnvironment, which the JVM finds by its name.
  jclass sdk = env->FindClass("com/vtkd/sdk/base/DesktopSdk");
  ASSERT_NE(sdk, nullptr);
  env->CallStaticVoidMethod(sdk, env->GetStaticMethodID(sdk, "start", "()V"));
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(sdk);

  // The library the JVM loaded, with its own callback slots.
  void* loaded = dlopen(ZL_NATIVE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(loaded, nullptr) << "the JVM did not load " << ZL_NATIVE_LIBRARY;
  using SetReward = void (*)(void (*)(const char*), void (*)(const char*));
  auto setReward = reinterpret_cast<SetReward>(dlsym(loaded, "setRewardVedioCallBack"));
  ASSERT_NE(setReward, nullptr);
  setReward(&recordReward, nullptr);

  // Java to native: the callback class's native method reaches the export.
  jclass callbacks = env->FindClass("com/vtkd/sdk/base/CallBackInterfaceForKestro");
  ASSERT_NE(callbacks, nullptr);
  jstring text = env->NewStringUTF("from java");
  env->CallStaticVoidMethod(
      callbacks, env->GetStaticMethodID(callbacks, "nativeFinishReward", "(Ljava/lang/String;)V"), text);
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(callbacks);
  EXPECT_EQ(g_rewards, std::vector<std::string>{"from java"});

  // Native to Java: the library's bridge calls the stand-in through the VM it kept in JNI_OnLoad.
  auto isTall = reinterpret_cast<int (*)()>(dlsym(loaded, "isIphoneX"));
  ASSERT_NE(isTall, nullptr);
  EXPECT_EQ(isTall(), 1);

  std::ifstream in(dir + "/sdk.log");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "sdk: started");
  {
    std::lock_guard<std::mutex> lock(g_printedMutex);
    EXPECT_EQ(g_printed, "") << "the JVM printed";
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

TEST(NativeLibrary, TheNativeEntryKeepsExactlyOneApplicationObject) {
  void* library = dlopen(ZL_NATIVE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto entry = reinterpret_cast<void (*)(JNIEnv*)>(dlsym(library, "zephyrline_android_app_init"));
  ASSERT_NE(entry, nullptr);
  // The library's own engine says which application object is alive.
  using InstanceFn = void* (*)();
  auto instance = reinterpret_cast<InstanceFn>(dlsym(library, "_ZN6engine11Application11getInstanceEv"));
  ASSERT_NE(instance, nullptr);
  entry(nullptr);
  void* first = instance();
  EXPECT_NE(first, nullptr);
  entry(nullptr);  // a second call replaces (and destroys) the first
  void* second = instance();
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first);  // made while the first was still alive, which it then replaced
  entry(nullptr);
  EXPECT_NE(instance(), nullptr);
  dlclose(library);
}

}  // namespace
