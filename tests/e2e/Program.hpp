#pragma once
// Runs the built zephyrline program as a user would, in a folder of its own, and reads what it
// wrote: exit status, standard output and error, dumps (JSON) and screenshots (PNG).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct ProgramRun {
  int status = -1;  ///< exit status; -1 when killed by a signal
  std::string out;
  std::string err;
};

/// A program started with ProgramTest::start that may still run.
struct RunningProgram {
  int pid = -1;
};

/// A picture read back from a PNG file: RGBA8, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  struct Pixel {
    int r, g, b, a;
  };
  Pixel at(int x, int y) const;
  /// The brightest pixel (largest r + g + b) in the box of half-size `r` around (x, y).
  Pixel brightestAround(int x, int y, int r) const;
};

/// A scratch folder, removed afterwards, in which the program runs.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest();
  ~ProgramTest() override;

  /// Runs the program with the arguments (environment changes: a value sets, nullopt unsets).
  /// Under a cross build's emulator, headless sessions that name no renderer use the software one.
  ProgramRun run(const std::vector<std::string>& args,
                 const std::map<std::string, std::optional<std::string>>& env = {});
  /// Starts the program as run does and returns at once; `finish` waits for its end.
  RunningProgram start(const std::vector<std::string>& args,
                       const std::map<std::string, std::optional<std::string>>& env = {});
  /// Waits for the program to end, at most `seconds` (then it is killed and the status is -1), and
  /// reads what it wrote.
  ProgramRun finish(RunningProgram& program, int seconds = 60);
  /// Runs another executable (a script of the tree's, say) as run runs the program.
  ProgramRun runExecutable(const std::string& path, const std::vector<std::string>& args,
                           const std::map<std::string, std::optional<std::string>>& env = {});
  /// Runs it headless, without the SDK, in a fresh data folder of the scratch folder's ("data"
  /// unless `dataDir` names another one), with the arguments after those.
  ProgramRun runHeadless(const std::vector<std::string>& args, const std::string& dataDir = "data");

  std::string file(const std::string& name) const { return m_dir + "/" + name; }
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;
  nlohmann::json readJson(const std::string& name) const;
  Picture readPicture(const std::string& name) const;

  std::string m_dir;
  /// When not 0, no file the program writes may grow past this many bytes, as on a disk that is
  /// full (a write past it fails with EFBIG).
  std::size_t m_fileSizeLimit = 0;

 private:
  RunningProgram startExecutable(const std::string& path, const std::vector<std::string>& args,
                                 const std::map<std::string, std::optional<std::string>>& env);
};

/// The node named `name` anywhere in a dumped scene tree, or null.
const nlohmann::json* findNode(const nlohmann::json& tree, const std::string& name);
/// How many nodes of that name the dumped tree holds.
int countNodes(const nlohmann::json& tree, const std::string& name);

}  // namespace e2e
