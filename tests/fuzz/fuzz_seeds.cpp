// Turns the readable seed scripts (key-script language, *.keys) into the fuzzer's bytes.
//   fuzz_seeds SCRIPT_DIR OUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz/fuzz_keys.h"

// Exits with 2 on a wrong number of arguments and with 1 at the first script that does not parse;
// seeds written before that stay in OUT_DIR.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: fuzz_seeds SCRIPT_DIR OUT_DIR\n";
    return 2;
  }
  fs::create_directories(argv[2]);
  int written = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
    if (entry.path().extension() != ".keys") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const olt::KeyScript script = olt::ParseKeyScript(text.str());
    if (!script.error.empty()) {
      std::cerr << "fuzz_seeds: " << entry.path().string() << ": " << script.error << "\n";
      return 1;
    }
    // Seed 1, as a headless run takes by default.
    const std::vector<uint8_t> bytes = olt::fuzz::EncodeInput(1, script.steps);
    // The seed takes the script's name without its extension, so menu.keys becomes OUT_DIR/menu,
    // and an older file of that name is overwritten. Binary mode matters because the stream may
    // hold any byte, newline values included.
    std::ofstream out(fs::path(argv[2]) / entry.path().stem(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ++written;
  }
  std::cout << "fuzz_seeds: " << written << " seeds in " << argv[2] << "\n";
  return 0;
}
