#include "tools/assetgen/PackageStep.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "package/npk.h"
#include "package/npk_key.h"
#include "package/writer/npk_writer.h"
#include "shell/AssetList.h"

namespace assetgen {

namespace {

std::string bareName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Checker squares of about a sixteenth of the picture's shorter side, at least 4 pixels.
int checkerCell(int width, int height) {
  const int shorter = width < height ? width : height;
  return shorter / 16 > 4 ? shorter / 16 : 4;
}

}  // namespace

bool buildPackage(const Destinations& to) {
  npk__writer* writer = npk__writer_new(27, g_npkKeyAry);
  if (writer == nullptr) {
    std::fprintf(stderr, "zl_assetgen: out of memory\n");
    return false;
  }
  bool ok = true;
  int packed = 0;
  std::string missing;
  for (const char* name : AssetList::kPackagedPictures) {
    const std::string real = to.stage + "/" + name;
    std::vector<std::uint8_t> bytes;
    Picture picture;
    if (!readFile(real, bytes) || !decodePng(bytes, picture)) {
      missing += std::string(missing.empty() ? "" : ", ") + name;
      continue;
    }
    // A fixed file time keeps the package's bytes the same from build to build. A PNG's pixels
    // are deflated already: deflating the file again saves a percent or two of its bytes and
    // costs an inflate of every picture at each start, so it is only enciphered.
    const int res =
        npk__writer_add(writer, bareName(name).c_str(), bytes.data(), bytes.size(), NPK_ENTITY_XXTEA, 0, 0);
    if (res != 1) {
      std::fprintf(stderr, "zl_assetgen: cannot pack %s: %s\n", name, npk_error_to_str(res));
      ok = false;
      continue;
    }
    ++packed;
    ok &= writePng(to.assets + "/" + name,
                   checker(picture.width, picture.height, checkerCell(picture.width, picture.height)));
  }
  const std::string package = to.assets + "/" + AssetList::kPackage;
  if (ok && !makeDirectories(parentOf(package))) ok = false;
  if (ok) {
    unsigned char* built = nullptr;
    std::size_t length = 0;
    const int res = npk__writer_build(writer, &built, &length);
    if (res != 1) {
      std::fprintf(stderr, "zl_assetgen: cannot lay out %s: %s\n", package.c_str(), npk_error_to_str(res));
      ok = false;
    } else {
      ok = writeFileIfChanged(package, std::vector<std::uint8_t>(built, built + length));
      std::free(built);
    }
  }
  npk__writer_free(writer);
  if (!missing.empty())
    std::fprintf(stderr, "zl_assetgen: warning: not made yet, so not packed: %s\n", missing.c_str());
  if (ok)
    std::printf("zl_assetgen: %s holds %d of %zu pictures\n", package.c_str(), packed,
                AssetList::kPackagedPictures.size());
  return ok;
}

}  // namespace assetgen
