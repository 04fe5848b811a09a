/*
 * Turns a recipe into one sound by having sox write a scratch WAV per layer and then combine those
 * files into the output. makeSound reads the whole recipe before it makes a directory or runs a
 * command, so a malformed line leaves nothing behind. Paths go through shellQuote and both sox
 * calls through runCommand, where the first failure ends the work.
 */
#include "tools/assetgen/Sound.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tools/assetgen/Picture.hpp"

namespace assetgen {

// A single quote cannot be escaped inside single quotes, so each one closes the string, adds \'
// and opens it again: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

bool runCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status != 0) {
    std::fprintf(stderr, "zl_assetgen: this failed (status %d): %s\n", status, command.c_str());
    return false;
  }
  return true;
}

namespace {
std::string trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

bool makeSound(const std::string& recipe, const std::string& output, const std::string& work) {
  std::ifstream in(recipe);
  if (!in) {
    std::fprintf(stderr, "zl_assetgen: cannot read the recipe %s\n", recipe.c_str());
    return false;
  }
  std::vector<std::string> layers;
  std::string master;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("layer:", 0) == 0) {
      layers.push_back(trimmed(line.substr(6)));
    } else if (line.rfind("master:", 0) == 0) {
      // Several master lines join in file order; the leading space also parts them from the output
      // path.
      master += " " + trimmed(line.substr(7));
    } else {
      std::fprintf(stderr, "zl_assetgen: %s:%d: a line is 'layer: ...' or 'master: ...'\n", recipe.c_str(),
                   number);
      return false;
    }
  }
  if (layers.empty()) {
    std::fprintf(stderr, "zl_assetgen: %s has no layer\n", recipe.c_str());
    return false;
  }
  if (!makeDirectories(work) || !makeDirectories(parentOf(output))) return false;
  std::string inputs;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const std::string wav = work + "/layer" + std::to_string(i) + ".wav";
    if (!runCommand("sox -R -n -r 44100 -c 1 -b 16 " + shellQuote(wav) + " " + layers[i])) return false;
    inputs += " " + shellQuote(wav);
  }
  // sox refuses to mix a single input, so -m needs two layers or more.
  const std::string mix = layers.size() > 1 ? " -m" : "";
  return runCommand("sox -R" + mix + inputs + " -C 5 " + shellQuote(output) + master);
}

}  // namespace assetgen
