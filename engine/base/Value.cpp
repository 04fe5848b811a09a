/*
 * Implements a variant as a kind tag beside a union: numbers and bools sit in the union itself,
 * while a string, list or map lives on the heap behind a pointer that the value owns. The
 * converting constructors allocate that storage; copyFrom, moveFrom and clear duplicate, hand over
 * or free it, with the tag deciding which union member may be read. The accessors switch on the
 * same tag and send text through the parsing helpers, which clamp or fall back to zero instead of
 * reporting errors.
 */
#include "engine/base/Value.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/base/DecimalText.hpp"

namespace engine {

namespace {

// The const accessors return references, so a value of another kind needs an object that outlives
// the call to refer to.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Skips leading white space and one '+' (readDecimal and from_chars accept neither; the C library's
// conversions that property-list data was written for do).
const char* skipToNumber(const char* first, const char* last) {
  while (first != last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
                           *first == '\f' || *first == '\v')) {
    ++first;
  }
  // A '+' is passed over only when something other than '-' follows: "+5" reads 5, while "+-5"
  // keeps its '+', holds no number for the parser and reads 0.
  if (first != last && *first == '+' && first + 1 != last && *(first + 1) != '-') ++first;
  return first;
}

// The leading decimal integer of the text, clamped to the int range; 0 when there is none.
int parseInt(const std::string& text) {
  const char* last = text.data() + text.size();
  const char* first = skipToNumber(text.data(), last);
  long long v = 0;
  const auto result = std::from_chars(first, last, v);
  if (result.ec == std::errc::result_out_of_range)
    return (first != last && *first == '-') ? INT_MIN : INT_MAX;
  if (result.ec != std::errc()) return 0;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The leading decimal number of the text; 0 when there is none. Text beyond the double range
// reads as an infinity of its sign, text too small for it as 0 (as strtod gives them).
double parseDouble(const std::string& text) {
  const char* last = text.data() + text.size();
  const char* first = skipToNumber(text.data(), last);
  double v = 0;
  const auto result = readDecimal(first, last, v);
  if (result.ec == std::errc::result_out_of_range) {
    // readDecimal leaves v unchanged here; tell overflow from underflow by the exponent's sign.
    const char* e = first;
    while (e != result.ptr && *e != 'e' && *e != 'E') ++e;
    // Only the characters the number took up are searched: "1e-400" has '-' after its 'e' and
    // gives 0, "-1e400" does not and gives -HUGE_VAL.
    const bool underflow = e != result.ptr && e + 1 != result.ptr && *(e + 1) == '-';
    if (underflow) return 0.0;
    return (first != last && *first == '-') ? -HUGE_VAL : HUGE_VAL;
  }
  if (result.ec != std::errc()) return 0.0;
  return v;
}

// Truncates towards zero, saturating at the ends of the int range; NaN gives 0.
int toIntSaturated(double v) {
  // The ends are tested before the cast because converting an out-of-range double to int is
  // undefined; NaN compares false with both ends, hence its own test. -2.9 gives -2 and 3e9 gives
  // INT_MAX.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

const Value Value::Null;

Value::Value(const char* v) : m_type(Type::STRING) {
  m_field.stringValue = new std::string(v ? v : "");
}
Value::Value(const std::string& v) : m_type(Type::STRING) {
  m_field.stringValue = new std::string(v);
}
Value::Value(std::string&& v) : m_type(Type::STRING) {
  m_field.stringValue = new std::string(std::move(v));
}
Value::Value(const ValueVector& v) : m_type(Type::VECTOR) {
  m_field.vectorValue = new ValueVector(v);
}
Value::Value(ValueVector&& v) : m_type(Type::VECTOR) {
  m_field.vectorValue = new ValueVector(std::move(v));
}
Value::Value(const ValueMap& v) : m_type(Type::MAP) {
  m_field.mapValue = new ValueMap(v);
}
Value::Value(ValueMap&& v) : m_type(Type::MAP) {
  m_field.mapValue = new ValueMap(std::move(v));
}

Value::Value(const Value& other) : m_type(Type::NONE) {
  m_field.intValue = 0;
  copyFrom(other);
}

Value::Value(Value&& other) noexcept : m_type(Type::NONE) {
  m_field.intValue = 0;
  moveFrom(other);
}

Value::~Value() {
  clear();
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copy first: `other` may live inside this value's own list or map.
    Value copy(other);
    clear();
    moveFrom(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // Take `other` out before clearing: it may live inside this value's own list or map.
    Value taken;
    taken.moveFrom(other);
    clear();
    moveFrom(taken);
  }
  return *this;
}

// Expects a value that owns nothing, since the old pointer is overwritten without being freed.
// Lists and maps copy their elements through the copy constructor, which comes back here for
// nested values. The tag is set last, so a throwing allocation leaves it unchanged.
void Value::copyFrom(const Value& other) {
  switch (other.m_type) {
    case Type::STRING:
      m_field.stringValue = new std::string(*other.m_field.stringValue);
      break;
    case Type::VECTOR:
      m_field.vectorValue = new ValueVector(*other.m_field.vectorValue);
      break;
    case Type::MAP:
      m_field.mapValue = new ValueMap(*other.m_field.mapValue);
      break;
    default:
      m_field = other.m_field;
      break;
  }
  m_type = other.m_type;
}

// Takes over the pointer without allocating. The source must be emptied, or both values would
// delete the same object; like copyFrom, it frees nothing that this value held.
void Value::moveFrom(Value& other) noexcept {
  m_field = other.m_field;
  m_type = other.m_type;
  other.m_type = Type::NONE;
  other.m_field.intValue = 0;
}

// Deleting a list or map destroys its elements, whose destructors call clear in turn. The tag is
// reset afterwards, so a second call finds nothing to delete.
void Value::clear() {
  switch (m_type) {
    case Type::STRING:
      delete m_field.stringValue;
      break;
    case Type::VECTOR:
      delete m_field.vectorValue;
      break;
    case Type::MAP:
      delete m_field.mapValue;
      break;
    default:
      break;
  }
  m_type = Type::NONE;
  m_field.intValue = 0;
}

// Lists and maps compare their elements through this same operator, maps regardless of order. A
// NaN equals nothing, so a list holding one differs from its own copy.
bool Value::operator==(const Value& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case Type::NONE:
      return true;
    case Type::INTEGER:
      return m_field.intValue == other.m_field.intValue;
    case Type::FLOAT:
      return m_field.floatValue == other.m_field.floatValue;
    case Type::DOUBLE:
      return m_field.doubleValue == other.m_field.doubleValue;
    case Type::BOOLEAN:
      return m_field.boolValue == other.m_field.boolValue;
    case Type::STRING:
      return *m_field.stringValue == *other.m_field.stringValue;
    case Type::VECTOR:
      return *m_field.vectorValue == *other.m_field.vectorValue;
    case Type::MAP:
      return *m_field.mapValue == *other.m_field.mapValue;
  }
  return false;
}

int Value::asInt() const {
  switch (m_type) {
    case Type::INTEGER:
      return m_field.intValue;
    case Type::FLOAT:
      return toIntSaturated(m_field.floatValue);
    case Type::DOUBLE:
      return toIntSaturated(m_field.doubleValue);
    case Type::BOOLEAN:
      return m_field.boolValue ? 1 : 0;
    case Type::STRING:
      // "1e3" reads 1 here, as the integer parser stops at the 'e', but 1000 through asDouble.
      return parseInt(*m_field.stringValue);
    default:
      return 0;
  }
}

unsigned Value::asUnsignedInt() const {
  if (m_type == Type::INTEGER) return m_field.intValue < 0 ? 0u : static_cast<unsigned>(m_field.intValue);
  // Going through double keeps values above INT_MAX: the text "3000000000" comes out whole here,
  // while asInt gives INT_MAX.
  const double v = asDouble();
  if (std::isnan(v) || v <= 0) return 0u;
  if (v >= static_cast<double>(UINT_MAX)) return UINT_MAX;
  return static_cast<unsigned>(v);
}

float Value::asFloat() const {
  switch (m_type) {
    case Type::FLOAT:
      return m_field.floatValue;
    case Type::INTEGER:
      return static_cast<float>(m_field.intValue);
    default:
      return static_cast<float>(asDouble());
  }
}

double Value::asDouble() const {
  switch (m_type) {
    case Type::INTEGER:
      return m_field.intValue;
    case Type::FLOAT:
      return m_field.floatValue;
    case Type::DOUBLE:
      return m_field.doubleValue;
    case Type::BOOLEAN:
      return m_field.boolValue ? 1.0 : 0.0;
    case Type::STRING:
      return parseDouble(*m_field.stringValue);
    default:
      return 0.0;
  }
}

bool Value::asBool() const {
  switch (m_type) {
    case Type::BOOLEAN:
      return m_field.boolValue;
    case Type::INTEGER:
      return m_field.intValue != 0;
    case Type::FLOAT:
      return m_field.floatValue != 0.0f;
    case Type::DOUBLE:
      return m_field.doubleValue != 0.0;
    case Type::STRING: {
      const std::string& s = *m_field.stringValue;
      // The match is exact, so "True" goes on to the number parser, which finds no number, and
      // reads false.
      if (s == "true") return true;
      if (s == "false") return false;
      return parseDouble(s) != 0.0;
    }
    default:
      return false;
  }
}

std::string Value::asString() const {
  switch (m_type) {
    case Type::STRING:
      return *m_field.stringValue;
    case Type::INTEGER:
      return std::to_string(m_field.intValue);
    case Type::FLOAT:
      return shortestDecimal(m_field.floatValue);
    case Type::DOUBLE:
      return shortestDecimal(m_field.doubleValue);
    case Type::BOOLEAN:
      return m_field.boolValue ? "true" : "false";
    default:
      return std::string();
  }
}

const ValueVector& Value::asValueVector() const {
  return m_type == Type::VECTOR ? *m_field.vectorValue : kEmptyVector;
}

// A non-const value picks this overload even for a mere read, so asking a string for its list
// replaces the text with an empty list. The reference is good until the value is assigned, cleared
// or destroyed.
ValueVector& Value::asValueVector() {
  if (m_type != Type::VECTOR) *this = Value(ValueVector());
  return *m_field.vectorValue;
}

const ValueMap& Value::asValueMap() const {
  return m_type == Type::MAP ? *m_field.mapValue : kEmptyMap;
}

ValueMap& Value::asValueMap() {
  if (m_type != Type::MAP) *this = Value(ValueMap());
  return *m_field.mapValue;
}

}  // namespace engine
