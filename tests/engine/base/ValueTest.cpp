/*
 * Pins down how engine::Value converts, compares, copies and changes kind. A table drives the
 * plain conversions: each row holds one stored value and the result expected from five accessors.
 * Separate tests cover what the table leaves out, namely numbers beyond the integer ranges,
 * unsigned reads, assignment from inside the value itself, and container access that changes the
 * value or the map it reads.
 */
#include "engine/base/Value.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// One stored value and what each accessor must read from it.
struct ConversionCase {
  // Shown by SCOPED_TRACE, so a failure inside the shared loop names its row.
  const char* name;
  Value value;
  int asInt;
  float asFloat;
  double asDouble;
  bool asBool;
  const char* asString;
};

// Reals are cut toward zero, so 12.7 gives 12 and -2.9 gives -2. Text is read separately for each
// target: "1e3" is 1 as an int, because integer reading stops at the e, but 1000 as a real. As a
// bool, text is true for "true" or a number other than zero, so "abc" and "0" are both false.
// Containers read as zero, false and empty text.
std::vector<ConversionCase> conversionCases() {
  return {
      {"none", Value(), 0, 0.0f, 0.0, false, ""},
      {"int", Value(12), 12, 12.0f, 12.0, true, "12"},
      {"int zero", Value(0), 0, 0.0f, 0.0, false, "0"},
      {"int negative", Value(-7), -7, -7.0f, -7.0, true, "-7"},
      {"float", Value(0.5f), 0, 0.5f, 0.5, true, "0.5"},
      {"float truncates", Value(12.7f), 12, 12.7f, static_cast<double>(12.7f), true, "12.7"},
      {"float negative truncates", Value(-2.9f), -2, -2.9f, static_cast<double>(-2.9f), true, "-2.9"},
      {"float whole", Value(3.0f), 3, 3.0f, 3.0, true, "3"},
      {"double", Value(770.9), 770, 770.9f, 770.9, true, "770.9"},
      {"double large", Value(1e6), 1000000, 1e6f, 1e6, true, "1e+06"},
      {"bool true", Value(true), 1, 1.0f, 1.0, true, "true"},
      {"bool false", Value(false), 0, 0.0f, 0.0, false, "false"},
      {"text int", Value("12"), 12, 12.0f, 12.0, true, "12"},
      {"text half", Value("0.5"), 0, 0.5f, 0.5, true, "0.5"},
      {"text real", Value("12.7"), 12, 12.7f, 12.7, true, "12.7"},
      {"text negative", Value("-3.25"), -3, -3.25f, -3.25, true, "-3.25"},
      {"text plus and spaces", Value("  +42"), 42, 42.0f, 42.0, true, "  +42"},
      {"text exponent", Value("1e3"), 1, 1000.0f, 1000.0, true, "1e3"},
      {"text leading number", Value("25px"), 25, 25.0f, 25.0, true, "25px"},
      {"text true", Value("true"), 0, 0.0f, 0.0, true, "true"},
      {"text false", Value("false"), 0, 0.0f, 0.0, false, "false"},
      {"text one", Value("1"), 1, 1.0f, 1.0, true, "1"},
      {"text zero", Value("0"), 0, 0.0f, 0.0, false, "0"},
      {"text word", Value("abc"), 0, 0.0f, 0.0, false, "abc"},
      {"text empty", Value(""), 0, 0.0f, 0.0, false, ""},
      {"text int overflow", Value("99999999999"), INT_MAX, 99999999999.0f, 99999999999.0, true,
       "99999999999"},
      {"text int underflow", Value("-99999999999"), INT_MIN, -99999999999.0f, -99999999999.0, true,
       "-99999999999"},
      {"vector", Value(ValueVector{Value(1)}), 0, 0.0f, 0.0, false, ""},
      {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0.0f, 0.0, false, ""},
  };
}

TEST(Value, ConversionTable) {
  for (const ConversionCase& c : conversionCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    // The floating-point checks allow a few units in the last place, while int, bool and text must
    // match exactly.
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
  }
}

TEST(Value, NumbersOutsideTheIntRangeSaturateInsteadOfOverflowing) {
  // Converting a double that does not fit into an int is undefined behaviour in C++, so the range
  // has to be tested before the cast. NaN belongs to neither end and is expected to read as 0.
  EXPECT_EQ(Value(1e20).asInt(), INT_MAX);
  EXPECT_EQ(Value(-1e20).asInt(), INT_MIN);
  EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(), 0);
  EXPECT_EQ(Value(std::numeric_limits<float>::infinity()).asInt(), INT_MAX);
  EXPECT_EQ(Value("1e400").asInt(), 1);  // the leading integer only
  EXPECT_TRUE(std::isinf(Value("1e400").asDouble()));
  // Too small for a double, so it underflows to zero, the opposite end from the infinity above.
  EXPECT_EQ(Value("1e-400").asDouble(), 0.0);
}

TEST(Value, UnsignedReadTruncatesAndClamps) {
  EXPECT_EQ(Value(770.9f).asUnsignedInt(), 770u);  // a blend factor stored as a real
  EXPECT_EQ(Value(770).asUnsignedInt(), 770u);
  // Unlike a conversion that wraps, the unsigned read keeps to 0 and UINT_MAX at the ends: -1
  // gives 0, not 4294967295.
  EXPECT_EQ(Value("771.5").asUnsignedInt(), 771u);
  EXPECT_EQ(Value(-1).asUnsignedInt(), 0u);
  EXPECT_EQ(Value(-3.5).asUnsignedInt(), 0u);
  EXPECT_EQ(Value(1e12).asUnsignedInt(), UINT_MAX);
  EXPECT_EQ(Value().asUnsignedInt(), 0u);
}

TEST(Value, TypesAndEquality) {
  EXPECT_EQ(Value().getType(), Value::Type::NONE);
  EXPECT_TRUE(Value().isNull());
  EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
  EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
  EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
  EXPECT_EQ(Value(true).getType(), Value::Type::BOOLEAN);
  // A string literal converts to bool more readily than to std::string, so text needs a const
  // char* overload of its own or this would be a BOOLEAN.
  EXPECT_EQ(Value("x").getType(), Value::Type::STRING);
  EXPECT_EQ(Value(ValueVector{}).getType(), Value::Type::VECTOR);
  EXPECT_EQ(Value(ValueMap{}).getType(), Value::Type::MAP);

  EXPECT_EQ(Value(1), Value(1));
  EXPECT_NE(Value(1), Value(1.0f));  // no conversion in comparisons
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_EQ(Value(ValueMap{{"a", Value("b")}}), Value(ValueMap{{"a", Value("b")}}));
  EXPECT_NE(Value(ValueVector{Value(1)}), Value(ValueVector{Value(2)}));
  // The cast gives the null pointer the type const char*, which selects the text constructor. Null
  // must read as empty text.
  EXPECT_EQ(Value(static_cast<const char*>(nullptr)).asString(), "");
}

TEST(Value, CopiesAreDeepAndMovesLeaveAnEmptyValue) {
  Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
  Value copy = original;
  // Changes a list two levels down in the copy. The original must still have 2 elements there,
  // which a copy sharing its inner containers would fail.
  copy.asValueMap()["list"].asValueVector().push_back(Value(3));
  EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
  EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);

  Value moved = std::move(copy);
  EXPECT_TRUE(
      copy.isNull());  // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
  EXPECT_EQ(moved.asValueMap().at("list").asValueVector().at(1).asString(), "two");
}

TEST(Value, AssigningAPartOfItselfKeepsThePart) {
  Value outer(ValueMap{{"inner", Value(ValueMap{{"k", Value("v")}})}});
  // The source lives in the map that the assignment replaces. The part has to be taken out before
  // the old map is destroyed, or the copy would read freed memory.
  outer = outer.asValueMap().at("inner");  // copy from inside its own map
  EXPECT_EQ(outer.asValueMap().at("k").asString(), "v");

  Value list(ValueVector{Value(ValueVector{Value(5)})});
  // Same hazard for a move: the element belongs to the list being replaced. The outer list holds
  // one list holding 5, so one level is gone afterwards.
  list = std::move(list.asValueVector()[0]);  // move from inside its own list
  ASSERT_EQ(list.getType(), Value::Type::VECTOR);
  EXPECT_EQ(list.asValueVector().at(0).asInt(), 5);
}

TEST(Value, ContainerAccessOnOtherKinds) {
  // The const matters: it selects the read-only accessors, which cannot turn the text into a
  // container.
  const Value text("abc");
  EXPECT_TRUE(text.asValueMap().empty());     // const: a shared empty map
  EXPECT_TRUE(text.asValueVector().empty());  // const: a shared empty list

  Value v("abc");
  v.asValueMap()["k"] = 1;  // non-const: becomes a map
  EXPECT_EQ(v.getType(), Value::Type::MAP);
  EXPECT_EQ(v.asValueMap().at("k").asInt(), 1);
}

TEST(Value, MissingMapKeyReadsAsEmptyAndIsAdded) {
  // Inserting access, as the particle configuration uses: the key is added, empty.
  ValueMap map;
  // operator[] on the map inserts an empty Value for an unknown key before the accessor reads it.
  // Three such reads therefore leave three entries, all of them null.
  EXPECT_EQ(map["angle"].asFloat(), 0.0f);
  EXPECT_EQ(map["configName"].asString(), "");
  EXPECT_FALSE(map["rotationIsDir"].asBool());
  EXPECT_EQ(map.size(), 3u);
  EXPECT_TRUE(map.at("angle").isNull());
}

TEST(Value, AssignmentOperatorsReplaceTheKind) {
  Value v;
  // The same variable is reused throughout, so each assignment also has to discard a value of
  // another kind.
  v = 3;
  EXPECT_EQ(v.getType(), Value::Type::INTEGER);
  v = "text";
  EXPECT_EQ(v.getType(), Value::Type::STRING);
  v = 2.5;
  EXPECT_EQ(v.getType(), Value::Type::DOUBLE);
  v = ValueVector{Value(1)};
  EXPECT_EQ(v.getType(), Value::Type::VECTOR);
  v.clear();
  EXPECT_TRUE(v.isNull());
}

}  // namespace
