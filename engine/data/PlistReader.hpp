#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.hpp"

namespace engine {

/// Reads property-list XML files (sprite sheets, particle settings) into values.
///
/// Elements map to values as follows: `dict` → a map (each `key` followed by its value),
/// `array` → a list, `string` → text (exactly as written, entities decoded), `integer` → an int
/// (a double when it does not fit in an int), `real` → a double, `true`/`false` → bools, and
/// `date`/`data` → their text with surrounding white space removed (data stays base64). A later
/// duplicate key replaces an earlier one.
///
/// A file that is not well-formed XML, whose root is not a `plist` element (or a bare `dict` or
/// `array`), or whose content breaks these rules (a key without a value, a value without a key,
/// an unknown element, a number that does not parse, nesting deeper than 256 levels) is
/// malformed: the reader writes one log line naming the file and the cause and gives an empty
/// result. The reader keeps no state; it is safe to use from several threads.
class PlistReader {
 public:
  /// Largest file the readers take, in bytes (16 MiB): a larger one is refused from its size,
  /// before anything of it is read, with a log line.
  static constexpr std::size_t MAX_FILE_SIZE = 16u << 20;

  /// The dictionary at the root of the named file, looked up through FileUtils. Empty, with a
  /// log line, when the file is missing, too large, malformed or its root is not a dictionary.
  static ValueMap readValueMapFromFile(const std::string& filename);

  /// The dictionary at the root of the given XML text. `sourceName` names the text in log lines.
  static ValueMap readValueMapFromString(const std::string& xml, const std::string& sourceName = "<string>");

  /// As readValueMapFromString, from `size` bytes at `data`.
  static ValueMap readValueMapFromData(const char* data, std::size_t size,
                                       const std::string& sourceName = "<data>");

  /// The array at the root of the named file; empty, with a log line, when the file is missing,
  /// too large, malformed or its root is not an array.
  static ValueVector readValueVectorFromFile(const std::string& filename);

  /// The array at the root of the given XML text.
  static ValueVector readValueVectorFromString(const std::string& xml,
                                               const std::string& sourceName = "<string>");
};

}  // namespace engine
