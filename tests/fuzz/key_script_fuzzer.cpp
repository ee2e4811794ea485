// libFuzzer entry point: the bytes as a key script, as --keys or --keys-file would hand it over.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const olt::KeyScript script =
      olt::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // A script that does not parse yields no keys at all, never part of them.
  if (!script.error.empty() && !script.steps.empty()) {
    std::fprintf(stderr, "key_script_fuzzer: an error ('%s') with %zu keys\n", script.error.c_str(),
                 script.steps.size());
    std::abort();
  }
  return 0;
}
