#pragma once

#include <string>
#include <vector>

#include "engine/storage/UserDefault.hpp"

namespace host {

/// A profile as the host reads and writes it: stored values by key, in the store's own terms
/// (a bool or a whole number each).
using ProfileEntries = std::vector<engine::UserDefault::Entry>;

/// "" when `key` may go into the profile; otherwise what is wrong with it: "holds a NUL byte"
/// (the store would cut it there and take it for another key) or "is not UTF-8" (no dump or
/// profile file could show it).
std::string profileKeyFault(const std::string& key);

/// Reads one value as scripts write it: "true" or "false" (a bool), or a whole number that fits
/// the store (-2147483648 to 2147483647). False when it is neither.
bool parseProfileValue(const std::string& text, engine::UserDefault::Entry& out);
/// The value as parseProfileValue reads it ("true", "-3").
std::string formatProfileValue(const engine::UserDefault::Entry& entry);

/// Deepest nesting parseProfileJson reads: the object itself is level 0, its values level 1.
constexpr int kMaxProfileDepth = 64;

/// Reads a profile file: one JSON object, each key (see profileKeyFault) with true, false or a
/// whole number that fits the store, the same shape as a dump's "profile". False with `error`
/// naming the key (or the fault of the text) otherwise, such as values nested more than
/// kMaxProfileDepth levels deep; nothing is read then.
bool parseProfileJson(const std::string& text, ProfileEntries& out, std::string& error);
/// The entries as one line of JSON, keys in the given order (parseProfileJson reads it back).
std::string formatProfileJson(const ProfileEntries& entries);

/// Makes the store hold exactly `entries`: every other key is deleted, every entry written, all
/// in one transaction. True when it is saved; false when the store cannot save it (the store's
/// log line says why).
bool replaceProfile(engine::UserDefault& store, const ProfileEntries& entries);

}  // namespace host
