#include "host/desktop/driver/PackageCopy.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

namespace {
constexpr const char* kPackageAsset = "temp/challenge";
constexpr const char* kPackageCopy = "challenge";

std::string inFolder(const std::string& folder, const char* name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string lastError() {
  return std::strerror(errno);
}

// Writes all of `size` bytes, through short writes and interruptions; false with errno set.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    data += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

// Copies the regular file open on `in`, `expected` bytes long, to `out`, synced to disk; "" or
// the reason it failed.
std::string copyBytes(int in, int out, long long expected, const std::string& source,
                      const std::string& partial) {
  std::vector<char> buffer(1 << 16);
  long long copied = 0;
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return "cannot read " + source + ": " + lastError();
    if (got == 0) break;
    copied += got;
    if (copied > expected) return source + " grew while it was copied";
    if (!writeAll(out, buffer.data(), static_cast<size_t>(got)))
      return "cannot write " + partial + ": " + lastError();
  }
  if (copied != expected) return source + " shrank while it was copied";
  // A disk that takes the bytes but not their blocks says so here, before the old copy goes.
  if (::fsync(out) != 0) return "cannot write " + partial + ": " + lastError();
  return "";
}

}  // namespace

std::string copyPackageWithoutSdk(const std::string& assetsDir, const std::string& writableDir) {
  const std::string source = inFolder(assetsDir, kPackageAsset);
  const std::string destination = inFolder(writableDir, kPackageCopy);
  // Not blocking: a FIFO in the package's place is opened at once and then refused as no file.
  const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (in < 0) return "no texture package " + source + " to copy: " + lastError();
  struct stat info {};
  if (::fstat(in, &info) != 0) {
    const std::string reason = "cannot read " + source + ": " + lastError();
    ::close(in);
    return reason;
  }
  if (!S_ISREG(info.st_mode) || info.st_size > kPackageCopyLimit) {
    ::close(in);
    return "the texture package " + source +
           (S_ISREG(info.st_mode) ? " is larger than " + std::to_string(kPackageCopyLimit) + " bytes"
                                  : " is not a file");
  }
  // Written beside the destination first, under a name of this run's own that did not exist
  // before (a link planted there is never followed), so a copy cut short never replaces a
  // whole one and two runs on one folder never write into the same file.
  std::string partial = destination + ".part-XXXXXX";
  const int out = ::mkostemp(&partial[0], O_CLOEXEC);
  if (out < 0) {
    ::close(in);
    return "cannot write " + partial + ": " + lastError();
  }
  (void)::fchmod(out, 0644);  // as a copy made by the platform is
  std::string reason = copyBytes(in, out, static_cast<long long>(info.st_size), source, partial);
  ::close(in);
  if (::close(out) != 0 && reason.empty()) reason = "cannot write " + partial + ": " + lastError();
  if (reason.empty() && ::rename(partial.c_str(), destination.c_str()) != 0)
    reason = "cannot move " + partial + " to " + destination + ": " + lastError();
  if (!reason.empty()) {
    ::unlink(partial.c_str());
    return reason + " (the copy there before, if any, is kept)";
  }
  std::fprintf(stderr, "zephyrline: no SDK (--no-sdk): copied %s to %s as the platform would\n",
               kPackageAsset, destination.c_str());
  return "";
}

}  // namespace host
