#include "engine/jni/JniHelper.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "JvmHarness.hpp"
#include "engine/base/Log.hpp"

namespace {

using engine::JniHelper;

class JniHelperTest : public zltest::JvmTest {};

TEST_F(JniHelperTest, ANativeThreadIsAttachedOnFirstUseAndDetachedWhenItEnds) {
  const int before = zltest::liveJavaThreads();
  int during = 0;
  bool sameEnvTwice = false;
  std::thread worker([&] {
    JNIEnv* first = JniHelper::getEnv();
    sameEnvTwice = first != nullptr && JniHelper::getEnv() == first;
    // While attached the thread counts as a live Java thread.
    jclass harness = first->FindClass("zlharness/Harness");
    jmethodID live = first->GetStaticMethodID(harness, "liveThreads", "()I");
    during = first->CallStaticIntMethod(harness, live);
    first->ExceptionCheck();
    first->DeleteLocalRef(harness);
  });
  worker.join();
  EXPECT_TRUE(sameEnvTwice);
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(zltest::liveJavaThreads(), before);
}

TEST_F(JniHelperTest, TheMainThreadKeepsItsOwnEnvironment) {
  EXPECT_EQ(JniHelper::getEnv(), zltest::mainEnv());
}

TEST_F(JniHelperTest, AFailedLookupLeavesNoPendingException) {
  JniHelper::clearClassLoader(zltest::mainEnv());
  engine::JniMethodInfo info;
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/example/Missing", "m", "()V"));
  EXPECT_EQ(info.env, nullptr);
  EXPECT_FALSE(zltest::mainEnv()->ExceptionCheck());
  // A class that exists, a method that does not.
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "noSuchMethod", "()V"));
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "currentTimeMillis", "()I"));
  EXPECT_FALSE(zltest::mainEnv()->ExceptionCheck());
  ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "currentTimeMillis", "()J"));
  EXPECT_EQ(info.env, zltest::mainEnv());
  info.env->DeleteLocalRef(info.classID);
}

TEST_F(JniHelperTest, AMissingClassOrMethodIsLoggedOncePerName) {
  // A bridge call made every frame against a VM without the SDK's classes.
  JniHelper::clearClassLoader(zltest::mainEnv());
  struct Line {
    engine::LogPriority priority;
    std::string text;
  };
  std::vector<Line> lines;
  engine::setLogSink([&lines](engine::LogPriority priority, const std::string&, const std::string& text) {
    lines.push_back({priority, text});
  });
  engine::JniMethodInfo info;
  for (int call = 0; call < 50; ++call) {
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/example/OnceMissing", "m", "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "onceMissing", "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "otherMissing", "()V"));
  }
  // A class that a host is allowed to lack: a debug line, once.
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(JniHelper::findClass(zltest::mainEnv(), "com/example/OptionalActivity",
                                   JniHelper::IfMissing::EXPECTED),
              nullptr);
  }
  engine::setLogSink({});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].text.find("class com/example/OnceMissing not found"), std::string::npos);
  EXPECT_NE(lines[1].text.find("java/lang/System.onceMissing()V not found"), std::string::npos);
  EXPECT_NE(lines[2].text.find("java/lang/System.otherMissing()V not found"), std::string::npos);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].priority, engine::LogPriority::WARN) << lines[i].text;
  EXPECT_NE(lines[3].text.find("com/example/OptionalActivity"), std::string::npos);
  EXPECT_EQ(lines[3].priority, engine::LogPriority::DEBUG);
  EXPECT_FALSE(zltest::mainEnv()->ExceptionCheck());
}

TEST_F(JniHelperTest, TheApplicationsClassLoaderFindsItsClassesFromANativeThread) {
  JNIEnv* env = zltest::mainEnv();
  JniHelper::clearClassLoader(env);
  jclass direct = JniHelper::findClass(env, "com/vtkd/sdk/base/LBSDK");
  EXPECT_EQ(direct, nullptr) << "the doubles must not be on the system class path";

  zltest::handOverClassLoader();
  EXPECT_TRUE(JniHelper::hasClassLoader());
  bool found = false;
  bool systemClassToo = false;
  std::thread worker([&] {
    JNIEnv* threadEnv = JniHelper::getEnv();
    if (jclass cls = JniHelper::findClass(threadEnv, "com/vtkd/sdk/base/LBSDK")) {
      found = true;
      threadEnv->DeleteLocalRef(cls);
    }
    if (jclass cls = JniHelper::findClass(threadEnv, "java/lang/String")) {
      systemClassToo = true;
      threadEnv->DeleteLocalRef(cls);
    }
  });
  worker.join();
  EXPECT_TRUE(found);
  EXPECT_TRUE(systemClassToo);
}

TEST_F(JniHelperTest, AContextWithoutAClassLoaderIsRefusedCleanly) {
  JNIEnv* env = zltest::mainEnv();
  JniHelper::clearClassLoader(env);
  jstring notAContext = env->NewStringUTF("context");
  EXPECT_FALSE(JniHelper::setClassLoaderFrom(env, notAContext));
  EXPECT_FALSE(JniHelper::setClassLoaderFrom(env, nullptr));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(JniHelper::hasClassLoader());
  env->DeleteLocalRef(notAContext);
  // Through the export, as the SDK would call it with such an object: nothing breaks.
  jstring again = env->NewStringUTF("context");
  zltest::callStaticVoid("com.vtkd.sdk.base.CallBackInterfaceForKestro", "nativeSetInitEnvironment",
                         "(Ljava/lang/Object;)V", again);
  env->DeleteLocalRef(again);
  EXPECT_FALSE(JniHelper::hasClassLoader());
}

TEST_F(JniHelperTest, StringsConvertAsRealUtf8BothWays) {
  JNIEnv* env = zltest::mainEnv();
  const std::string text = "Zephyrline \xF0\x9F\x98\x80 caf\xC3\xA9 \xE4\xB8\xAD";
  jstring java = JniHelper::newString(env, text.c_str());
  ASSERT_NE(java, nullptr);
  const std::u16string expected = u"Zephyrline \xD83D\xDE00 caf\x00E9 \x4E2D";
  ASSERT_EQ(env->GetStringLength(java), static_cast<jsize>(expected.size()));
  std::u16string units(expected.size(), u'\0');
  env->GetStringRegion(java, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(&units[0]));
  EXPECT_EQ(units, expected);
  EXPECT_EQ(JniHelper::jstringToString(env, java), text);
  env->DeleteLocalRef(java);

  jstring empty = JniHelper::newString(env, nullptr);
  EXPECT_EQ(env->GetStringLength(empty), 0);
  env->DeleteLocalRef(empty);
  EXPECT_EQ(JniHelper::jstringToString(env, nullptr), "");
}

}  // namespace
