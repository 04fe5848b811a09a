// The reader's public header compiles as C++ and keeps C linkage and the layout of its objects.
#include <cstddef>
#include <type_traits>

#include "package/npk.h"
#include "package/npk_key.h"

namespace {

static_assert(std::is_standard_layout<npk_package>::value, "package object is a plain C struct");
static_assert(std::is_standard_layout<npk_entity>::value, "entity object is a plain C struct");
static_assert(sizeof(npk_header) == NPK_HEADER_SIZE, "header copy is the 24 bytes of the file");
static_assert(offsetof(npk_entity, offset) == 0 && offsetof(npk_entity, size) == 4 &&
                  offsetof(npk_entity, content_size) == 8 && offsetof(npk_entity, flags) == 12 &&
                  offsetof(npk_entity, filetime) == 16 && offsetof(npk_entity, name_length) == 24,
              "entity fields in the order of the table record");
static_assert(offsetof(npk_package, header) == 0, "the package starts with its header copy");

}  // namespace

extern "C" {
typedef npk_package* (*OpenFn)(const char*, const int32_t*);
}

#include <gtest/gtest.h>

TEST(HeaderCxx, FunctionsAndGlobalsAreReachableFromCxx) {
  OpenFn open = &npk_package_open;
  EXPECT_NE(open, nullptr);
  EXPECT_EQ(npk_package_open(nullptr, nullptr), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_NEED_KEY);
  EXPECT_EQ(sizeof(g_npkKeyAry), 16u);
  EXPECT_GE(__use_open, 0);  // the hook switches keep their names in code
}
