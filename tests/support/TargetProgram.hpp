// Starting a program of this build from a test. A cross build's programs are made for another
// processor, so the machine starts them through the build's emulator, as ctest starts the tests;
// natively they start as they are.
#pragma once

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#ifndef ZL_TARGET_EMULATOR
#define ZL_TARGET_EMULATOR ""  // the emulator's command words separated by '|', empty natively
#endif

namespace zltest {

/// Whether the build's programs run under an emulator (a cross build).
inline bool underEmulation() {
  return ZL_TARGET_EMULATOR[0] != '\0';
}

/// The command line that runs `program` with `args`: on a cross build the emulator and its
/// options come first, then the program and its arguments.
inline std::vector<std::string> targetCommand(const std::string& program,
                                              const std::vector<std::string>& args) {
  std::vector<std::string> words;
  std::istringstream emulator(ZL_TARGET_EMULATOR);
  for (std::string word; std::getline(emulator, word, '|');) {
    if (!word.empty()) words.push_back(word);
  }
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

/// Replaces the calling process (a forked child) with `program` run with `args`. Returns only
/// when the program cannot be started.
inline void execTarget(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words = targetCommand(program, args);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
}

/// The name the kernel gives a process that runs `program`, which its main thread carries: the
/// program's file name, or on a cross build the emulator's, cut to 15 bytes.
inline std::string targetProcessName(const std::string& program) {
  const std::string started = targetCommand(program, {}).front();
  return started.substr(started.rfind('/') + 1).substr(0, 15);
}

/// The start of a shell command line that runs `program`: its words quoted for the shell, the
/// emulator's before it on a cross build. The caller appends the arguments.
inline std::string shellTarget(const std::string& program) {
  std::string line;
  for (const std::string& w : targetCommand(program, {})) {
    if (!line.empty()) line += ' ';
    line += "'" + w + "'";
  }
  return line;
}

}  // namespace zltest
