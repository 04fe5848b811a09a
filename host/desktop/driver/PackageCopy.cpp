#include "host/desktop/driver/PackageCopy.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace host {

namespace {
constexpr const char* kPackageAsset = "temp/challenge";
constexpr const char* kPackageCopy = "challenge";

std::string inFolder(const std::string& folder, const char* name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

std::string copyPackageWithoutSdk(const std::string& assetsDir, const std::string& writableDir) {
  const std::string source = inFolder(assetsDir, kPackageAsset);
  const std::string destination = inFolder(writableDir, kPackageCopy);
  std::ifstream in(source, std::ios::binary);
  if (!in) return "no texture package " + source + " to copy: " + std::strerror(errno);
  // Written beside the destination first, so a copy cut short never replaces a whole one.
  const std::string partial = destination + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + partial + ": " + std::strerror(errno);
    out << in.rdbuf();
    out.flush();
    if (!out || in.bad()) {
      std::remove(partial.c_str());
      return "cannot copy " + source + " to " + partial;
    }
  }
  if (std::rename(partial.c_str(), destination.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    std::remove(partial.c_str());
    return "cannot move " + partial + " to " + destination + ": " + reason;
  }
  std::fprintf(stderr, "zephyrline: no SDK (--no-sdk): copied %s to %s as the platform would\n",
               kPackageAsset, destination.c_str());
  return "";
}

}  // namespace host
