// libFuzzer entry point: every input is a key stream for one whole run of the program.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = olt::fuzz::RunOnKeys({data, size});
  if (!fault.empty()) {
    std::fprintf(stderr, "program_fuzzer: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
