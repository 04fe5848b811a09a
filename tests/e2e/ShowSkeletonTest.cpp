// zephyrline --show-skeleton as an artist runs it on an exported skeleton: what it lists on
// standard output.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/Program.hpp"

namespace {

using ZephyrlineShowSkeleton = e2e::ProgramTest;

// The "shortfalls: N" line counts every shortfall listed under it, an atlas page that could not be
// loaded among them.
TEST_F(ZephyrlineShowSkeleton, AnAtlasPageThatCannotBeLoadedIsCountedAmongTheShortfalls) {
  write("hero.atlas", "missing-page.png\n\tsize: 8, 8\nred\n\tbounds: 0, 0, 8, 8\n");
  write("hero.json",
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "red"}],
            "skins": {"default": {"s": {"red": {"width": 8, "height": 8}}}}, "animations": {"idle": {}}})");
  const e2e::ProgramRun r =
      runHeadless({"--show-skeleton", file("hero.json"), file("hero.atlas"), "--frames", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("shortfalls: 1\n  atlas page " + file("missing-page.png") + " could not be loaded\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
