// Under AddressSanitizer the GL driver's allocations, kept for the life of the process and owned by
// a module that is gone by exit, read as leaks. The render tests still catch memory errors; leaks
// of our own code are checked by the other suites.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
