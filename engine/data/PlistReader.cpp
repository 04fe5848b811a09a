/*
 * Turns an XML property list into a tree of Values. A public reader gets the bytes, from a named
 * file or from the caller, and passes them to readRoot, which has pugixml build the node tree,
 * finds the one value to convert and runs Parser over it recursively; rootAsMap or rootAsVector
 * then checks the kind of the root and moves the container out. The first error stops the
 * conversion and discards what was read so far. Callers get an empty container in that case, so
 * only the log tells a refused document from an empty one.
 */
#include "engine/data/PlistReader.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/DecimalText.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {

namespace {

constexpr const char* kTag = "PlistReader";

// Deeper nesting than any sprite sheet or particle file needs; the limit keeps a hostile file
// from exhausting the stack.
constexpr int kMaxDepth = 256;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool isBlank(const char* text) {
  for (; *text; ++text) {
    if (!isSpace(*text)) return false;
  }
  return true;
}

// Why a document was refused, and where.
struct Failure {
  std::string cause;
  std::ptrdiff_t offset = -1;  // byte offset into the document, -1 when unknown
};

// Converts the node tree by recursive descent. No element converts to an empty Value, so an empty
// one means failure; the containers test `failure` after each child and pass the error up without
// adding more entries.
class Parser {
 public:
  std::optional<Failure> failure;

  // Converts one value element; on failure sets `failure` and returns an empty value.
  Value parseValue(const pugi::xml_node& node, int depth) {
    // The root value counts as level 1, so 256 levels are accepted and the 257th is refused. The
    // message repeats the limit and has to change with kMaxDepth.
    if (depth > kMaxDepth) return fail(node, "nested deeper than 256 levels");
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return parseDict(node, depth);
    if (std::strcmp(name, "array") == 0) return parseArray(node, depth);
    if (std::strcmp(name, "string") == 0) {
      std::string text;
      if (!collectText(node, text)) return Value();
      // White space is part of a string and is kept, unlike around the numbers, dates and data
      // below.
      return Value(std::move(text));
    }
    if (std::strcmp(name, "integer") == 0) return parseInteger(node);
    if (std::strcmp(name, "real") == 0) return parseReal(node);
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      if (node.first_child()) {
        std::string text;
        if (!collectText(node, text)) return Value();
        if (!trimmed(text).empty()) return fail(node, std::string("<") + name + "> holds text");
      }
      return Value(name[0] == 't');
    }
    if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
      std::string text;
      if (!collectText(node, text)) return Value();
      // Dates are not interpreted and data is not decoded: both stay strings, with white space
      // inside the text left in place.
      return Value(trimmed(text));
    }
    return fail(node, std::string("unknown element <") + name + ">");
  }

 private:
  Value fail(const pugi::xml_node& node, std::string cause) {
    // The first failure is the one kept. The empty Value returned lets a caller write `return
    // fail(...)`; collectText and elementChildren drop it and return false instead.
    if (!failure) failure = Failure{std::move(cause), node.offset_debug()};
    return Value();
  }

  // The text of an element made of text only (character data and CDATA, comments skipped).
  bool collectText(const pugi::xml_node& node, std::string& text) {
    for (const pugi::xml_node& child : node.children()) {
      const pugi::xml_node_type type = child.type();
      // A comment or CDATA section splits the text into several nodes, so the pieces are joined in
      // document order; an element without children gives the empty string.
      if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        text += child.value();
      } else if (type == pugi::node_element) {
        fail(child, std::string("element <") + child.name() + "> inside <" + node.name() + ">");
        return false;
      }
    }
    return true;
  }

  // The element children of a container; text other than white space between them is an error.
  bool elementChildren(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
    for (const pugi::xml_node& child : node.children()) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_element) {
        out.push_back(child);
      } else if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isBlank(child.value())) {
        fail(child, std::string("text between the entries of <") + node.name() + ">");
        return false;
      }
    }
    return true;
  }

  Value parseDict(const pugi::xml_node& node, int depth) {
    std::vector<pugi::xml_node> children;
    if (!elementChildren(node, children)) return Value();
    ValueMap map;
    map.reserve(children.size() / 2);
    // Entries come in pairs, a key at an even index and its value after it. For key, string, key,
    // the first round stores a pair and the second, at i = 2, finds no child 3 and fails. Two keys
    // in a row also fail, as the second is handed to parseValue, which knows no such element.
    for (std::size_t i = 0; i < children.size(); i += 2) {
      const pugi::xml_node& keyNode = children[i];
      if (std::strcmp(keyNode.name(), "key") != 0) {
        return fail(keyNode, std::string("<") + keyNode.name() + "> in a <dict> where a <key> belongs");
      }
      std::string key;
      if (!collectText(keyNode, key)) return Value();
      if (i + 1 >= children.size()) return fail(keyNode, "key \"" + key + "\" has no value");
      Value value = parseValue(children[i + 1], depth + 1);
      if (failure) return Value();
      // A repeated key replaces the earlier value, where plain insert would keep the first one.
      map.insert_or_assign(std::move(key), std::move(value));
    }
    return Value(std::move(map));
  }

  Value parseArray(const pugi::xml_node& node, int depth) {
    std::vector<pugi::xml_node> children;
    if (!elementChildren(node, children)) return Value();
    ValueVector list;
    list.reserve(children.size());
    for (const pugi::xml_node& child : children) {
      if (std::strcmp(child.name(), "key") == 0) return fail(child, "<key> inside an <array>");
      list.push_back(parseValue(child, depth + 1));
      if (failure) return Value();
    }
    return Value(std::move(list));
  }

  Value parseInteger(const pugi::xml_node& node) {
    std::string raw;
    if (!collectText(node, raw)) return Value();
    const std::string text = trimmed(raw);
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    long long v = 0;
    const auto result = std::from_chars(first, last, v);
    // The whole text must be used up: "12abc" stops at 'a' and is refused, though Value::asInt
    // would read 12 from the same text.
    if (result.ec == std::errc() && result.ptr == last && first != last) {
      if (v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
      // Beyond int but within 64 bits: 3000000000 becomes a double, so the kind held depends on
      // the size of the number. Magnitudes above 2^53 may be rounded.
      return Value(static_cast<double>(v));
    }
    if (result.ec == std::errc::result_out_of_range) {
      // Wider than 64 bits: keep the magnitude as a double.
      double d = 0;
      const auto wide = engine::readDecimal(first, last, d);
      if (wide.ec == std::errc() && wide.ptr == last) return Value(d);
    }
    return fail(node, "<integer> \"" + text + "\" is not an integer");
  }

  Value parseReal(const pugi::xml_node& node) {
    std::string raw;
    if (!collectText(node, raw)) return Value();
    const std::string text = trimmed(raw);
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    double v = 0;
    const auto result = engine::readDecimal(first, last, v);
    // The result is a double even for a whole number, so a real 3 and an integer 3 are different
    // Values. A number too large for a double, such as 1e400, is refused instead of read as
    // infinity.
    if (result.ec == std::errc() && result.ptr == last && first != last) return Value(v);
    return fail(node, "<real> \"" + text + "\" is not a number");
  }
};

// Line number (from 1) of a byte offset in the document.
int lineOf(const char* data, std::size_t size, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  const std::size_t end = std::min(size, static_cast<std::size_t>(offset));
  return 1 + static_cast<int>(std::count(data, data + end, '\n'));
}

void logFailure(const std::string& sourceName, const char* data, std::size_t size, const Failure& failure) {
  const int line = lineOf(data, size, failure.offset);
  if (line > 0) {
    logPrint(LogPriority::ERROR, kTag, "%s: line %d: %s", sourceName.c_str(), line, failure.cause.c_str());
  } else {
    logPrint(LogPriority::ERROR, kTag, "%s: %s", sourceName.c_str(), failure.cause.c_str());
  }
}

// Parses the document and returns its root value; logs and returns an empty value when the
// document is malformed.
Value readRoot(const char* data, std::size_t size, const std::string& sourceName) {
  if (size == 0) {
    logPrint(LogPriority::ERROR, kTag, "%s: the property list is empty", sourceName.c_str());
    return Value();
  }
  pugi::xml_document document;
  // load_buffer parses a copy, so `data` stays intact for counting lines later. The white space
  // flag keeps a blank text node when it is its parent's only child: without it a string of one
  // space would read as "", while indentation between dict entries is still dropped.
  const pugi::xml_parse_result parsed = document.load_buffer(
      data, size, pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!parsed) {
    logFailure(sourceName, data, size,
               Failure{std::string("not well-formed XML: ") + parsed.description(), parsed.offset});
    return Value();
  }
  pugi::xml_node root = document.document_element();
  if (!root) {
    logPrint(LogPriority::ERROR, kTag, "%s: no root element", sourceName.c_str());
    return Value();
  }
  Parser parser;
  // A dict or array may also stand as the root without the plist wrapper; other kinds of value
  // need the wrapper.
  if (std::strcmp(root.name(), "plist") == 0) {
    pugi::xml_node value;
    for (const pugi::xml_node& child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      if (value) {
        logFailure(sourceName, data, size, Failure{"more than one value in <plist>", child.offset_debug()});
        return Value();
      }
      value = child;
    }
    if (!value) {
      logFailure(sourceName, data, size, Failure{"<plist> holds no value", root.offset_debug()});
      return Value();
    }
    root = value;
  } else if (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0) {
    logFailure(
        sourceName, data, size,
        Failure{std::string("root element <") + root.name() + "> is not <plist>", root.offset_debug()});
    return Value();
  }
  Value result = parser.parseValue(root, 1);
  if (parser.failure) {
    logFailure(sourceName, data, size, *parser.failure);
    return Value();
  }
  return result;
}

ValueMap rootAsMap(Value root, const std::string& sourceName) {
  if (root.isNull()) return ValueMap();
  if (root.getType() != Value::Type::MAP) {
    logPrint(LogPriority::ERROR, kTag, "%s: the root of the property list is not a dictionary",
             sourceName.c_str());
    return ValueMap();
  }
  // The accessor returns a reference, so without the move the whole tree would be copied. `root`
  // is this function's own parameter and is destroyed on return.
  return std::move(root.asValueMap());
}

ValueVector rootAsVector(Value root, const std::string& sourceName) {
  if (root.isNull()) return ValueVector();
  if (root.getType() != Value::Type::VECTOR) {
    logPrint(LogPriority::ERROR, kTag, "%s: the root of the property list is not an array",
             sourceName.c_str());
    return ValueVector();
  }
  return std::move(root.asValueVector());
}

// Reads the whole named file; false with a log line when it cannot be found or read.
bool readFile(const std::string& filename, std::vector<unsigned char>& bytes) {
  FileUtils* files = FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(filename);
  if (fullPath.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: no such file", filename.c_str());
    return false;
  }
  if (files->getDataFromFile(fullPath, PlistReader::MAX_FILE_SIZE, bytes) ==
      FileUtils::ReadStatus::TOO_LARGE) {
    logPrint(LogPriority::ERROR, kTag, "%s: the file holds more than the %zu MiB a property list may have",
             filename.c_str(), PlistReader::MAX_FILE_SIZE >> 20);
    return false;
  }
  // TOO_LARGE is the one status looked at; other outcomes are judged by whether bytes arrived,
  // which is why the message names two causes.
  if (bytes.empty()) {
    logPrint(LogPriority::ERROR, kTag, "%s: the file is empty or cannot be read", filename.c_str());
    return false;
  }
  return true;
}

}  // namespace

ValueMap PlistReader::readValueMapFromFile(const std::string& filename) {
  std::vector<unsigned char> bytes;
  if (!readFile(filename, bytes)) return ValueMap();
  // `bytes` can go when this returns, since the Values hold strings of their own and not pointers
  // into the buffer.
  return rootAsMap(readRoot(reinterpret_cast<const char*>(bytes.data()), bytes.size(), filename), filename);
}

ValueMap PlistReader::readValueMapFromString(const std::string& xml, const std::string& sourceName) {
  return rootAsMap(readRoot(xml.data(), xml.size(), sourceName), sourceName);
}

ValueMap PlistReader::readValueMapFromData(const char* data, std::size_t size,
                                           const std::string& sourceName) {
  // A null pointer counts as zero bytes, so readRoot reports an empty list and returns before
  // pugixml sees the pointer.
  return rootAsMap(readRoot(data, data ? size : 0, sourceName), sourceName);
}

ValueVector PlistReader::readValueVectorFromFile(const std::string& filename) {
  std::vector<unsigned char> bytes;
  if (!readFile(filename, bytes)) return ValueVector();
  return rootAsVector(readRoot(reinterpret_cast<const char*>(bytes.data()), bytes.size(), filename),
                      filename);
}

ValueVector PlistReader::readValueVectorFromString(const std::string& xml, const std::string& sourceName) {
  return rootAsVector(readRoot(xml.data(), xml.size(), sourceName), sourceName);
}

}  // namespace engine
