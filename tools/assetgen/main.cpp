// zl_assetgen: the steps of the asset pipeline (tools/assetgen/CMakeLists.txt runs them).
//
//   zl_assetgen demo --out DIR
//       the demo scene's pictures
//   zl_assetgen sheet --list FILE --plist NAME --texture NAME --out DIR --stage DIR
//       packs the rendered frames of a list ("frame name<TAB>png") into a sprite sheet
//   zl_assetgen skeleton --list FILE --json FILE --atlas NAME --page NAME --out DIR --stage DIR
//       packs a skeleton's rendered regions into its page, writes its atlas and copies its JSON
//   zl_assetgen picture --png FILE --name NAME --out DIR --stage DIR
//       places one rendered picture
//   zl_assetgen package --out DIR --stage DIR
//       packs the packaged pictures into temp/challenge and puts checkers at their paths
//   zl_assetgen sound --recipe FILE --output FILE --work DIR
//       synthesises a sound effect with sox
//   zl_assetgen music --score FILE --soundfont FILE --output FILE --work DIR
//       renders the looping music with fluidsynth
//
// Packaged pictures (app/AssetList.h) go to the staging folder, everything else into the asset
// folder. The same sources always give the same bytes.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/AssetPlacement.hpp"
#include "tools/assetgen/DemoPictures.hpp"
#include "tools/assetgen/Music.hpp"
#include "tools/assetgen/PackageStep.hpp"
#include "tools/assetgen/SheetPacker.hpp"
#include "tools/assetgen/Sound.hpp"

namespace {

using namespace assetgen;

constexpr const char* kUsage =
    "usage: zl_assetgen demo --out DIR\n"
    "       zl_assetgen sheet --list FILE --plist NAME --texture NAME --out DIR --stage DIR\n"
    "       zl_assetgen skeleton --list FILE --json FILE --atlas NAME --page NAME --out DIR --stage DIR\n"
    "       zl_assetgen picture --png FILE --name NAME --out DIR --stage DIR\n"
    "       zl_assetgen package --out DIR --stage DIR\n"
    "       zl_assetgen sound --recipe FILE --output FILE --work DIR\n"
    "       zl_assetgen music --score FILE --soundfont FILE --output FILE --work DIR\n";

using Options = std::map<std::string, std::string>;

bool parseOptions(int argc, char** argv, int first, Options& options) {
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0 || i + 1 >= argc) return false;
    options[arg.substr(2)] = argv[++i];
  }
  return true;
}

bool need(const Options& options, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (options.count(key) == 0) {
      std::fprintf(stderr, "zl_assetgen: missing --%s\n%s", key, kUsage);
      return false;
    }
  }
  return true;
}

bool readFrames(const std::string& list, std::vector<FrameSource>& frames) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (!readNameList(list, entries)) return false;
  for (const auto& [name, png] : entries) {
    FrameSource frame{name, Picture()};
    if (!readPng(png, frame.picture)) return false;
    frames.push_back(std::move(frame));
  }
  return true;
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int runSheet(const Options& o, const Destinations& to) {
  if (!need(o, {"list", "plist", "texture"})) return 2;
  std::vector<FrameSource> frames;
  if (!readFrames(o.at("list"), frames)) return 1;
  const PackedSheet sheet = packSheet(std::move(frames));
  const std::string& texture = o.at("texture");
  bool ok = placePicture(to, texture, sheet.texture);
  ok &= placeText(to, o.at("plist"), sheetPlist(sheet, fileNameOf(texture)));
  return ok ? 0 : 1;
}

int runSkeleton(const Options& o, const Destinations& to) {
  if (!need(o, {"list", "json", "atlas", "page"})) return 2;
  std::vector<FrameSource> regions;
  if (!readFrames(o.at("list"), regions)) return 1;
  const PackedSheet sheet = packSheet(std::move(regions));
  const std::string& atlas = o.at("atlas");
  const std::string jsonName = atlas.substr(0, atlas.rfind('.')) + ".json";
  std::vector<std::uint8_t> json;
  if (!readFile(o.at("json"), json)) {
    std::fprintf(stderr, "zl_assetgen: cannot read %s\n", o.at("json").c_str());
    return 1;
  }
  bool ok = placePicture(to, o.at("page"), sheet.texture);
  ok &= placeText(to, atlas, skeletonAtlas(sheet, fileNameOf(o.at("page"))));
  ok &= writeFileIfChanged(to.assets + "/" + jsonName, json);
  return ok ? 0 : 1;
}

int runPicture(const Options& o, const Destinations& to) {
  if (!need(o, {"png", "name"})) return 2;
  Picture picture;
  if (!readPng(o.at("png"), picture)) return 1;
  return placePicture(to, o.at("name"), picture) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  const std::string command = argv[1];
  Options o;
  if (!parseOptions(argc, argv, 2, o)) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  if (command == "demo") return need(o, {"out"}) ? (writeDemoPictures(o.at("out")) ? 0 : 1) : 2;
  if (command == "sound") {
    if (!need(o, {"recipe", "output", "work"})) return 2;
    return makeSound(o.at("recipe"), o.at("output"), o.at("work")) ? 0 : 1;
  }
  if (command == "music") {
    if (!need(o, {"score", "soundfont", "output", "work"})) return 2;
    return makeMusic(o.at("score"), o.at("soundfont"), o.at("output"), o.at("work")) ? 0 : 1;
  }
  if (!need(o, {"out", "stage"})) return 2;
  const Destinations to{o.at("out"), o.at("stage")};
  if (command == "sheet") return runSheet(o, to);
  if (command == "skeleton") return runSkeleton(o, to);
  if (command == "picture") return runPicture(o, to);
  if (command == "package") return buildPackage(to) ? 0 : 1;
  std::fprintf(stderr, "zl_assetgen: unknown step '%s'\n%s", command.c_str(), kUsage);
  return 2;
}
