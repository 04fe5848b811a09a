/*
 * Checks where log lines go and how long texts are shortened. The sink is to receive every
 * priority, while standard error gets only lines at or above a threshold, so one test captures
 * both and compares them. Sink and threshold are global to the log and must be put back before a
 * test ends.
 */
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::LogPriority;

// What the log writes to standard error while `body` runs (fd 2 sent to a file meanwhile).
template <typename Body>
std::string stderrOf(Body body) {
  char path[] = "/tmp/zl-logtest-XXXXXX";
  const int fd = ::mkstemp(path);
  EXPECT_GE(fd, 0);
  // Flushed before the switch so that earlier buffered text goes to the real standard error, and
  // again after `body` so that its text reaches the file.
  std::fflush(stderr);
  // Keeps the real standard error open, to be put back on fd 2 afterwards.
  const int saved = ::dup(2);
  ::dup2(fd, 2);
  body();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string text;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  ::unlink(path);
  return text;
}

TEST(Log, DebugLinesReachTheSinkButNotStandardErrorUnlessAsked) {
  std::vector<std::string> seen;
  engine::setLogSink([&seen](LogPriority, const std::string& tag, const std::string& text) {
    seen.push_back(tag + ": " + text);
  });
  const std::string quiet = stderrOf([] {
    engine::logPrint(LogPriority::DEBUG, "t", "expected absence");
    engine::logPrint(LogPriority::VERBOSE, "t", "chatter");
    engine::logPrint(LogPriority::INFO, "t", "news");
    engine::logPrint(LogPriority::WARN, "t", "trouble");
  });
  EXPECT_EQ(quiet, "t: news\nt: trouble\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"t: expected absence", "t: chatter", "t: news", "t: trouble"}));

  engine::setLogStderrPriority(LogPriority::VERBOSE);
  const std::string loud = stderrOf([] { engine::logPrint(LogPriority::DEBUG, "t", "expected absence"); });
  EXPECT_EQ(loud, "t: expected absence\n");
  engine::setLogStderrPriority(LogPriority::INFO);
  // The sink holds `seen` by reference, so it must be removed before that vector is destroyed.
  engine::setLogSink({});
}

// Excerpts keep short texts whole and cut long ones at a character's start, with "...".
TEST(Log, ExcerptsCutLongTextsAtACharacterBoundary) {
  const std::string sixtyFour(64, 'a');
  const std::string e = "\xC3\xA9";  // é, two bytes
  struct Case {
    std::string text;
    std::string excerpt;
  };
  // The cut falls at byte 64 and moves back while it would split a character: after 63 letters é
  // fills bytes 63 and 64, so only 63 bytes are kept; after 62 it fits whole.
  const std::vector<Case> cases = {
      {"", ""},
      {"score 12", "score 12"},
      {sixtyFour, sixtyFour},
      {sixtyFour + "b", sixtyFour + "..."},
      {std::string(400000, 'w'), std::string(64, 'w') + "..."},
      {std::string(63, 'a') + e + "z", std::string(63, 'a') + "..."},  // é would straddle the cut
      {std::string(62, 'a') + e + "z", std::string(62, 'a') + e + "..."},
      {std::string(100, '\x80'), std::string(61, '\x80') + "..."},  // not UTF-8: cut at most 3 back
  };
  for (const Case& c : cases) EXPECT_EQ(engine::logExcerpt(c.text), c.excerpt) << c.text.size() << " bytes";
}

}  // namespace
