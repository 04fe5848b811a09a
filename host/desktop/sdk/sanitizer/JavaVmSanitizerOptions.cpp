// Linked into the desktop program in sanitizer builds.
//
// The program loads libjvm with dlopen when the SDK stand-in starts, so the VM's thread-local
// variables live in blocks that the C library's __tls_get_addr allocates on first use.
// AddressSanitizer follows those calls to tell LeakSanitizer where such blocks lie, and with
// this machine's compiler and C library it records ranges that are not mapped: LeakSanitizer then
// faults while it scans them at exit ("Tracer caught signal 11") and the process fails. It is
// told not to follow them; the threads' own thread-local storage is still scanned, and the
// options given in ASAN_OPTIONS still come on top of these.

// The sanitizer runtime looks its default options up under this name.
extern "C" const char*
__asan_default_options() {  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
  return "intercept_tls_get_addr=0";
}
