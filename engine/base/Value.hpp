#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;

/// An ordered list of values.
using ValueVector = std::vector<Value>;

/// Values by string key; the shape a property-list dictionary is read into.
using ValueMap = std::unordered_map<std::string, Value>;

/// A variant holding nothing, an int, a float, a double, a bool, a string, a list or a map.
///
/// The `as...` accessors convert between the scalar kinds the way property-list data needs:
/// a number stored as text is parsed ("12" reads as 12, "0.5" as 0.5), numbers and bools read
/// as text, and an empty value reads as 0, 0.0, false or "". Conversions never fail; what cannot
/// be converted reads as the empty value of the asked kind. Text is parsed in the C locale
/// whatever the process locale is.
class Value {
 public:
  /// The kind of what is held.
  enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

  /// An empty value (Type::NONE).
  Value() noexcept : m_type(Type::NONE) { m_field.intValue = 0; }
  /// A value holding the given number or bool, of that kind.
  explicit Value(int v) noexcept : m_type(Type::INTEGER) { m_field.intValue = v; }
  explicit Value(float v) noexcept : m_type(Type::FLOAT) { m_field.floatValue = v; }
  explicit Value(double v) noexcept : m_type(Type::DOUBLE) { m_field.doubleValue = v; }
  explicit Value(bool v) noexcept : m_type(Type::BOOLEAN) { m_field.boolValue = v; }
  /// A string value; a null pointer gives the empty string.
  explicit Value(const char* v);
  explicit Value(const std::string& v);
  explicit Value(std::string&& v);
  /// A value holding (a copy of, or what is moved out of) the given list or map.
  explicit Value(const ValueVector& v);
  explicit Value(ValueVector&& v);
  explicit Value(const ValueMap& v);
  explicit Value(ValueMap&& v);

  /// Copies are deep; a moved-from value is left empty.
  Value(const Value& other);
  Value(Value&& other) noexcept;
  ~Value();
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;

  /// Replaces the content (and kind) with the given one.
  Value& operator=(int v) { return *this = Value(v); }
  Value& operator=(float v) { return *this = Value(v); }
  Value& operator=(double v) { return *this = Value(v); }
  Value& operator=(bool v) { return *this = Value(v); }
  Value& operator=(const char* v) { return *this = Value(v); }
  Value& operator=(const std::string& v) { return *this = Value(v); }
  Value& operator=(std::string&& v) { return *this = Value(std::move(v)); }
  Value& operator=(const ValueVector& v) { return *this = Value(v); }
  Value& operator=(ValueVector&& v) { return *this = Value(std::move(v)); }
  Value& operator=(const ValueMap& v) { return *this = Value(v); }
  Value& operator=(ValueMap&& v) { return *this = Value(std::move(v)); }

  /// Same kind and same content (no conversion: the int 1 differs from the float 1).
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  /// The kind held now.
  Type getType() const { return m_type; }

  /// True for the empty value.
  bool isNull() const { return m_type == Type::NONE; }

  /// As an int: floats and doubles are truncated towards zero (NaN reads 0; values beyond the
  /// int range read as its nearest end), bools as 0 or 1, text by its leading integer in
  /// decimal ("12" and "12.7" read 12, "abc" reads 0); lists and maps read 0.
  int asInt() const;

  /// As an unsigned int: asDouble() truncated towards zero, clamped to 0 … UINT_MAX.
  unsigned asUnsignedInt() const;

  /// As a float: numbers converted, bools as 0 or 1, text by its leading decimal number
  /// ("0.5" reads 0.5, "abc" reads 0); lists and maps read 0.
  float asFloat() const;

  /// As a double, with the same rules as asFloat().
  double asDouble() const;

  /// As a bool: numbers are true when not zero; text is true when it is "true" or a number that
  /// is not zero ("1", "2.5"), false for "false", "0", "" and other text; lists and maps read
  /// false.
  bool asBool() const;

  /// As text: the string itself; an int in decimal; a float or double as the shortest text that
  /// reads back as the same number ("0.5", "3", "1e+06"); bools as "true" or "false"; the empty
  /// value, lists and maps as "".
  std::string asString() const;

  /// The list held; a shared empty list when this is not a list.
  const ValueVector& asValueVector() const;

  /// The list held, for changing it; a value of another kind first becomes an empty list.
  ValueVector& asValueVector();

  /// The map held; a shared empty map when this is not a map.
  const ValueMap& asValueMap() const;

  /// The map held, for changing it; a value of another kind first becomes an empty map.
  ValueMap& asValueMap();

  /// Empties the value (Type::NONE).
  void clear();

  /// A shared empty value.
  static const Value Null;  // NOLINT(readability-identifier-naming): NULL is a macro

 private:
  void copyFrom(const Value& other);
  void moveFrom(Value& other) noexcept;

  Type m_type;
  union {
    int intValue;
    float floatValue;
    double doubleValue;
    bool boolValue;
    std::string* stringValue;
    ValueVector* vectorValue;
    ValueMap* mapValue;
  } m_field;
};

}  // namespace engine
