#include "state/ProfileKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct HeadKeyCase {
  int id;
  const char* head;
  const char* newhead;
};

// Head ids are written in decimal without leading zeros; the new-flag has no separator.
TEST(ProfileKeysTest, HeadKeysAreBuiltFromTheDecimalId) {
  const HeadKeyCase cases[] = {
      {0, "head_0", "newhead0"},
      {7, "head_7", "newhead7"},
      {10, "head_10", "newhead10"},
      {21, "head_21", "newhead21"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileKeys::headKey(c.id), c.head) << c.id;
    EXPECT_EQ(ProfileKeys::newheadKey(c.id), c.newhead) << c.id;
  }
}

// Two constants sharing a spelling would make two profile values one.
TEST(ProfileKeysTest, EveryKeyIsDistinct) {
  using namespace ProfileKeys;
  std::set<std::string> keys = {maxScore,       allScore, playGameCount, playGameTime,  STR_BEFORE_TIME,
                                STR_NOW_TIME,   headId,   colorId,       dianzan,       guanzhu,
                                xinshouguoguan, shengyin, bgmusic,       guanggaoCount, money};
  EXPECT_EQ(keys.size(), 15u);
  for (int id = 0; id <= 21; ++id) {
    EXPECT_TRUE(keys.insert(headKey(id)).second) << id;
    EXPECT_TRUE(keys.insert(newheadKey(id)).second) << id;
  }
}

}  // namespace
