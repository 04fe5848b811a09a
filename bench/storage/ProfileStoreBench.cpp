// Saving the profile: one key written (a transaction synced to disk, as every game write is),
// against a whole profile of N keys replaced in one transaction (what --profile does at start).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.hpp"
#include "engine/storage/UserDefault.hpp"

namespace {

// A store in a folder of its own for the length of one benchmark.
class ScratchStore {
 public:
  ScratchStore() {
    char pattern[] = "/tmp/zl-bench-store-XXXXXX";
    if (mkdtemp(pattern) != nullptr) m_dir = std::string(pattern) + "/";
    engine::FileUtils::getInstance()->setWritablePath(m_dir);
    engine::UserDefault::resetInstance();
  }
  ~ScratchStore() {
    engine::UserDefault::resetInstance();
    std::filesystem::remove_all(m_dir);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

 private:
  std::string m_dir;
};

void BM_WriteOneKey(benchmark::State& state) {
  ScratchStore scratch;
  int value = 0;
  for (auto _ : state) ScratchStore::store()->setIntegerForKey("allScore", ++value);
}
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMicrosecond);

void BM_ReplaceProfile(benchmark::State& state) {
  ScratchStore scratch;
  std::vector<engine::UserDefault::Entry> entries;
  for (int i = 0; i < state.range(0); ++i) entries.push_back({"key_" + std::to_string(i), i % 2 == 0, i % 2});
  for (auto _ : state) {
    if (!ScratchStore::store()->replaceAllEntries(entries)) state.SkipWithError("the profile was not saved");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceProfile)->Arg(40)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
