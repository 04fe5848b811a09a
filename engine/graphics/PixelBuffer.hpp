#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

/// One block of pixel memory from malloc, as picture decoders hand it out, freed when the buffer
/// goes. Moving it moves the block; nothing is copied unless copyOf is asked.
class PixelBuffer {
 public:
  PixelBuffer() = default;

  /// A block of `size` bytes, contents undefined; empty when the memory cannot be had.
  static PixelBuffer allocate(std::size_t size) {
    PixelBuffer buffer;
    buffer.m_data.reset(static_cast<unsigned char*>(std::malloc(size ? size : 1)));
    buffer.m_size = buffer.m_data ? size : 0;
    return buffer;
  }
  /// Takes over `size` bytes at `data`, which malloc gave (null gives an empty buffer).
  static PixelBuffer adopt(unsigned char* data, std::size_t size) {
    PixelBuffer buffer;
    buffer.m_data.reset(data);
    buffer.m_size = data ? size : 0;
    return buffer;
  }
  /// A copy of `size` bytes at `data`.
  static PixelBuffer copyOf(const unsigned char* data, std::size_t size) {
    PixelBuffer buffer = allocate(size);
    if (buffer.m_data && size) std::memcpy(buffer.m_data.get(), data, size);
    return buffer;
  }

  unsigned char* data() { return m_data.get(); }
  const unsigned char* data() const { return m_data.get(); }
  std::size_t size() const { return m_size; }
  bool empty() const { return !m_data; }
  /// Frees the block.
  void reset() {
    m_data.reset();
    m_size = 0;
  }

 private:
  struct Free {
    void operator()(unsigned char* p) const { std::free(p); }
  };
  std::unique_ptr<unsigned char, Free> m_data;
  std::size_t m_size = 0;
};

}  // namespace engine
