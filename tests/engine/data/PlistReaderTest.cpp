/*
 * Feeds property lists to PlistReader from strings, raw memory and files, and compares the
 * resulting values and log lines. Log output is part of what is tested: good documents must log
 * nothing, and malformed ones must give an empty container and a message naming the source and the
 * cause. LogCapture collects those messages, and plist() supplies the standard header around a
 * body. The file tests point the shared FileUtils at a temporary folder and put its settings back
 * afterwards.
 */
#include "engine/data/PlistReader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PlistReader;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Captures the log lines written while it lives.
class LogCapture {
 public:
  // The sink keeps a pointer to this object, so it must be removed before the object goes. Only
  // one capture can be active at a time, since a second one replaces the sink of the first.
  LogCapture() {
    engine::setLogToStderr(false);
    engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& text) {
      m_lines.push_back(tag + ": " + text);
    });
  }
  // Installs an empty sink and turns stderr on again, whatever was set before, so an inner capture
  // ending would also silence an outer one.
  ~LogCapture() {
    engine::setLogSink({});
    engine::setLogToStderr(true);
  }
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  std::vector<std::string> m_lines;
};

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

// Has 17 entries at the top level, a number the tests below check. Adding an entry here means
// changing both counts.
const std::string kEveryType = plist(R"(<dict>
  <key>name</key><string>t2 &amp; friends</string>
  <key>spaced</key><string>  kept as written  </string>
  <key>blank</key><string> </string>
  <key>empty</key><string/>
  <key>maxParticles</key><integer>100</integer>
  <key>negative</key><integer> -12 </integer>
  <key>wide</key><integer>8589934592</integer>
  <key>angle</key><real>90.5</real>
  <key>exponent</key><real>1e-3</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2024-01-31T12:00:00Z</date>
  <key>blob</key><data>
    aGVsbG8=
  </data>
  <!-- a comment between entries is fine -->
  <key>list</key><array><integer>1</integer><string>two</string><array/></array>
  <key>nested</key><dict><key>frame</key><string>{{0,0},{25,32}}</string></dict>
  <key>emptyDict</key><dict/>
  <key>cdata</key><string><![CDATA[<not markup>]]></string>
</dict>)");

TEST(PlistReader, ReadsEveryValueType) {
  LogCapture log;
  const ValueMap map = PlistReader::readValueMapFromString(kEveryType);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(map.size(), 17u);

  EXPECT_EQ(map.at("name"), Value("t2 & friends"));
  EXPECT_EQ(map.at("spaced"), Value("  kept as written  "));
  // Strings keep their white space even when there is nothing else in them, whereas the integer "
  // -12 " is read with the spaces ignored.
  EXPECT_EQ(map.at("blank"), Value(" "));
  EXPECT_EQ(map.at("empty"), Value(""));
  EXPECT_EQ(map.at("maxParticles"), Value(100));
  EXPECT_EQ(map.at("negative"), Value(-12));
  EXPECT_EQ(map.at("wide"), Value(8589934592.0));  // beyond int: kept as a double
  // Reals are kept as doubles. Value compares the kind as well as the number, so Value(90.5f)
  // would not match here.
  EXPECT_EQ(map.at("angle"), Value(90.5));
  EXPECT_EQ(map.at("exponent"), Value(1e-3));
  EXPECT_EQ(map.at("yes"), Value(true));
  EXPECT_EQ(map.at("no"), Value(false));
  // Dates have no kind of their own and stay as the text in the document.
  EXPECT_EQ(map.at("when"), Value("2024-01-31T12:00:00Z"));
  // Data is not decoded: the base64 text is kept, without the line breaks and indentation around
  // it.
  EXPECT_EQ(map.at("blob"), Value("aGVsbG8="));
  EXPECT_EQ(map.at("list"), Value(ValueVector{Value(1), Value("two"), Value(ValueVector{})}));
  EXPECT_EQ(map.at("nested").asValueMap().at("frame").asString(), "{{0,0},{25,32}}");
  EXPECT_EQ(map.at("emptyDict"), Value(ValueMap{}));
  EXPECT_EQ(map.at("cdata"), Value("<not markup>"));
}

TEST(PlistReader, ValuesConvertAsTheParticleSettingsReadThem) {
  const ValueMap map = PlistReader::readValueMapFromString(plist(R"(<dict>
    <key>blendFuncSource</key><real>770.9</real>
    <key>maxRadius</key><real>12.7</real>
    <key>emitterType</key><string>1</string>
  </dict>)"));
  // The real is stored as 770.9 and cut to 770 only when read, so the reader itself loses nothing.
  EXPECT_EQ(map.at("blendFuncSource").asUnsignedInt(), 770u);
  EXPECT_EQ(map.at("maxRadius").asInt(), 12);
  // A number written as a string element stays text in the map, and the accessor does the parsing.
  EXPECT_EQ(map.at("emitterType").asInt(), 1);
}

TEST(PlistReader, LaterDuplicateKeyWins) {
  const ValueMap map = PlistReader::readValueMapFromString(
      plist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"));
  EXPECT_EQ(map.at("a").asInt(), 2);
}

TEST(PlistReader, BareDictAndArrayRootsAreAccepted) {
  EXPECT_EQ(PlistReader::readValueMapFromString("<dict><key>k</key><true/></dict>").at("k"), Value(true));
  EXPECT_EQ(PlistReader::readValueVectorFromString(plist("<array><real>0.5</real></array>")),
            (ValueVector{Value(0.5)}));
}

// Malformed documents: each must give an empty result and one log line naming the source and
// the cause.
struct MalformedCase {
  const char* name;
  std::string xml;
  // A fragment that the log line must contain, not the whole message.
  const char* cause;
};

// Opens all the arrays before closing them: depth 2 gives <array><array></array></array>.
std::string nestedArrays(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s;
}

// Some rows use plist() and others spell out the root, because the root element is itself what
// they get wrong. The last row puts 300 arrays inside a dict, beyond the 256 levels named in the
// message.
std::vector<MalformedCase> malformedCases() {
  return {
      {"empty", "", "empty"},
      {"not XML", "this is not xml", "not well-formed XML"},
      {"truncated", "<plist><dict><key>a</key><string>x", "not well-formed XML"},
      {"unclosed element", plist("<dict><key>a</key><string>x</dict>"), "not well-formed XML"},
      {"wrong root", "<html><body/></html>", "root element <html>"},
      {"empty plist", "<plist></plist>", "holds no value"},
      {"two values in plist", "<plist><dict/><dict/></plist>", "more than one value"},
      {"key without value", plist("<dict><key>a</key></dict>"), "key \"a\" has no value"},
      {"value without key", plist("<dict><string>x</string></dict>"), "where a <key> belongs"},
      {"unknown element", plist("<dict><key>a</key><colour>red</colour></dict>"), "unknown element <colour>"},
      {"bad integer", plist("<dict><key>a</key><integer>12px</integer></dict>"), "is not an integer"},
      {"empty integer", plist("<dict><key>a</key><integer/></dict>"), "is not an integer"},
      {"bad real", plist("<dict><key>a</key><real>half</real></dict>"), "is not a number"},
      {"text in dict", plist("<dict>stray<key>a</key><true/></dict>"), "text between the entries"},
      {"element in string", plist("<dict><key>a</key><string><b/></string></dict>"), "element <b> inside"},
      {"text in true", plist("<dict><key>a</key><true>no</true></dict>"), "holds text"},
      {"key in array", plist("<array><key>a</key></array>"), "<key> inside an <array>"},
      {"array root asked as map", plist("<array/>"), "not a dictionary"},
      {"string root asked as map", plist("<string>x</string>"), "not a dictionary"},
      {"nested too deep", plist("<dict><key>a</key>" + nestedArrays(300) + "</dict>"),
       "nested deeper than 256 levels"},
  };
}

TEST(PlistReader, MalformedDocumentsGiveAnEmptyResultAndOneLogLine) {
  for (const MalformedCase& c : malformedCases()) {
    SCOPED_TRACE(c.name);
    // A new capture for each row, so the count of one line below covers this document alone.
    LogCapture log;
    const ValueMap map = PlistReader::readValueMapFromString(c.xml, "effect/over/t2.plist");
    EXPECT_TRUE(map.empty());
    // Fatal on purpose: the checks after it index the first line, which must exist.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("PlistReader: effect/over/t2.plist: "), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.cause), std::string::npos) << log.lines()[0];
  }
}

TEST(PlistReader, NestingWithinTheLimitIsRead) {
  LogCapture log;
  // 250 arrays plus the elements around them stay below the limit of 256. The arrays all sit under
  // one key, hence a size of 1.
  EXPECT_EQ(
      PlistReader::readValueMapFromString(plist("<dict><key>a</key>" + nestedArrays(250) + "</dict>")).size(),
      1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST(PlistReader, LogLineGivesTheLineOfTheFault) {
  LogCapture log;
  PlistReader::readValueMapFromString(
      "<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>\n</plist>", "f.plist");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("f.plist: line 4: "), std::string::npos) << log.lines()[0];
}

TEST(PlistReader, DataWithNulBytesIsNotReadPastItsEnd) {
  LogCapture log;
  const std::string xml = plist("<dict><key>a</key><integer>7</integer></dict>");
  // The explicit length of 6 is needed because the literal begins with a NUL byte, and without it
  // the tail would be an empty string.
  std::string withTail = xml + std::string("\0<junk", 6);
  // The buffer holds the tail, but the size passed ends before it. Reading on to the tail would
  // meet markup that is not well-formed.
  EXPECT_TRUE(PlistReader::readValueMapFromData(withTail.data(), xml.size()).count("a"));
  // A null pointer must give an empty map even when the size claims 10 bytes.
  EXPECT_TRUE(PlistReader::readValueMapFromData(nullptr, 10).empty());
}

// Reading by file name goes through FileUtils' search paths.
class PlistReaderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be a writable array, because mkdtemp replaces the X characters in place with the name
    // it created.
    char pattern[] = "/tmp/zl-plist-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    // The old settings are saved before the new ones are set. FileUtils is one shared instance, so
    // a change left behind would reach later tests in the same program.
    m_savedRoot = files()->getDefaultResourceRootPath();
    m_savedPaths = files()->getSearchPaths();
    files()->setDefaultResourceRootPath(m_dir);
    files()->setSearchPaths({""});
  }
  void TearDown() override {
    files()->setDefaultResourceRootPath(m_savedRoot);
    files()->setSearchPaths(m_savedPaths);
    fs::remove_all(m_dir);
  }
  void write(const std::string& relative, const std::string& content) {
    const fs::path path = fs::path(m_dir) / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before a reader opens the file.
    std::ofstream(path, std::ios::binary) << content;
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  std::string m_dir, m_savedRoot;
  std::vector<std::string> m_savedPaths;
};

TEST_F(PlistReaderFileTest, ReadsAFileByItsAssetName) {
  write("effect/over/t2.plist", kEveryType);
  write("list.plist", plist("<array><integer>3</integer></array>"));
  LogCapture log;
  EXPECT_EQ(PlistReader::readValueMapFromFile("effect/over/t2.plist").size(), 17u);
  EXPECT_EQ(PlistReader::readValueVectorFromFile("list.plist"), (ValueVector{Value(3)}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlistReaderFileTest, MissingEmptyAndMalformedFilesAreLoggedByName) {
  write("empty.plist", "");
  write("broken.plist", "<plist><dict><key>a</key>");
  write("huge.plist", "");  // 20 GB of holes: refused from its size, nothing of it read
  // The wide type is needed because 20 << 30 does not fit in a 32-bit int.
  fs::resize_file(fs::path(m_dir) / "huge.plist", std::uintmax_t{20} << 30);
  struct Case {
    // Both readers are called with this name, and the expected cause repeats it to prove that the
    // message identifies the file.
    const char* file;
    const char* cause;
  };
  for (const Case& c : {Case{"missing.plist", "missing.plist: no such file"},
                        Case{"empty.plist", "empty.plist: the file is empty"},
                        Case{"broken.plist", "broken.plist: line 1: not well-formed XML"},
                        Case{"huge.plist", "huge.plist: the file holds more than the 16 MiB"}}) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    EXPECT_TRUE(PlistReader::readValueMapFromFile(c.file).empty());
    EXPECT_TRUE(PlistReader::readValueVectorFromFile(c.file).empty());
    // Calling back() on an empty vector is undefined, so an empty log has to stop the test here.
    // Only the last line is compared, which leaves room for other messages before it.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find(c.cause), std::string::npos) << log.lines().back();
  }
}

}  // namespace
