#pragma once

// One JVM per test process, created on first use with -Xcheck:jni and a vfprintf hook that
// collects everything the JVM prints (its JNI warnings among it; see JvmOutput.hpp). JvmTest
// fails a test whose JVM printed anything or that left a Java exception pending.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "JvmOutput.hpp"

namespace zltest {

/// The test process's VM (created on first call; never destroyed) and the main thread's
/// environment.
JavaVM* vm();
JNIEnv* mainEnv();

/// A class of the Java doubles by binary name ("com.vtkd.sdk.base.LBSDK"), loaded through the
/// doubles' own class loader (global reference, kept). The first call also loads the bridge
/// library for that loader, so the doubles' native methods reach its exports.
jclass doubleClass(const char* binaryName);

/// The doubles' class loader (global reference).
jobject doublesLoader();

/// Hands the doubles' class loader to the bridge as the SDK does at start:
/// CallBackInterfaceForKestro.nativeSetInitEnvironment(<a class of the doubles>).
void handOverClassLoader();

/// The calls the doubles recorded since the last take, as "Class.method(args)" lines.
std::vector<std::string> takeCalls();

/// Answers of the doubles, by recorded name ("LBSDK.iCSRVG").
void setIntResult(const char* name, int value);
void setLongResult(const char* name, long long value);
void setBooleanResult(const char* name, bool value);
void setStringResult(const char* name, const char* utf8);  ///< null: the method returns null
void setStringResultUnits(const char* name, const std::u16string& units);
void throwFrom(const char* name);
void setRecording(bool on);

/// Calls a static void method of a double with JNI on the main thread (the JVM runs a native
/// method through its export); fails the test if it throws.
void callStaticVoid(const char* binaryName, const char* method, const char* signature, ...);

/// The live local references of the calling thread (attached, with `env` its environment),
/// counted exactly through the JVM's tool interface: every JNI-local root of the thread.
int liveLocalReferences(JNIEnv* env);

/// Threads alive in the main thread group of the VM.
int liveJavaThreads();

/// The writable folder of this test process (a fresh temporary folder).
std::string writableDir();

/// Base fixture: a VM, fresh doubles, a fresh recording audio engine and an empty store; on
/// tear-down, no JVM output and no pending exception.
class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace zltest
