// Writes seed inputs for fuzz_ui_layout into the folder given as argument: the fixture layouts
// and a few small files that reach each node type and timeline property.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Replaces a file of the same name; the folder must exist, or the open fails and the result is
// false.
bool write(const std::string& dir, const std::string& name, const std::string& content) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out << content;
  return static_cast<bool>(out);
}

// Unlike a lookup by fixture name, this takes the full path. A file that cannot be opened gives an
// empty string.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The layout target takes its choices from a seed's length: an odd length passes an explicit size,
// and bit 1 makes the timeline loop. Changing even the spacing here can switch those paths. The
// last layout aims tracks at a name, a path, an empty name and a node that does not exist.
const char* const kSmall[] = {
    R"({"root": {}})",
    R"({"version": 1, "root": {"type": "panel", "size": [100, 100], "touchEnabled": true, "clipping": true,
       "backgroundColor": [1, 2, 3], "children": [{"type": "button", "percentPosition": [50, 50],
       "normal": {"file": "button.png"}, "pressed": {"frame": "x"}, "title": "T"}]}})",
    R"({"root": {"type": "scrollview", "size": [50, 50], "innerSize": [50, 500], "direction": "both",
       "children": [{"type": "image", "image": {"file": "button.png"}, "position": [25, 400]},
       {"type": "sprite", "image": {"file": "button.png"}, "percentPosition": [10, 10]}]}})",
    R"({"root": {"type": "text", "text": "hi", "fontSize": 12, "size": [40, 0], "hAlign": "center"}})",
    R"({"root": {"name": "r", "children": [{"name": "a", "percentSize": [50, 50]}]}, "timeline": {"tracks": [
       {"node": "a", "property": "position", "keyframes": [{"frame": 0, "value": [0, 0]}, {"frame": 5, "value": [9, 9]}]},
       {"node": "r/a", "property": "scale", "keyframes": [{"frame": 1, "value": 2}]},
       {"node": "", "property": "rotation", "keyframes": [{"frame": 2, "value": 30}]},
       {"node": "a", "property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 3, "value": 255}]},
       {"node": "nothere", "property": "visible", "keyframes": [{"frame": 0, "value": false}]}]}})",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int seeds = 0;
  for (const char* name : {"homepage.csb", "cover.csb"}) {
    const std::string content = read(std::string(ZL_UI_FIXTURES) + "/" + name);
    // The empty check keeps a missing fixture from becoming an empty seed that counts as written.
    if (!content.empty() && write(dir, name, content)) ++seeds;
  }
  int i = 0;
  for (const char* content : kSmall) {
    // The number advances even when a write fails, so names follow the array order, small0.csb to
    // small4.csb.
    if (write(dir, "small" + std::to_string(i++) + ".csb", content)) ++seeds;
  }
  std::printf("%d seeds\n", seeds);
  return seeds > 0 ? 0 : 1;
}
