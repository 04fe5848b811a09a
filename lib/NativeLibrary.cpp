// The game's native library (libzephyrline.so) is made of the game's static modules, linked in
// whole (see CMakeLists.txt beside this file); it has no code of its own.
