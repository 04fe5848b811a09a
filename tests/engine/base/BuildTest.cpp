#include <gtest/gtest.h>

#include <cassert>

namespace {

// The test build keeps assert() on in every build type (ZL_KEEP_ASSERTS), so the engine's own
// checks run under the tests.
TEST(Build, AssertsAreOnInTheTestBuild) {
#ifdef NDEBUG
  ADD_FAILURE() << "NDEBUG is defined: assert() does nothing in this build";
#endif
  EXPECT_DEATH(assert(false && "an engine check"), "an engine check");
}

}  // namespace
