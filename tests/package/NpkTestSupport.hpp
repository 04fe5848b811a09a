// Helpers shared by the package tests: a test key, packages built in memory or in a temporary
// directory, and access to a package's deciphered table for making damaged packages.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "package/npk.h"
#include "package/npk_internal.h"
#include "package/npk_key.h"
#include "package/writer/npk_writer.h"

// Set under the address sanitizer, which reserves more address space than a tight limit allows.
#if defined(__SANITIZE_ADDRESS__)
#define NPK_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NPK_TEST_UNDER_ASAN 1
#endif
#endif

namespace npktest {

using Bytes = std::vector<unsigned char>;

// Key words with the high bit set in two of them (their remainders by 255 are negative).
inline const int32_t kKey[4] = {0x01234567, static_cast<int32_t>(0x89ABCDEFu),
                                static_cast<int32_t>(0xFEDCBA98u), 0x76543210};
inline const int32_t kOtherKey[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};

inline constexpr uint32_t kFlagSets[] = {
    0,
    NPK_ENTITY_XXTEA,
    NPK_ENTITY_TEA,
    NPK_ENTITY_TEA | NPK_ENTITY_XXTEA,
    NPK_ENTITY_COMPRESS,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA | NPK_ENTITY_XXTEA,
    NPK_ENTITY_TEA_STORED,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_XXTEA,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_TEA,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_TEA | NPK_ENTITY_XXTEA,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_COMPRESS,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA,
    NPK_ENTITY_TEA_STORED | NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA | NPK_ENTITY_XXTEA,
};

// Content that looks like sprite pixels: runs of a few colours with some noise, so it compresses
// but not to nothing. Deterministic for a given seed.
inline Bytes spriteLike(size_t size, uint32_t seed) {
  Bytes out(size);
  uint32_t x = seed * 2654435761u + 12345u;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    unsigned char base = static_cast<unsigned char>((i / 64) * 37 + seed);
    out[i] = (x >> 29) == 0 ? static_cast<unsigned char>(x >> 16) : base;
  }
  return out;
}

struct Entry {
  std::string name;
  Bytes content;
  uint32_t flags = 0;
};

// Builds a package in memory; fails the test if the writer refuses.
inline Bytes build(int32_t version, const std::vector<Entry>& entries, const int32_t* key = kKey,
                   int level = 6) {
  npk__writer* w = npk__writer_new(version, key);
  EXPECT_NE(w, nullptr);
  for (const Entry& e : entries) {
    EXPECT_EQ(npk__writer_add(w, e.name.c_str(), e.content.data(), e.content.size(), e.flags, level, 0), 1)
        << e.name;
  }
  unsigned char* buf = nullptr;
  size_t len = 0;
  EXPECT_EQ(npk__writer_build(w, &buf, &len), 1);
  Bytes out(buf, buf + len);
  free(buf);
  npk__writer_free(w);
  return out;
}

inline uint32_t get32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

inline void keyWords(const int32_t* key, uint32_t k[4]) {
  unsigned char bytes[16];
  std::memcpy(bytes, key, 16);
  npk__key_words(bytes, k);
}

// Deciphers the table of a well-formed package, lets `edit` change it (it may change the length
// only in version 24 to 26 packages, whose table runs to the end) and enciphers it back.
inline void editTable(Bytes& pkg, const std::function<void(Bytes& table)>& edit, const int32_t* key = kKey) {
  int32_t version = static_cast<int32_t>(get32(pkg, 4));
  size_t begin = get32(pkg, 12);
  size_t end = version >= 27 ? get32(pkg, 16) : pkg.size();
  Bytes table(pkg.begin() + begin, pkg.begin() + end);
  uint32_t k[4];
  keyWords(key, k);
  npk__cipher cipher = version >= 26 ? NPK__CIPHER_XXTEA : NPK__CIPHER_TEA;
  npk__decipher(table.data(), table.size(), cipher, version >= 25, k);
  edit(table);
  npk__encipher(table.data(), table.size(), cipher, version >= 25, k);
  if (version >= 27) {
    ASSERT_EQ(table.size(), end - begin);
    std::copy(table.begin(), table.end(), pkg.begin() + begin);
  } else {
    pkg.resize(begin);
    pkg.insert(pkg.end(), table.begin(), table.end());
  }
}

// Offset of the record of entity `index` inside a deciphered table.
inline size_t recordAt(const Bytes& table, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; i < index; ++i)
    pos += NPK_RECORD_FIXED_SIZE + (table[pos + 24] | (table[pos + 25] << 8));
  return pos;
}

// A temporary directory removed with its files when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = ::testing::TempDir() + "npktest-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    EXPECT_NE(made, nullptr);
    m_path = made ? made : "";
  }
  ~TempDir() {
    if (!m_path.empty()) (void)!system(("rm -rf '" + m_path + "'").c_str());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }
  std::string write(const std::string& name, const Bytes& bytes) const {
    std::string p = file(name);
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

 private:
  std::string m_path;
};

// A package open on a file of its own; closed with the object.
class OpenPackage {
 public:
  OpenPackage(const TempDir& dir, const Bytes& bytes, const int32_t* key = kKey,
              const std::string& name = "pkg")
      : m_package(npk_package_open(dir.write(name, bytes).c_str(), key)) {}
  ~OpenPackage() {
    if (m_package) npk_package_close(m_package);
  }
  OpenPackage(const OpenPackage&) = delete;
  OpenPackage& operator=(const OpenPackage&) = delete;
  npk_package* get() const { return m_package; }
  explicit operator bool() const { return m_package != nullptr; }

 private:
  npk_package* m_package;
};

// Limits the process's address space to what it maps now plus `headroom` bytes, so that larger
// allocations fail. For the child of a death test only; false when the limit cannot be set.
inline bool limitAddressSpace(size_t headroom) {
  long pages = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return false;
  const bool measured = std::fscanf(f, "%ld", &pages) == 1;
  std::fclose(f);
  if (!measured) return false;
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max =
      static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Whether a limit of limitAddressSpace holds: qemu's user-mode emulator accepts the limit without
// passing it on (it would starve the emulator itself), so there a large allocation still succeeds
// and a test that needs it to fail has nothing to show.
inline bool addressSpaceLimitHolds() {
  const pid_t child = fork();
  if (child == 0) {
    if (!limitAddressSpace(256u << 20)) _exit(2);
    void* volatile block = std::malloc(size_t{1} << 30);
    _exit(block == nullptr ? 0 : 1);
  }
  int raw = 0;
  return child > 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

inline Bytes readWhole(npk_entity* e) {
  Bytes out(npk_entity_get_size(e) + 1, 0xA5);
  if (!npk_entity_read(e, out.data())) return {};
  EXPECT_EQ(out.back(), 0xA5) << "read wrote past the content";
  out.pop_back();
  return out;
}

}  // namespace npktest
