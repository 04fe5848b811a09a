#include "state/MessageNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Two messages sharing a name would reach each other's handlers.
TEST(MessageNamesTest, EveryNameIsDistinctAndFollowsTheConvention) {
  std::set<std::string> names;
  for (const char* name : kAllMessageNames) {
    EXPECT_TRUE(names.insert(name).second) << name;
    const std::string text = name;
    EXPECT_TRUE(text.rfind("MSG_", 0) == 0 || text == "NSG_SHOP_MISSION") << name;
  }
  EXPECT_EQ(names.size(), 13u);
}

// The shop's refresh message is spelled with an N on both sides; a "corrected" spelling would
// still compile but no longer reach the shop.
TEST(MessageNamesTest, ShopMissionMessageBeginsWithN) {
  EXPECT_STREQ(NSG_SHOP_MISSION, "NSG_SHOP_MISSION");
}

}  // namespace
