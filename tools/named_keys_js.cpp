// Writes the program's named keys as the web page's script takes them: one object from each
// name, as a key script writes it, to the code the page's listener hands the program for it.
//   named_keys_js OUT.js
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "backends/web/browser_key.h"
#include "platform/named_keys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: named_keys_js OUT.js\n";
    return 2;
  }
  std::string script =
      "// Generated from the program's table of named keys at build time: each name as a key\n"
      "// script writes it, and the code the page hands the program for that key.\n"
      "const NAMED_KEYS = Object.freeze({\n";
  for (const olt::NamedKey& named : olt::kNamedKeys) {
    script += "  '" + std::string(named.name) +
              "': " + std::to_string(olt::BrowserCode(named.key)) + ",\n";
  }
  script += "});\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << script;
  out.close();
  if (!out) {
    std::cerr << "named_keys_js: cannot write '" << argv[1] << "'\n";
    return 1;
  }
  return 0;
}
