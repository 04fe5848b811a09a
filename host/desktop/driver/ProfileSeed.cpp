/*
 * Converts profile values between text, JSON and the store's entries. A profile file goes through
 * parseProfileJson, which checks keys with profileKeyFault and values for type and range; the
 * entries it yields have the form replaceProfile takes. Single values written in scripts go
 * through parseProfileValue, which sees no key. Both parsers yield only booleans and whole numbers
 * that fit an int.
 */
#include "host/desktop/driver/ProfileSeed.hpp"

#include <climits>
#include <cstdlib>

#include "host/desktop/driver/DumpWriter.hpp"
#include "host/desktop/driver/EchoText.hpp"
#include "host/desktop/driver/Utf8.hpp"

namespace host {

namespace {

// Unsigned numbers are compared as unsigned first: 18446744073709551615 read as a signed value
// would become -1 and pass. A number written with a fraction, even 3.0, is not an integer to the
// JSON library and fails.
bool fitsTheStore(const Json& value) {
  if (value.is_number_unsigned())
    return value.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
  return value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
}

}  // namespace

std::string profileKeyFault(const std::string& key) {
  if (key.find('\0') != std::string::npos) return "holds a NUL byte";
  if (!isUtf8(key)) return "is not UTF-8";
  return "";
}

bool parseProfileValue(const std::string& text, engine::UserDefault::Entry& out) {
  if (text == "true" || text == "false") {
    out.isBool = true;
    out.value = text == "true" ? 1 : 0;
    return true;
  }
  if (text.empty() || text.size() > 11) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1)) return false;
  }
  // At most eleven characters get this far, too few to overflow a long long, so the range check
  // alone is enough: "99999999999" is read whole and then refused.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value < INT_MIN || value > INT_MAX) return false;
  out.isBool = false;
  out.value = static_cast<int>(value);
  return true;
}

std::string formatProfileValue(const engine::UserDefault::Entry& entry) {
  if (entry.isBool) return entry.value != 0 ? "true" : "false";
  return std::to_string(entry.value);
}

bool parseProfileJson(const std::string& text, ProfileEntries& out, std::string& error) {
  out.clear();
  // Values nested deeper than the limit are left out as they are read (none of them could be
  // stored), so no part of the program walks a value deep enough to run out of stack.
  bool tooDeep = false;
  // Returning false drops the value but lets the parse go on, so the result could look complete
  // with a part missing. The flag records that something was dropped.
  const Json::parser_callback_t depthLimit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth <= kMaxProfileDepth) return true;
    tooDeep = true;
    return false;
  };
  // The last argument turns exceptions off; malformed text comes back as a discarded value
  // instead.
  const Json json = Json::parse(text, depthLimit, false);
  if (tooDeep) {
    error = "values nested more than " + std::to_string(kMaxProfileDepth) + " levels deep";
    return false;
  }
  if (json.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!json.is_object()) {
    error = "wants one JSON object of keys and values, such as {\"bestScore\": 41, \"soundOff\": true}";
    return false;
  }
  // Filled apart from `out` and moved there at the end, so a bad key halfway leaves `out` empty
  // rather than partly filled.
  ProfileEntries entries;
  for (const auto& [key, value] : json.items()) {
    const std::string keyFault = profileKeyFault(key);
    if (!keyFault.empty()) {
      error = "key '" + echoText(key) + "' " + keyFault;
      return false;
    }
    engine::UserDefault::Entry entry;
    entry.key = key;
    if (value.is_boolean()) {
      entry.isBool = true;
      entry.value = value.get<bool>() ? 1 : 0;
    } else if (fitsTheStore(value)) {
      entry.value = value.get<int>();
    } else {
      error = "key '" + echoText(key) +
              "': wants true, false or a whole number from -2147483648 to 2147483647, not " +
              echoText(value.dump());
      return false;
    }
    entries.push_back(std::move(entry));
  }
  out = std::move(entries);
  return true;
}

std::string formatProfileJson(const ProfileEntries& entries) {
  // dump() without an indent puts everything on one line, as the profile line of a recording
  // needs.
  return dumpProfile(entries).dump();
}

bool replaceProfile(engine::UserDefault& store, const ProfileEntries& entries) {
  return store.replaceAllEntries(entries);
}

}  // namespace host
