/*
 * A mutex-guarded string gathers what the JVM prints from whichever thread, and taking it swaps in
 * an empty one for the next reader.
 */
#include "JvmOutput.hpp"

#include <algorithm>
#include <mutex>

namespace zltest {
namespace {

std::mutex g_outputMutex;
std::string g_output;

}  // namespace

jint JNICALL collectJvmOutput(FILE* stream, const char* format, va_list args) {
  char buffer[4096];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length > 0) {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    // vsnprintf returns the untruncated length, so a 5000-character message is kept as its first
    // 4095 characters.
    g_output.append(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
    std::fputs(buffer, stream != nullptr ? stream : stderr);
  }
  return length;
}

std::string takeJvmOutput() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  std::string out;
  out.swap(g_output);
  return out;
}

}  // namespace zltest
