// Writes seed inputs for fuzz_skeleton_atlas or fuzz_skeleton_json (chosen when it is built) into
// the folder given as argument: the fixture files (both editor layouts) and small variants.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Creates the file or replaces one of the same name, so a second run into the same folder
// overwrites its seeds instead of adding to them. The folder itself must already exist, since a
// file stream does not create directories; without it the open fails and the result is false. The
// callers add this result to their count, where true is 1 and false is 0.
bool write(const std::string& dir, const std::string& name, const std::string& content) {
  // Binary mode keeps each byte as given, with no newline translation. The insertion below goes by
  // the string's length, so the zero byte inside a joined atlas and skeleton is written like any
  // other byte and does not end the output.
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out << content;
  return static_cast<bool>(out);
}

// Takes a name relative to the fixture folder compiled in through the macro. A file that cannot be
// opened gives an empty string, just as an empty file does, so the callers cannot tell the two
// apart.
std::string read(const std::string& name) {
  std::ifstream in(std::string(ZL_SKELETON_FIXTURES) + "/" + name, std::ios::binary);
  // Stream buffer iterators hand over raw characters, so spaces and line breaks survive, which
  // formatted reading would skip. The default-made iterator marks the end of the stream; after a
  // failed open both compare equal and the range is empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first atlas puts position and size together in bounds and gives the rotation in degrees; the
// second spreads them over xy, size, orig and offset, uses true for the rotation, and names its
// page twice with one region under each. Both define red and blue, which the small skeletons refer
// to, so renaming a region here would leave those lookups without a match. Neighbouring literals
// with no comma between them join into one string: the offsets key and its four numbers are a
// single line of the first atlas.
const char* const kAtlases[] = {
    "dancer.png\nsize: 16,8\npma: true\nred\n  bounds: 0,0,8,8\nblue\n  bounds: 8,0,4,8\n  offsets: "
    "1,1,10,10\n"
    "  rotate: 90\n",
    "\ndancer.png\nsize: 16,8\nred\n  rotate: true\n  xy: 0, 0\n  size: 8, 8\n  orig: 9, 9\n  offset: 1, 1\n"
    "\ndancer.png\nblue\n  xy: 8, 0\n  size: 8, 8\n",
};

// The position in this array becomes the number in the seed's name, so appending keeps the earlier
// numbers while inserting shifts them. Each raw literal ends at the first closing parenthesis
// followed by a quote, a pair the JSON must therefore not contain. Curve arrays differ by layout:
// rgba2 has four numbers for each of 4 light and 3 dark channels, 28 in all, while the older
// twoColor shares one set of 4. Some values are extremes on purpose of reach: the clipping polygon
// is concave at (0, 1), and a sequence of 3 frames is keyed with index 9.
const char* const kSkeletons[] = {
    R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "rotation": 30, "scaleX": 2}],
        "slots": [{"name": "s", "bone": "b", "attachment": "red", "blend": "additive", "color": "ff00ff80"}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 8, "height": 8, "rotation": 45},
                   "two": {"path": "blue", "type": "region"}, "m": {"type": "mesh"}}}}],
        "animations": {"a": {"bones": {"b": {"rotate": [{"value": 5}, {"time": 1, "value": 50, "curve": "stepped"}],
                                             "translate": [{"time": 0.5, "x": 3}], "scale": [{"time": 2, "y": 3}]}},
                             "slots": {"s": {"attachment": [{"time": 0.2, "name": "two"}, {"time": 0.4, "name": null}],
                                             "rgba": [{"rgba": "00000000"}, {"time": 1, "rgba": "ffffffff"}]}}},
                       "b": {}}})",
    // Skins with their own bones and constraints, IK and transform constraints with their keys,
    // a clipping polygon, curves per value.
    R"({"skeleton": {"spine": "4.2.11"},
        "bones": [{"name": "root"}, {"name": "up", "parent": "root", "length": 20},
                  {"name": "low", "parent": "up", "x": 20, "length": 20}, {"name": "aim", "parent": "root", "x": 30},
                  {"name": "gun", "parent": "root", "skin": true}],
        "slots": [{"name": "mask", "bone": "root", "attachment": "mask"}, {"name": "s", "bone": "low", "attachment": "red"},
                  {"name": "g", "bone": "gun", "attachment": "g"}],
        "ik": [{"name": "leg", "order": 1, "bones": ["up", "low"], "target": "aim", "softness": 3, "stretch": true,
                "bendPositive": false}],
        "transform": [{"name": "t", "order": 0, "bones": ["gun"], "target": "low", "local": true, "relative": true,
                       "mixRotate": 0.5, "x": 2, "skin": true}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 8, "height": 8}},
                   "mask": {"mask": {"type": "clipping", "end": "s", "vertexCount": 5,
                            "vertices": [-5, -5, 5, -5, 5, 5, 0, 1, -5, 5]}}}},
                  {"name": "armed", "bones": ["gun"], "transform": ["t"],
                   "attachments": {"g": {"g": {"path": "blue"}}}}],
        "animations": {"walk": {"ik": {"leg": [{"mix": 0, "curve": [0.2, 0, 0.8, 1, 0.2, 0, 0.8, 3]},
                                                {"time": 1, "softness": 3, "compress": true}]},
                                "transform": {"t": [{"mixRotate": 1, "mixX": 0}, {"time": 0.5, "mixY": 1}]},
                                "bones": {"aim": {"translate": [{"curve": [0, 0, 1, 40, 1, 0, 0, 20]},
                                                                {"time": 2, "x": 40, "y": 20}]}}}}})",
    R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}, {"name": "a", "parent": "root"}],
        "slots": [{"name": "s", "bone": "a"}],
        "transform": [{"name": "t", "bones": ["a"], "target": "root", "rotateMix": 0.5, "translateMix": 0}],
        "skins": {"default": {}, "red": {"s": {"r": {"path": "red"}}}},
        "animations": {"a": {"transform": {"t": [{"rotateMix": 0, "curve": 0.25, "c3": 0.75}, {"time": 1}]},
                             "slots": {"s": {"attachment": [{"name": "r"}]}},
                             "deform": {"red": {"s": {"r": [{"time": 0}]}}}}}})",
    // Two-colour tint: dark colours in the setup pose and keyed with the light ones.
    R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "color": "00000080", "dark": "ffffff", "attachment": "red"},
                  {"name": "t", "bone": "root", "dark": "102030", "blend": "additive", "attachment": "red"}],
        "skins": {"default": {"s": {"red": {}}, "t": {"red": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
                  "triangles": [0, 1, 2], "vertices": [0, 0, 8, 0, 0, 8]}}}},
        "animations": {"puff": {"slots": {
          "s": {"rgba2": [{"light": "ff0000ff", "dark": "000000", "curve": [0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1,
                           0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1]},
                          {"time": 1, "light": "00ff0080", "dark": "ffffff"}]},
          "t": {"rgb2": [{"light": "ff0000", "dark": "00ff00", "curve": "stepped"}, {"time": 0.5, "dark": "0000ff"}]}}}}})",
    R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "dark": "ff0000", "attachment": "red"},
                  {"name": "m", "bone": "root", "blend": "multiply", "dark": "00ff00", "attachment": "red"},
                  {"name": "c", "bone": "root", "blend": "screen", "color": "ff000080", "attachment": "red"}],
        "skins": {"default": {"s": {"red": {}}, "m": {"red": {}}, "c": {"red": {}}}},
        "animations": {"a": {"slots": {"s": {"twoColor": [{"light": "ffffffff", "dark": "000000", "curve": [0.2, 0, 0.8, 1]},
                                                           {"time": 1, "light": "000000ff", "dark": "ffffff"}]}}}}})",
    // Path constraints: a chain along an open path (weighted, deformed) and treads round a closed one.
    R"({"skeleton": {"spine": "4.2.11"},
        "bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 10},
                  {"name": "b", "parent": "a", "x": 10, "length": 10}, {"name": "t0", "parent": "root"},
                  {"name": "t1", "parent": "root", "skin": true}],
        "slots": [{"name": "line", "bone": "root", "attachment": "line"}, {"name": "loop", "bone": "root", "attachment": "loop"},
                  {"name": "s", "bone": "b", "attachment": "red"}],
        "path": [{"name": "chain", "order": 2, "bones": ["a", "b"], "target": "line", "positionMode": "fixed",
                  "spacingMode": "proportional", "spacing": 0.5, "rotateMode": "chainScale", "rotation": 10,
                  "mixRotate": 0.5, "mixX": 0.7},
                 {"name": "treads", "order": 1, "skin": true, "bones": ["t0", "t1"], "target": "loop",
                  "spacingMode": "percent", "spacing": 0.5, "translateMix": 0.5, "rotateMode": "chain"}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {}},
                   "line": {"line": {"type": "path", "constantSpeed": false, "lengths": [10, 30], "vertexCount": 9,
                            "vertices": [1, 0, -5, 0, 1, 1, 0, 0, 1, 0, 5, 0, 1, 2, 10, 0, 1, 1, 15, 0, 1, 1, 20, 0,
                                         1, 2, 25, 5, 1, 1, 30, 0, 1, 2, 35, -5, 1]}},
                   "loop": {"loop": {"type": "path", "closed": true, "lengths": [20], "vertexCount": 3,
                            "vertices": [0, -10, 0, 0, 0, 10]}}}},
                  {"name": "tank", "bones": ["t1"], "path": ["treads"]}],
        "animations": {"go": {"path": {"chain": {"position": [{"value": -5}, {"time": 1, "value": 50, "curve": "stepped"}],
                                                  "spacing": [{"value": 0, "curve": [0, 0, 1, 1]}, {"time": 1, "value": 2}],
                                                  "mix": [{"mixRotate": 0}, {"time": 0.5, "mixX": 1, "mixY": 0}]},
                                        "treads": {"position": [{}, {"time": 2, "value": 3}]}},
                              "attachments": {"default": {"line": {"line": {"deform": [{}, {"time": 1, "offset": 1, "vertices": [3, 3]}]}}}}}}})",
    R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}, {"name": "a", "parent": "root"}],
        "slots": [{"name": "p", "bone": "root", "attachment": "p"}],
        "path": [{"name": "c", "bones": ["a"], "target": "p", "rotateMix": 0.3}],
        "skins": {"default": {"p": {"p": {"type": "path", "lengths": [0, 0], "vertexCount": 6, "vertices": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}}}},
        "animations": {"a": {"path": {"c": {"mix": [{"rotateMix": 1, "translateMix": 0, "curve": [0.1, 0.2, 0.3, 0.4]}, {"time": 1}]}}}}})",
    // Physics: swinging, stretching and shearing bones in wind and gravity, their keys, global
    // keys and resets, one switched on by a skin.
    R"({"skeleton": {"spine": "4.2.11"},
        "bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 20},
                  {"name": "b", "parent": "a", "x": 20, "length": 0}, {"name": "c", "parent": "root", "skin": true}],
        "slots": [{"name": "s", "bone": "b", "attachment": "red"}],
        "physics": [{"name": "p", "order": 1, "bone": "a", "x": 1, "y": 0.5, "rotate": 1, "scaleX": 0.5, "shearX": 0.3,
                     "limit": 300, "fps": 30, "inertia": 0.8, "strength": 900, "damping": 0.5, "mass": 0.01,
                     "wind": 20, "gravity": 80, "mix": 0.7, "windGlobal": true, "gravityGlobal": true},
                    {"name": "q", "bone": "b", "rotate": 1, "strength": 1e6, "fps": 1000},
                    {"name": "r", "skin": true, "bone": "c", "x": 1, "mixGlobal": true}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {}}}}, {"name": "wet", "bones": ["c"], "physics": ["r"]}],
        "animations": {"blow": {"bones": {"root": {"translate": [{}, {"time": 0.3, "x": 500, "y": -90}]}},
                                "physics": {"p": {"inertia": [{"value": 0}, {"time": 1, "value": 1, "curve": [0.2, 0, 0.8, 1]}],
                                                  "mass": [{"value": 2}], "strength": [{"time": 0.5, "value": 5}],
                                                  "damping": [{"value": 1}], "reset": [{"time": 0.4}, {"time": 0.9}]},
                                            "": {"wind": [{"value": -50}], "gravity": [{"value": 3}], "mix": [{"value": 0.2}],
                                                 "reset": [{"time": 0.1}]}}}}})",
    // Sequences: a region and a mesh stepping through frames in every mode.
    R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "root"}],
        "slots": [{"name": "w", "bone": "root", "attachment": "w"}, {"name": "m", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {
          "w": {"w": {"path": "wing", "sequence": {"count": 3, "start": 0, "digits": 2, "setup": 2}}},
          "m": {"m": {"type": "mesh", "path": "red", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                      "vertices": [0, 0, 8, 0, 0, 8], "sequence": {"count": 2}}}}}],
        "animations": {"flap": {"attachments": {"default": {
          "w": {"w": {"sequence": [{"mode": "pingpong", "delay": 0.1}, {"time": 0.5, "mode": "onceReverse", "index": 1},
                                   {"time": 0.7, "mode": "loopReverse", "delay": 0.01}, {"time": 0.9, "mode": "pingpongReverse", "index": 9}]}},
          "m": {"m": {"sequence": [{"mode": "loop", "delay": 0.05}, {"time": 1, "mode": "once", "index": 4, "delay": 0.2}]}}}}},
          "hold": {"attachments": {"default": {"w": {"w": {"sequence": [{"mode": "hold", "index": 1}]}}}}}}})",
};

}  // namespace

// Exit codes: 2 for a wrong argument count, 1 when no seed could be written, 0 otherwise. With
// every write succeeding, the atlas kind gives 2 fixtures and 2 small atlases, 4 seeds; the other
// kind gives 4 fixture seeds and, for each of the 9 small skeletons, one alone and one per small
// atlas, so 4 + 9 * 3 = 31.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // Fixed at build time by the macro. Only the exact text "atlas" selects the first branch; any
  // other value produces skeleton seeds.
  const std::string kind = ZL_SKELETON_SEEDS_KIND;
  const std::string atlas = read("dancer.atlas");
  const std::string skeleton = read("dancer.json");
  int seeds = 0;
  if (kind == "atlas") {
    seeds += write(dir, "dancer.atlas", atlas);
    seeds += write(dir, "flyer.atlas", read("flyer.atlas"));
    int i = 0;
    // The number advances whether or not the write succeeds, so small0.atlas and small1.atlas
    // follow the array order. Turning the pointer into a string stops at the first zero byte,
    // which these literals do not contain.
    for (const char* a : kAtlases) seeds += write(dir, "small" + std::to_string(i++) + ".atlas", a);
  } else {
    // With no zero byte in it, this seed reaches the JSON target as a whole and is read with the
    // atlas that target loaded at start.
    seeds += write(dir, "dancer.json", skeleton);
    // The separator must be built with an explicit length: a plain "\0" literal would be taken as
    // an empty C string and append nothing. The target splits at the first zero byte, so for an
    // atlas of 100 bytes the cut is 100 and the JSON starts at byte 101. The atlas part must hold
    // no zero byte of its own, or the split would come too early.
    seeds += write(dir, "dancer-with-atlas", atlas + std::string(1, '\0') + skeleton);
    // The exported layouts: meshes, deform, draw order, events, curves and split timelines.
    seeds += write(dir, "walker.json", read("walker.json"));
    seeds += write(dir, "flyer-with-atlas", read("flyer.atlas") + std::string(1, '\0') + read("flyer.json"));
    int i = 0;
    for (const char* s : kSkeletons) {
      // The JSON target also derives its scale from the input's total length: 0.5 plus the length
      // modulo 4, so 0.5, 1.5, 2.5 or 3.5. Even a change of spacing in a small skeleton can
      // therefore make its seed run at another scale.
      seeds += write(dir, "small" + std::to_string(i) + ".json", s);
      for (const char* a : kAtlases) {
        // The last number is the running seed count before this write, not the atlas's index. When
        // all writes succeed, four fixture seeds and small0.json make the count 5, so the first
        // pair is small0-with-atlas5 and the next small0-with-atlas6. The skeleton number in front
        // keeps names of different skeletons apart. Adding a fixture or an atlas shifts these
        // numbers, and files from an earlier run then stay beside the new ones.
        seeds += write(dir, "small" + std::to_string(i) + "-with-atlas" + std::to_string(seeds),
                       a + std::string(1, '\0') + s);
      }
      // Advanced only after the inner loop, because the skeleton's own seed and its pairs with the
      // atlases share this number.
      ++i;
    }
  }
  std::printf("%d seeds\n", seeds);
  // One written seed is enough for success; the printed count is what shows that some writes
  // failed.
  return seeds > 0 ? 0 : 1;
}
