// libFuzzer entry point: the bytes as a key script, as --keys or --keys-file would hand it over.
// A script that parses, written back as a script, parses to the same steps.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/script/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const olt::KeyScript script =
      olt::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.error.empty()) return 0;
  const std::string text = olt::KeyScriptText(script.steps);
  const olt::KeyScript again = olt::ParseKeyScript(text);
  if (!again.error.empty() || again.steps != script.steps) {
    std::fprintf(stderr, "key_script_fuzzer: '%s' does not parse back to the same %zu steps (%s)\n",
                 text.c_str(), script.steps.size(), again.error.c_str());
    std::abort();
  }
  return 0;
}
