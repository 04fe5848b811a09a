/*
 * Runs a program in a child process inside the test's scratch folder and turns what it leaves
 * there into values a test can check. Starting forks a child whose output goes to .stdout and
 * .stderr in that folder; finishing reaps it and reads both files back. Every start truncates the
 * same two files, so a program must be finished before the next one is started in the same test.
 * The remaining helpers read text, JSON and pictures from the folder, probe pixels and search
 * dumped scene trees.
 */
#include "tests/e2e/Program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "tests/support/TargetProgram.hpp"

namespace e2e {

// Outside the picture the answer is transparent black, so callers may probe across an edge. Rows
// are stored without padding: in a picture 100 wide, (3, 2) starts at byte (2 * 100 + 3) * 4 =
// 812.
Picture::Pixel Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The centre is the first candidate and only a strictly brighter pixel replaces it, so the centre
// wins ties. Points outside the picture sum to 0 and never win. A half-size of 1 looks at 9
// pixels.
Picture::Pixel Picture::brightestAround(int x, int y, int r) const {
  Pixel best = at(x, y);
  for (int yy = y - r; yy <= y + r; ++yy) {
    for (int xx = x - r; xx <= x + r; ++xx) {
      const Pixel p = at(xx, yy);
      if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
    }
  }
  return best;
}

ProgramTest::ProgramTest() {
  std::string tmpl = testing::TempDir() + "zl-e2e-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  // mkdtemp overwrites the X's in place, so it needs a writable buffer that ends in NUL.
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  EXPECT_NE(made, nullptr);
  m_dir = made ? made : "/tmp";
}

ProgramTest::~ProgramTest() {
  // After a failure the folder stays, so that its dumps and pictures can be looked at. The
  // fallback /tmp is shared with other programs and must never be removed.
  if (m_dir != "/tmp" && !HasFailure()) (void)!std::system(("rm -rf '" + m_dir + "'").c_str());
}

ProgramRun ProgramTest::run(const std::vector<std::string>& args,
                            const std::map<std::string, std::optional<std::string>>& env) {
  RunningProgram program = start(args, env);
  return finish(program, 0);
}

RunningProgram ProgramTest::start(const std::vector<std::string>& args,
                                  const std::map<std::string, std::optional<std::string>>& env) {
  // Under a cross build's emulator a headless session that names no renderer draws with the
  // software one: OpenGL headless is Mesa's llvmpipe, a compiler and rasteriser that runs tens of
  // times slower emulated. Sessions that name a renderer still get it.
  std::vector<std::string> given = args;
  // The renderer goes in right after --headless: "--headless --frames 1" becomes "--headless
  // --renderer software --frames 1".
  const auto headless = std::find(given.begin(), given.end(), "--headless");
  if (zltest::underEmulation() && headless != given.end() &&
      std::find(given.begin(), given.end(), "--renderer") == given.end())
    given.insert(headless + 1, {"--renderer", "software"});
  // The emulator first on a cross build, then the program.
  std::vector<std::string> command = zltest::targetCommand(ZEPHYRLINE_PATH, given);
  // Copied before the erase, which would change what a reference refers to. startExecutable puts
  // the path in as argv[0] itself, so it must not stay among the arguments.
  const std::string first = command.front();
  command.erase(command.begin());
  return startExecutable(first, command, env);
}

ProgramRun ProgramTest::runExecutable(const std::string& path, const std::vector<std::string>& args,
                                      const std::map<std::string, std::optional<std::string>>& env) {
  // The path is started as it stands, without the emulator or the added renderer that start brings
  // in.
  RunningProgram program = startExecutable(path, args, env);
  return finish(program, 0);
}

RunningProgram ProgramTest::startExecutable(const std::string& path, const std::vector<std::string>& args,
                                            const std::map<std::string, std::optional<std::string>>& env) {
  const std::string outPath = file(".stdout"), errPath = file(".stderr");
  const pid_t pid = fork();
  // The child leaves only through exec or _exit. A plain return or exit would run the test's own
  // cleanup a second time, in the copied process. Failed preparation shows up as status 127.
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(m_dir.c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    // Set in the child, so the test process keeps its own limit. It holds for the captured .stdout
    // and .stderr as well. Without ignoring SIGXFSZ, a write past the limit would kill the program
    // instead of failing.
    if (m_fileSizeLimit != 0) {
      signal(SIGXFSZ, SIG_IGN);  // kept across exec
      const rlimit limit{m_fileSizeLimit, m_fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // These changes are laid over the inherited environment, after the fork, so they do not leak
    // into the test process or later runs.
    for (const auto& [name, value] : env) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(path.c_str(), argv.data());  // a bare name (the emulator's) is looked for on the PATH
    _exit(127);
  }
  // If fork failed, pid is -1 here; finish then waits for nothing and leaves the status at -1.
  RunningProgram program;
  program.pid = pid;
  return program;
}

// With seconds at 0 the wait has no limit. Otherwise the child is polled every 50 ms, so 60 s
// means up to 1200 polls.
ProgramRun ProgramTest::finish(RunningProgram& program, int seconds) {
  ProgramRun result;
  int raw = 0;
  pid_t ended = 0;
  if (program.pid > 0 && seconds > 0) {
    for (int waited = 0; waited < seconds * 20; ++waited) {
      ended = waitpid(program.pid, &raw, WNOHANG);
      if (ended != 0) break;
      usleep(50000);
    }
    if (ended == 0) {
      ADD_FAILURE() << "the program did not end within " << seconds << " s; killed";
      kill(program.pid, SIGKILL);
      // The killed child still has to be reaped, or it would remain as a zombie.
      ended = waitpid(program.pid, &raw, 0);
    }
  } else if (program.pid > 0) {
    ended = waitpid(program.pid, &raw, 0);
  }
  if (ended == program.pid && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  // Forgetting the pid keeps a second finish from waiting for, or killing, an unrelated process
  // that was given the same number.
  program.pid = -1;
  result.out = read(".stdout");
  result.err = read(".stderr");
  return result;
}

ProgramRun ProgramTest::runHeadless(const std::vector<std::string>& args, const std::string& dataDir) {
  // The caller's arguments come last. Nothing clears the folder here, so two runs in one test that
  // name the same dataDir share it.
  std::vector<std::string> all = {"--headless", "--no-sdk", "--data-dir", file(dataDir)};
  all.insert(all.end(), args.begin(), args.end());
  return run(all);
}

void ProgramTest::write(const std::string& name, const std::string& text) const {
  std::ofstream(file(name), std::ios::binary) << text;
}

// A file that does not exist reads as an empty string, just like an empty one.
std::string ProgramTest::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json ProgramTest::readJson(const std::string& name) const {
  const std::string text = read(name);
  // Parsing without exceptions gives a discarded value for bad text; the test is marked as failed
  // but goes on with that value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << name << " is not JSON: " << text.substr(0, 200);
  return j;
}

Picture ProgramTest::readPicture(const std::string& name) const {
  const std::string bytes = read(name);
  engine::AutoreleasePool pool;
  engine::Image* image = engine::Image::create();
  Picture picture;
  if (image == nullptr ||
      !image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    ADD_FAILURE() << name << " is not a picture (" << bytes.size() << " bytes)";
    return picture;
  }
  picture.width = image->getWidth();
  picture.height = image->getHeight();
  // The pixels are copied, so the Picture does not depend on the image or the pool. Four bytes a
  // pixel are read: 135 by 240 takes 129600.
  picture.rgba.assign(image->getData(),
                      image->getData() + static_cast<std::size_t>(picture.width) * picture.height * 4);
  return picture;
}

// Searches depth first, a node before its children, and returns the first match. The pointer leads
// into the given tree, which must outlive it.
const nlohmann::json* findNode(const nlohmann::json& tree, const std::string& name) {
  if (!tree.is_object()) return nullptr;
  if (tree.value("name", "") == name) return &tree;
  if (tree.contains("children")) {
    for (const nlohmann::json& child : tree["children"]) {
      if (const nlohmann::json* found = findNode(child, name)) return found;
    }
  }
  return nullptr;
}

// Goes on below a match, unlike findNode: a matching node with two matching children counts as 3.
int countNodes(const nlohmann::json& tree, const std::string& name) {
  if (!tree.is_object()) return 0;
  int n = tree.value("name", "") == name ? 1 : 0;
  if (tree.contains("children")) {
    for (const nlohmann::json& child : tree["children"]) n += countNodes(child, name);
  }
  return n;
}

}  // namespace e2e
