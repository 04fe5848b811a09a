#pragma once

#include <string>

namespace host {

/// What the platform's SDK does at launch when the SDK stand-in is not running (--no-sdk): copies
/// the asset "temp/challenge" of `assetsDir` to the file "challenge" of `writableDir`, replacing an older
/// copy, and reports it in one line on standard error. "" when copied, otherwise the reason (the game then
/// runs with the packaged pictures' checkers).
std::string copyPackageWithoutSdk(const std::string& assetsDir, const std::string& writableDir);

}  // namespace host
