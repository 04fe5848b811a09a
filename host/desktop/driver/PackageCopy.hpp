#pragma once

#include <string>

namespace host {

/// The largest texture package the copy takes, in bytes (the game's is about 1.3 MB).
constexpr long long kPackageCopyLimit = 64LL * 1024 * 1024;

/// What the platform's SDK does at launch when the SDK stand-in is not running (--no-sdk): copies
/// the asset "temp/challenge" of `assetsDir` to the file "challenge" of `writableDir`, replacing an older
/// copy, and reports it in one line on standard error. "" when copied, otherwise the reason (the game then
/// runs with the packaged pictures' checkers). Only a regular file of at most kPackageCopyLimit bytes is
/// copied (a FIFO or a device there is refused without waiting on it); the copy is written under a
/// temporary name of its own and takes the place of the older one only when all of it is on disk, so a
/// copy that fails leaves the older one as it was.
std::string copyPackageWithoutSdk(const std::string& assetsDir, const std::string& writableDir);

}  // namespace host
