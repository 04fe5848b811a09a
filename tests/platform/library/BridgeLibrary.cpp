// The bridge tests' shared library: every object of the platform bridge, linked whole, as the
// game's own shared library holds them. The tests link it and the JVM loads it, so both see the
// same callback slots and state. This file only gives the library a source of its own.
namespace {
[[maybe_unused]] constexpr int kBridgeLibrary = 1;
}
