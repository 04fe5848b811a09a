#include <gtest/gtest.h>

#include <string>

#include "JvmHarness.hpp"

namespace {

// The desktop stand-in (host/desktop/sdk/java) must declare what the bridge calls and what the
// library exports, exactly: a method it lacks or spells differently would silently give the
// game a default. The other tests hold the bridge against the stand-in's classes as compiled
// for them; the jar the desktop program loads is built apart from those and must match them.

// Harness.staticMethods for a class of the loader, as one text.
std::string staticMethods(jobject loader, const char* className, bool nativesOnly) {
  JNIEnv* env = zltest::mainEnv();
  jclass harness = env->FindClass("zlharness/Harness");
  jmethodID describe = env->GetStaticMethodID(
      harness, "staticMethods", "(Ljava/lang/ClassLoader;Ljava/lang/String;Z)Ljava/lang/String;");
  jstring name = env->NewStringUTF(className);
  auto text = static_cast<jstring>(
      env->CallStaticObjectMethod(harness, describe, loader, name, static_cast<jboolean>(nativesOnly)));
  std::string out = "(threw)";
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  } else if (text != nullptr) {
    // The descriptors of these classes are plain ASCII.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    out = chars;
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(harness);
  return out;
}

jobject standInLoader() {
  JNIEnv* env = zltest::mainEnv();
  jclass harness = env->FindClass("zlharness/Harness");
  jmethodID makeLoader =
      env->GetStaticMethodID(harness, "makeLoader", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
  jstring jar = env->NewStringUTF(ZL_TEST_STANDIN_JAR);
  jobject loader = env->CallStaticObjectMethod(harness, makeLoader, jar);
  EXPECT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(jar);
  env->DeleteLocalRef(harness);
  return loader;
}

struct Declarations {
  const char* className;
  bool nativesOnly;  ///< the class has helpers of its own beside the native methods
};

class StandInDeclarations : public zltest::JvmTest {};

TEST_F(StandInDeclarations, TheStandInDeclaresWhatTheBridgeCallsAndTheLibraryExports) {
  const Declarations classes[] = {
      {"com.vtkd.sdk.base.LBSDK", false},
      {"com.vtkd.sdk.base.CallBackInterfaceForKestro", true},
      {"com.lumbrek.privacywebtoolsC.WebViewToolsWrapper", false},
  };
  jobject standIn = standInLoader();
  ASSERT_NE(standIn, nullptr);
  for (const Declarations& c : classes) {
    SCOPED_TRACE(c.className);
    const std::string expected = staticMethods(zltest::doublesLoader(), c.className, c.nativesOnly);
    EXPECT_NE(expected.find(' '), std::string::npos) << expected;  // the class declares methods
    EXPECT_EQ(staticMethods(standIn, c.className, c.nativesOnly), expected);
  }
  zltest::mainEnv()->DeleteLocalRef(standIn);
}

}  // namespace
