// A 4 MiB entity of sprite-like pixels, compressed at zlib level 6 and then enciphered with each
// cipher, read whole with npk_entity_read and, on the same bytes, its parts timed alone: the file
// read, the deciphering and the inflation. Also the deciphering loops: blocks of groups with the
// baseline and the wide kernels (AVX2, or NEON on ARM) against one group at a time. The summary at the end
// sets the figures against their goals.
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "package/npk.h"
#include "package/npk_internal.h"
#include "package/writer/npk_writer.h"

namespace {

// spritePixels writes out the side 1024 and the 4 bytes per pixel itself (1024 * 1024 * 4 =
// 4194304), so the sizes there must change together with this one.
constexpr size_t kContentSize = 4u << 20;  // 1024 x 1024 RGBA
// Signed words, as the writer and npk_package_open take them. The two middle values exceed
// INT32_MAX, and without the casts the braces would reject them as narrowing.
const int32_t kKey[4] = {0x01234567, static_cast<int32_t>(0x89ABCDEFu), static_cast<int32_t>(0xFEDCBA98u),
                         0x76543210};

struct Variant {
  const char* name;
  uint32_t flags;
  npk__cipher cipher;
};
// The position here is the index used throughout: benchmark arguments, the fixture's arrays and
// the summary all take 0 for tea and 1 for xxtea. The names double as entity names in the package.
const Variant kVariants[] = {
    {"tea", NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED, NPK__CIPHER_TEA},
    {"xxtea", NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA, NPK__CIPHER_XXTEA},
};

// Sprites on a transparent sheet: filled discs and boxes with shading, outlines and a little noise.
std::vector<unsigned char> spritePixels() {
  std::vector<unsigned char> px(kContentSize, 0);
  // The fixed seed gives the same picture, and so the same input to the compressor, on every run.
  // Adding or moving a call to next() changes all that is drawn after it.
  uint32_t rng = 12345;
  auto next = [&] { return rng = rng * 1103515245u + 12345u; };
  for (int sprite = 0; sprite < 64; ++sprite) {
    // The top 10 bits give a centre of 0 to 1023, and the top 6 bits a radius of 20 to 83.
    int cx = static_cast<int>(next() >> 22), cy = static_cast<int>(next() >> 22),
        r = 20 + static_cast<int>(next() >> 26);
    unsigned char cr = static_cast<unsigned char>(next() >> 24),
                  cg = static_cast<unsigned char>(next() >> 24),
                  cb = static_cast<unsigned char>(next() >> 24);
    bool disc = sprite % 2 == 0;
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        // Centres may lie near the border, so sprites are clipped here, before the index is
        // formed. Skipped pixels draw no noise.
        if (x < 0 || y < 0 || x >= 1024 || y >= 1024) continue;
        int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (disc && d2 > r * r) continue;
        unsigned char* p = &px[(static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4];
        // Darkens by 2 per row from the top: with radius 20 it goes from 255 in the first row to
        // 175 in the last.
        int shade = 255 - (y - cy + r) * 2;
        // The outline is two pixels wide. A disc of radius 20 has it where d2 is 325 to 400; a box
        // has it in the outer two rows and columns.
        bool edge = disc ? d2 > (r - 2) * (r - 2)
                         : (x - cx + r < 2 || cx + r - x < 2 || y - cy + r < 2 || cy + r - y < 2);
        unsigned char noise = static_cast<unsigned char>((next() >> 29) & 3);
        p[0] = edge ? 20 : static_cast<unsigned char>((cr * shade >> 8) + noise);
        p[1] = edge ? 20 : static_cast<unsigned char>((cg * shade >> 8) + noise);
        p[2] = edge ? 20 : static_cast<unsigned char>((cb * shade >> 8) + noise);
        p[3] = 255;
      }
    }
  }
  return px;
}

// The package file and its bytes at each stage, so that every part can be timed on exactly what
// the whole read handles. Built once and shared, so benchmarks that work in place must copy what
// they take.
struct Fixture {
  std::string path;
  int fd = -1;
  npk_package* package = nullptr;
  npk_entity* entity[2] = {nullptr, nullptr};
  std::vector<unsigned char> content;
  std::vector<unsigned char> stored[2];      // as in the file
  std::vector<unsigned char> deciphered[2];  // the zlib stream
  uint32_t k[4];

  // Writes the same content once per variant, opens the saved package, then derives the stored and
  // deciphered forms from the file. The steps depend on each other in this order.
  Fixture() {
    content = spritePixels();
    char tmpl[] = "/tmp/npk-bench-XXXXXX";
    // mkstemp creates the file to reserve a unique name; the descriptor is closed because the
    // writer saves by path.
    int tmp = mkstemp(tmpl);
    if (tmp < 0) abort();
    close(tmp);
    path = tmpl;
    npk__writer* w = npk__writer_new(27, kKey);
    for (const Variant& v : kVariants) {
      if (npk__writer_add(w, v.name, content.data(), content.size(), v.flags, 6, 0) != 1) abort();
    }
    if (npk__writer_save(w, path.c_str()) != 1) abort();
    npk__writer_free(w);
    package = npk_package_open(path.c_str(), kKey);
    if (!package) abort();
    // A descriptor of the fixture's own, so the raw file read can be timed without the package
    // reader.
    fd = open(path.c_str(), O_RDONLY);
    unsigned char keyBytes[16];
    std::memcpy(keyBytes, kKey, 16);
    npk__key_words(keyBytes, k);
    for (int i = 0; i < 2; ++i) {
      entity[i] = npk_package_get_entity(package, kVariants[i].name);
      stored[i].resize(npk_entity_get_packed_size(entity[i]));
      if (pread(fd, stored[i].data(), stored[i].size(), npk_entity_get_offset(entity[i])) !=
          static_cast<ssize_t>(stored[i].size())) {
        abort();
      }
      // Deciphering works in place, hence the copy: BM_PartDecipher still needs the enciphered
      // bytes, BM_PartUncompress the zlib stream.
      deciphered[i] = stored[i];
      npk__decipher(deciphered[i].data(), deciphered[i].size(), kVariants[i].cipher, 1, k);
    }
  }
  ~Fixture() {
    npk_package_close(package);
    close(fd);
    unlink(path.c_str());
  }
};

// Built on the first call. Benchmarks call it ahead of their loops, which keeps the set-up out of
// the timings; it lives until exit, so main can still read the sizes.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_WholeRead(benchmark::State& state) {
  Fixture& f = fixture();
  const int i = static_cast<int>(state.range(0));
  std::vector<unsigned char> out(kContentSize);
  for (auto _ : state) {
    if (!npk_entity_read(f.entity[i], out.data())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(out.data());
  }
  // Compared once after the loop, outside the timing; it checks what the last iteration left.
  if (out != f.content) state.SkipWithError("content differs");
  // Counts unpacked bytes, 4 MiB per iteration, whereas BM_PartDecipher counts stored bytes, so
  // the two rates are not directly comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kContentSize));
  state.SetLabel(kVariants[i].name);
}

void BM_PartFileRead(benchmark::State& state) {
  Fixture& f = fixture();
  const int i = static_cast<int>(state.range(0));
  std::vector<unsigned char> buf(f.stored[i].size());
  for (auto _ : state) {
    // The previous iteration left the position at the entity's end, so each one must seek back.
    lseek(f.fd, npk_entity_get_offset(f.entity[i]), SEEK_SET);
    if (read(f.fd, buf.data(), buf.size()) != static_cast<ssize_t>(buf.size()))
      state.SkipWithError("short read");
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetLabel(kVariants[i].name);
}

void BM_PartDecipher(benchmark::State& state) {
  Fixture& f = fixture();
  const int i = static_cast<int>(state.range(0));
  std::vector<unsigned char> buf = f.stored[i];
  for (auto _ : state) {
    // The buffer is not restored between iterations: from the second on, the input is the previous
    // output. Only the time matters, and the result is not checked.
    npk__decipher(buf.data(), buf.size(), kVariants[i].cipher, 1, f.k);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buf.size()));
  state.SetLabel(kVariants[i].name);
}

void BM_PartUncompress(benchmark::State& state) {
  Fixture& f = fixture();
  const int i = static_cast<int>(state.range(0));
  std::vector<unsigned char> out(kContentSize);
  for (auto _ : state) {
    // uncompress takes the room from n and writes the produced length back, so n is set afresh
    // each time.
    uLongf n = out.size();
    if (uncompress(out.data(), &n, f.deciphered[i].data(), f.deciphered[i].size()) != Z_OK)
      state.SkipWithError("inflate");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(kVariants[i].name);
}

// Deciphering 4 MiB: one group at a time, and in blocks with the baseline kernels (1) and the wide
// ones (2: AVX2 on x86-64, NEON on ARM).
void BM_DecipherLoop(benchmark::State& state) {
  Fixture& f = fixture();
  const int cipher = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  std::vector<unsigned char> buf = f.content;
  // A group is 8 bytes, so 4 MiB makes 524288 groups.
  const size_t groups = buf.size() / 8;
  // Width 0 calls the scalar functions directly and needs no dispatch. For 1 and 2, a returned
  // width other than the one asked for means the kernel cannot be measured here.
  if (width > 0 && npk__cipher_set_dispatch(width) != width) {
    state.SkipWithError("this processor has no wide kernels");
    return;
  }
  for (auto _ : state) {
    if (width == 0) {
      if (cipher == 0) {
        npk__tea_decipher_groups_scalar(buf.data(), groups, f.k);
      } else {
        npk__xxtea_decipher_groups_scalar(buf.data(), groups, f.k);
      }
    } else if (cipher == 0) {
      npk__tea_decipher_groups(buf.data(), groups, f.k);
    } else {
      npk__xxtea_decipher_groups(buf.data(), groups, f.k);
    }
    benchmark::DoNotOptimize(buf.data());
  }
  // The dispatch setting outlives this function, so it is put back to 0 lest the width forced here
  // carry over to later benchmarks.
  npk__cipher_set_dispatch(0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buf.size()));
  const char* wide = npk__cipher_wide_kernel();
  state.SetLabel(std::string(cipher == 0 ? "tea" : "xxtea") +
                 (width == 0   ? " one group at a time"
                  : width == 1 ? " blocks, baseline"
                               : std::string(" blocks, ") + (wide != nullptr ? wide : "wide")));
}

BENCHMARK(BM_WholeRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartFileRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartDecipher)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartUncompress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Gives six runs named BM_DecipherLoop/cipher/width, the names main looks up. The summary prints
// the times as microseconds without converting, so the unit must stay the same on all of these.
BENCHMARK(BM_DecipherLoop)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// Keeps every run's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // One figure per benchmark: the median when repetitions are asked for (on a shared machine a
    // few slowed runs pull the mean far more than the median), else the single run.
    for (const Run& r : runs) {
      // A failed run leaves no entry, so time() gives 0 for it and main drops the figures that
      // rest on it.
      if (r.error_occurred) continue;
      const std::string name = r.run_name.str();
      // The run name carries no aggregate suffix, so the median lands under the same key as its
      // single runs and replaces them; the flag then keeps later single runs from overwriting it.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        m_time[name] = r.GetAdjustedRealTime();
        m_fromAggregate[name] = true;
      } else if (r.run_type == Run::RT_Iteration && !m_fromAggregate[name]) {
        m_time[name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Gives 0 for a benchmark that was filtered out or failed; callers test for that before
  // dividing.
  double time(const std::string& name) const {
    auto it = m_time.find(name);
    return it == m_time.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> m_time;
  std::map<std::string, bool> m_fromAggregate;
};

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the summary needs the reporter's times after
// the runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nSummary (time per iteration, microseconds; stored sizes: tea %zu, xxtea %zu bytes)\n",
              fixture().stored[0].size(), fixture().stored[1].size());
  for (int i = 0; i < 2; ++i) {
    const std::string a = "/" + std::to_string(i);
    double whole = reporter.time("BM_WholeRead" + a);
    // The parts come from separate loops over the same bytes. A whole read of 5500 against parts
    // of 5000 would print 1.100, just within the goal.
    double parts = reporter.time("BM_PartFileRead" + a) + reporter.time("BM_PartDecipher" + a) +
                   reporter.time("BM_PartUncompress" + a);
    if (whole > 0 && parts > 0) {
      std::printf("  %-5s whole read %.0f, sum of parts %.0f: ratio %.3f (goal <= 1.10)\n", kVariants[i].name,
                  whole, parts, whole / parts);
    }
  }
  for (int c = 0; c < 2; ++c) {
    const std::string a = "BM_DecipherLoop/" + std::to_string(c) + "/";
    // Times, so the slower one goes on top: 10000 for single groups against 1250 for blocks prints
    // 8.0x.
    double one = reporter.time(a + "0"), base = reporter.time(a + "1"), wide = reporter.time(a + "2");
    if (one > 0 && base > 0) {
      std::printf("  %-5s deciphering: blocks %.1fx faster than one group at a time (goal >= 5)",
                  c ? "xxtea" : "tea", one / base);
      // Without a wide time the line ends after the baseline figure.
      if (wide > 0)
        std::printf("; %s blocks %.1fx faster than one at a time, %.2fx the baseline blocks",
                    npk__cipher_wide_kernel(), one / wide, base / wide);
      std::printf("\n");
    }
  }
  benchmark::Shutdown();
  return 0;
}
