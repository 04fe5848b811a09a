// A fuzzer's entry run over its seeds without libFuzzer, for builds that have no libFuzzer (gcc,
// and the cross builds, whose suite runs under an emulator). Each argument is a seed file or a
// folder whose files are fed one at a time, in name order; a fault in the entry shows as the
// program's crash or a failed check, as it would while fuzzing. Exit status 0 when every input
// ran, 1 when an input cannot be read or there is none, 2 for a bad command line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// Runs the entry over the file's bytes; false when it cannot be read.
bool replayFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  LLVMFuzzerTestOneInput(data.data(), data.size());
  return true;
}

// The inputs an argument names: the file itself, or a folder's regular files in name order.
// (std::filesystem, since a 32-bit build's readdir() fails where inode numbers do not fit.)
bool inputsOf(const fs::path& arg, std::vector<fs::path>& out) {
  std::error_code error;
  if (!fs::is_directory(arg, error)) {
    out.push_back(arg);
    return true;
  }
  std::vector<fs::path> files;
  for (fs::directory_iterator it(arg, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  if (error) return false;
  std::sort(files.begin(), files.end());
  out.insert(out.end(), files.begin(), files.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED_FILE_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!inputsOf(argv[i], inputs)) {
      std::fprintf(stderr, "seed replay: cannot list %s\n", argv[i]);
      return 1;
    }
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (const fs::path& input : inputs) {
    if (!replayFile(input)) {
      std::fprintf(stderr, "seed replay: cannot read %s\n", input.c_str());
      return 1;
    }
  }
  std::printf("seed replay: %zu inputs ran\n", inputs.size());
  return inputs.empty() ? 1 : 0;
}
