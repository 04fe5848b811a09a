/*
 * Checks how the path of the JVM library is chosen from a Java home and a built-in fallback, and
 * that a library which can't be used yields null together with the loader's own message.
 */
#include "host/desktop/sdk/JavaVmLibrary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Null and empty both mean no Java home is set. A trailing slash must not end up doubled in the
// path.
TEST(JavaVmLibrary, JavaHomeNamesTheJdkWhoseServerVmIsLoadedElseTheBuiltOne) {
  const std::string built = "/built/jdk/lib/server/libjvm.so";
  EXPECT_EQ(host::javaVmLibraryPath(nullptr, built), built);
  EXPECT_EQ(host::javaVmLibraryPath("", built), built);
  EXPECT_EQ(host::javaVmLibraryPath("/opt/jdk-21", built), "/opt/jdk-21/lib/server/libjvm.so");
  EXPECT_EQ(host::javaVmLibraryPath("/opt/jdk-21/", built), "/opt/jdk-21/lib/server/libjvm.so");
}

struct UnusableCase {
  const char* path;
  const char* reason;  // part of the loader's text
};

TEST(JavaVmLibrary, ALibraryThatCannotServeGivesTheLoadersReason) {
  const UnusableCase cases[] = {
      {"/nonexistent/lib/server/libjvm.so",
       "/nonexistent/lib/server/libjvm.so: cannot open shared object file"},
      // A library that loads but holds no VM: the C library, already in the process.
      {"libc.so.6", "undefined symbol: JNI_CreateJavaVM"},
  };
  for (const UnusableCase& c : cases) {
    std::string error;
    // The two cases fail at different steps: the first when the file is opened, the second when
    // the symbol is looked up.
    EXPECT_EQ(host::loadJavaVmLibrary(c.path, error), nullptr) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
