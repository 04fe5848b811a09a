// The bridge tests' shared library: it links the platform library and nothing else, like the
// game's shared library, so it holds exactly what the platform's link settings keep. This file
// only gives the library a source of its own.
namespace {
[[maybe_unused]] constexpr int kBridgeLibrary = 1;
}
