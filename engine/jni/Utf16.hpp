#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Converts UTF-8 text to UTF-16 code units. Characters outside the Basic Multilingual Plane
/// become surrogate pairs. Each malformed sequence (stray continuation byte, truncated or
/// overlong sequence, encoded surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

/// Converts UTF-16 code units to UTF-8 text. A surrogate pair becomes one four-byte sequence;
/// an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
