// The npk tool as a user runs it: exit codes, what it prints, and packages that the library reads.
#include <sys/stat.h>
#include <sys/wait.h>

#include <sstream>

#include "tests/package/NpkTestSupport.hpp"
#include "tests/support/TargetProgram.hpp"

namespace {

using npktest::Bytes;

// Runs the npk program through the shell in the test's own temporary folder and keeps its exit
// code and both output streams in a ToolRun. Tests write input files, pack them, then list, verify
// or extract, and compare with the library's reading or with known bytes. Others start from
// packages built by the library or with some bytes changed, to see how the tool reports them. Exit
// code 0 means success, 1 a file or package that failed, 2 a wrong command line. Successive runs
// share the folder, so a later step may depend on what an earlier one wrote.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class NpkTool : public testing::Test {
 protected:
  ToolRun run(const std::vector<std::string>& args) {
    std::string cmd = "cd '" + m_dir.path() + "' && " + zltest::shellTarget(NPK_TOOL_PATH);
    // Single quotes keep an empty argument as an argument and a backslash as it stands, which the
    // name tests need. An argument must not itself hold a single quote.
    for (const std::string& a : args) cmd += " '" + a + "'";
    // Each run rewrites the files stdout and stderr, which lie among the test's own files, so a
    // test cannot use those two names.
    cmd += " >'" + m_dir.file("stdout") + "' 2>'" + m_dir.file("stderr") + "'";
    int raw = system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(m_dir.file("stdout")), slurp(m_dir.file("stderr"))};
  }
  std::string write(const std::string& name, const Bytes& b) { return m_dir.write(name, b); }
  Bytes readBack(const std::string& name) {
    std::string s = slurp(m_dir.file(name));
    return Bytes(s.begin(), s.end());
  }
  npktest::TempDir m_dir;
};

TEST_F(NpkTool, PacksEveryVersionThatTheLibraryReads) {
  Bytes a = npktest::spriteLike(5000, 1), b = npktest::spriteLike(13, 2), c = npktest::spriteLike(700, 3);
  write("a.png", a);
  write("b.bin", b);
  write("c.dat", c);
  for (const char* version : {"24", "25", "26", "27"}) {
    SCOPED_TRACE(version);
    // Options before out.npk hold for all the files and those after it for the next file alone, so
    // all three carry the compress flag and each gets cipher flags of its own.
    ToolRun r = run({"pack", "--version", version, "--compress", "out.npk", "--xxtea", "a.png", "--name",
                     "UI/b.bin", "--tea-stored", "b.bin", "--tea", "c.dat"});
    ASSERT_EQ(r.status, 0) << r.err;
    ToolRun list = run({"list", "out.npk"});
    EXPECT_EQ(list.status, 0);
    std::istringstream lines(list.out);
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line)) got.push_back(line);
    ASSERT_EQ(got.size(), 3u) << list.out;
    EXPECT_EQ(got[0].substr(0, got[0].find('\t')), "a.png");
    // The content size stands just before the flags. The stored size in front of it depends on the
    // compressor, so it is not compared here.
    EXPECT_NE(got[0].find("\t5000\t0x00001010"), std::string::npos) << got[0];
    // 13 bytes are below the compression threshold, so the stored size stays 13 although the
    // compress flag 0x1000 is set.
    EXPECT_EQ(got[1], "UI/b.bin\t13\t13\t0x00101100");
    EXPECT_NE(got[2].find("\t700\t0x00001100"), std::string::npos) << got[2];

    npk_package* p = npk_package_open(m_dir.file("out.npk").c_str(), g_npkKeyAry);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->header.version, std::stoi(version));
    EXPECT_EQ(npktest::readWhole(npk_package_get_entity(p, "a.png")), a);
    // Lookup ignores case and takes either separator: ui\B.bin finds UI/b.bin.
    EXPECT_EQ(npktest::readWhole(npk_package_get_entity(p, "ui\\B.bin")), b);
    EXPECT_EQ(npktest::readWhole(npk_package_get_entity(p, "c.dat")), c);
    npk_package_close(p);

    ToolRun verify = run({"verify", "out.npk"});
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_NE(verify.out.find("table and 3 entities read"), std::string::npos) << verify.out;
    EXPECT_EQ(run({"extract", "out.npk", "UI/B.BIN", "-o", "got.bin"}).status, 0);
    EXPECT_EQ(readBack("got.bin"), b);
    EXPECT_EQ(run({"extract", "out.npk", "ui/b.bin"}).status, 0);  // default: the file name
    EXPECT_EQ(readBack("b.bin"), b);
    // With - as output the content goes to stdout, and any other text printed there would break
    // the comparison.
    ToolRun toStdout = run({"extract", "out.npk", "c.dat", "-o", "-"});
    EXPECT_EQ(Bytes(toStdout.out.begin(), toStdout.out.end()), c);
  }
}

// K0 is the little-endian word of the first four key bytes.
TEST_F(NpkTool, KeyBytesAreInFileOrder) {
  Bytes a = npktest::spriteLike(300, 4);
  write("a", a);
  // The bytes 67 45 23 01 give the first word, 0x01234567, and ef cd ab 89 give the second,
  // 0x89ABCDEF.
  const std::string hex = "67452301efcdab8998badcfe10325476";  // the words of npktest::kKey
  ASSERT_EQ(run({"pack", "--version", "25", "--key", hex, "out.npk", "--compress", "a"}).status, 0);
  npk_package* p = npk_package_open(m_dir.file("out.npk").c_str(), npktest::kKey);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(npktest::readWhole(npk_package_get_first_entity(p)), a);
  npk_package_close(p);
  EXPECT_EQ(run({"verify", "--key", hex, "out.npk"}).status, 0);

  // Without --key the tool tries the build's key, which does not fit this package.
  ToolRun wrong = run({"list", "out.npk"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("ERROR: Invalid tea key."), std::string::npos) << wrong.err;
}

TEST_F(NpkTool, TailStringsChangeTheTailBytes) {
  Bytes b = npktest::spriteLike(13, 5);
  write("b", b);
  ASSERT_EQ(run({"pack", "--version", "26", "--xxtea-tail", "ABCDEFG", "--tea-tail", "HIJKLMN", "out.npk",
                 "--xxtea", "b"})
                .status,
            0);
  ASSERT_EQ(run({"extract", "--xxtea-tail", "ABCDEFG", "--tea-tail", "HIJKLMN", "out.npk", "b", "-o", "same"})
                .status,
            0);
  EXPECT_EQ(readBack("same"), b);
  // With the build's strings the table's tail and the entity's last five bytes come out otherwise.
  ToolRun other = run({"extract", "out.npk", "b", "-o", "other"});
  // Either outcome is accepted: the garbled table may keep the package from opening, and if the
  // entity is extracted its content must differ.
  if (other.status == 0) {
    EXPECT_NE(readBack("other"), b);
  }
}

TEST_F(NpkTool, GlobalOptionsApplyToEveryFileAndFileOptionsToOne) {
  write("x", npktest::spriteLike(400, 1));
  write("y", npktest::spriteLike(400, 2));
  // --compress stands before out.npk and reaches both files; --xxtea reaches x and not y. Hence
  // 0x1010 for x and 0x1000 for y.
  ASSERT_EQ(run({"pack", "--compress", "out.npk", "--xxtea", "x", "y"}).status, 0);
  ToolRun list = run({"list", "out.npk"});
  EXPECT_NE(list.out.find("x\t"), std::string::npos);
  EXPECT_NE(list.out.find("0x00001010\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("0x00001000\n"), std::string::npos) << list.out;
}

struct BadRun {
  std::vector<std::string> args;
  int status;
  const char* message;
};

TEST_F(NpkTool, ErrorsPrintTheMessageAndExitNonZero) {
  write("a", {1, 2, 3});
  write("junk.npk", Bytes(40, 'J'));
  // Ten bytes are too few for a header, whose fields reach at least to byte 16; the 40 bytes of
  // junk.npk are enough, and fail on what they hold.
  write("short.npk", Bytes(10, 'P'));
  ASSERT_EQ(run({"pack", "good.npk", "a"}).status, 0);
  // Each message is a part of what stderr must hold. Near misses fix the limits: versions 23 and
  // 28 lie just outside 24 to 27, the second key has 32 characters but two are not hex digits,
  // ABCDEF1 has seven characters but one is a digit, and ABCDEFGH has one letter too many.
  const std::vector<BadRun> cases = {
      {{}, 2, "missing command"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"pack", "out.npk"}, 2, "pack needs OUT"},
      {{"pack", "--version", "23", "out.npk", "a"}, 2, "--version"},
      {{"pack", "--version", "28", "out.npk", "a"}, 2, "--version needs 24 to 27"},
      {{"pack", "--level", "12", "out.npk", "a"}, 2, "--level"},
      {{"pack", "--bogus", "out.npk", "a"}, 2, "unknown option"},
      {{"pack", "--key", "1234", "out.npk", "a"}, 2, "--key needs 32 hex digits"},
      {{"pack", "--key", "zz112233445566778899aabbccddeeff", "out.npk", "a"}, 2, "--key"},
      {{"pack", "--tea-tail", "ABCDEF1", "out.npk", "a"}, 2, "7 ASCII letters"},
      {{"pack", "--xxtea-tail", "ABCDEFGH", "out.npk", "a"}, 2, "7 ASCII letters"},
      {{"pack", "out.npk", "a", "--xxtea"}, 2, "after the last FILE"},
      {{"pack", "out.npk", "missing-file"}, 1, "missing-file"},
      {{"pack", "no/such/dir/out.npk", "a"}, 1, "ERROR: Cannot create a file."},
      {{"list", "missing.npk"}, 1, "ERROR: File not found."},
      {{"list", "junk.npk"}, 1, "ERROR: Not valid package."},
      {{"verify", "short.npk"}, 1, "ERROR: Package is not ready."},
      {{"list"}, 2, "missing arguments"},
      {{"list", "good.npk", "extra"}, 2, "too many arguments"},
      {{"extract", "good.npk", "nothing"}, 1, "ERROR: Cannot find an entity."},
      {{"extract", "good.npk", "a", "-o"}, 2, "missing value"},
  };
  for (const BadRun& c : cases) {
    ToolRun r = run(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, c.status) << joined << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << joined << "\n" << r.err;
  }
  ToolRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: npk pack"), std::string::npos);
}

// Packages whose version the tool does not read, made from good ones with the version changed.
TEST_F(NpkTool, VersionsOutsideTwentyFourToTwentySevenAreRefusedWithWhatTheyAre) {
  write("a", npktest::spriteLike(300, 1));
  ASSERT_EQ(run({"pack", "--version", "24", "v24.npk", "a"}).status, 0);
  ASSERT_EQ(run({"pack", "--version", "27", "v27.npk", "a"}).status, 0);
  Bytes old = readBack("v24.npk"), later = readBack("v27.npk");
  // Byte 4 is the low byte of the little-endian version, and both numbers fit in it, so one byte
  // changes the version and nothing else.
  old[4] = 23;
  later[4] = 99;
  write("v23.npk", old);
  write("v99.npk", later);
  const std::vector<BadRun> cases = {
      {{"list", "v23.npk"}, 1, "ERROR: Package version is not supported (23 or lower)."},
      {{"verify", "v23.npk"}, 1, "ERROR: Package version is not supported"},
      {{"list", "v99.npk"}, 1, "package version 99 is not known (24 to 27 are)"},
      {{"verify", "v99.npk"}, 1, "package version 99 is not known"},
      {{"extract", "v99.npk", "a", "-o", "got"}, 1, "package version 99 is not known"},
  };
  for (const BadRun& c : cases) {
    ToolRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Unrecognized"), std::string::npos) << r.err;
    // The refusal comes before anything is printed, so stdout stays empty even for list.
    EXPECT_EQ(r.out, "");
  }
}

// Every entity packed must be reachable by its name, as the reader looks names up.
TEST_F(NpkTool, PackRefusesNamesThatCannotBeLookedUp) {
  write("a.png", {1, 2, 3});
  write("b.png", {4, 5, 6});
  ASSERT_EQ(::mkdir(m_dir.file("sub").c_str(), 0755), 0);
  // An entity is named after its file without the folder unless --name is given, so this file
  // collides with a.png, and the path sub/ leaves an empty name.
  write("sub/a.png", {7, 8, 9});
  const std::vector<BadRun> cases = {
      {{"pack", "out.npk", "a.png", "sub/a.png"}, 2, "two entities named 'a.png'"},
      {{"pack", "out.npk", "a.png", "--name", "A.PNG", "b.png"}, 2, "two entities named 'A.PNG'"},
      {{"pack", "out.npk", "--name", "UI/x", "a.png", "--name", "ui\\X", "b.png"}, 2, "two entities named"},
      {{"pack", "out.npk", "--name", "", "a.png"}, 2, "an entity needs a name"},
      {{"pack", "out.npk", "sub/"}, 2, "an entity needs a name"},
  };
  for (const BadRun& c : cases) {
    ToolRun r = run(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, c.status) << joined << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << joined << "\n" << r.err;
    // This can be checked because no earlier run in the test succeeded; the successful pack below
    // has to stay after the loop.
    EXPECT_FALSE(std::ifstream(m_dir.file("out.npk")).good()) << joined;  // nothing written
  }
  // Names that only look alike stay apart.
  EXPECT_EQ(run({"pack", "out.npk", "--name", "UI/a.png", "a.png", "b.png"}).status, 0);
}

// list prints one entity a line whatever the names hold: bytes outside printable ASCII, and the
// backslash, show as \xNN, as the game's messages echo input; verify names a damaged entity the
// same way.
TEST_F(NpkTool, ListQuotesNamesThatWouldBreakALineOrReachTheTerminal) {
  struct NameCase {
    std::string name;
    std::string shown;
  };
  // The backslash is escaped too, so a name that really contains \x0A as four characters cannot be
  // mistaken for one with a line break. Bytes from 0x80 up are escaped one by one, even where they
  // form a UTF-8 letter: c3 a9 shows as \xC3\xA9.
  const std::vector<NameCase> cases = {
      {"UI/plain_name-1.png", "UI/plain_name-1.png"},
      {"two\nlines.png", "two\\x0Alines.png"},
      {"a\tb.png", "a\\x09b.png"},
      {"red\x1b[31m.png", "red\\x1B[31m.png"},
      {"bell\a\rcr\x7f.png", "bell\\x07\\x0Dcr\\x7F.png"},
      {"UI\\back.png", "UI\\x5Cback.png"},
      {"caf\xc3\xa9\x9b.png", "caf\\xC3\\xA9\\x9B.png"},
  };
  std::vector<npktest::Entry> entries;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    entries.push_back({cases[i].name, npktest::spriteLike(40, static_cast<uint32_t>(i)), 0});
  }
  write("names.npk", npktest::build(27, entries, g_npkKeyAry));
  ToolRun list = run({"list", "names.npk"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::istringstream lines(list.out);
  std::string line;
  std::vector<std::string> shown;
  while (std::getline(lines, line)) shown.push_back(line.substr(0, line.find('\t')));
  // A raw line break in a name would add a line here. Cutting each line at its first tab works
  // because a tab inside a name is shown as \x09.
  ASSERT_EQ(shown.size(), cases.size()) << list.out;
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(shown[i], cases[i].shown) << "entity " << i;

  // The name holds a terminal sequence that sets the window title, and the error about it goes to
  // stderr, so that stream has to escape names as well.
  Bytes damaged =
      npktest::build(27, {{"bad\x1b]0;title\a", Bytes(3000, 7), NPK_ENTITY_COMPRESS}}, g_npkKeyAry);
  std::fill(damaged.end() - 20, damaged.end(), 0x00);
  write("damaged.npk", damaged);
  ToolRun verify = run({"verify", "damaged.npk"});
  EXPECT_EQ(verify.status, 1);
  EXPECT_NE(verify.err.find("npk: bad\\x1B]0;title\\x07: ERROR:"), std::string::npos) << verify.err;
  EXPECT_EQ(verify.err.find('\x1b'), std::string::npos);
}

// verify says what it checked; the format holds no checksum of the content.
TEST_F(NpkTool, VerifySaysWhatItChecksAndWhatItCannot) {
  const Bytes plain = npktest::spriteLike(500, 3);
  write("p", plain);
  ASSERT_EQ(run({"pack", "out.npk", "p"}).status, 0);
  Bytes pkg = readBack("out.npk");
  // XOR with a nonzero value always changes the byte. The 500 bytes of content are stored as they
  // are at the end of the package, so the position 100 from the end lies inside them.
  pkg[pkg.size() - 100] ^= 0x5A;  // a plain entity's content changed: nothing can tell
  write("flipped.npk", pkg);
  ToolRun r = run({"verify", "flipped.npk"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find(" ok"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("no checksum"), std::string::npos) << r.out;
  ToolRun help = run({"--help"});
  EXPECT_NE(help.out.find("The format has no\n  checksum"), std::string::npos) << help.out;
}

// verify reads every entity and names the ones that fail.
TEST_F(NpkTool, VerifyNamesDamagedEntities) {
  write("a", npktest::spriteLike(3000, 1));
  write("b", npktest::spriteLike(3000, 2));
  ASSERT_EQ(run({"pack", "--version", "27", "--compress", "out.npk", "a", "b"}).status, 0);
  Bytes pkg = readBack("out.npk");
  // b was packed last, so its data ends the package; a stays intact and the count comes to 1 of 2.
  std::fill(pkg.end() - 300, pkg.end() - 200, 0x00);  // inside b's stored bytes
  write("bad.npk", pkg);
  ToolRun r = run({"verify", "bad.npk"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("b: ERROR: Fail to decompress."), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("1 of 2 entities failed"), std::string::npos) << r.out;
}

}  // namespace
