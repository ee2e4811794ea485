// Writes the codes and limits the web page's script shares with the program, as one ES module:
// the named keys (each name as a key script writes it, and the code the page hands the program
// for that key), the paste and pointer codes with their packing, and the largest paste and key
// script the program takes.
//   program_codes_js OUT.js
#include <fstream>
#include <iostream>
#include <string>

#include "app/key_file.h"
#include "backends/web/browser_key.h"
#include "platform/input.h"
#include "platform/named_keys.h"

namespace {

std::string Constant(const char* name, unsigned long long value) {
  return std::string("export const ") + name + " = " + std::to_string(value) + ";\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: program_codes_js OUT.js\n";
    return 2;
  }
  std::string script =
      "// Generated from the program's sources at build time: do not edit.\n"
      "// Each named key as a key script writes it, and the code the page hands the program for "
      "it.\n"
      "export const NAMED_KEYS = Object.freeze({\n";
  for (const olt::NamedKey& named : olt::kNamedKeys) {
    script += "  '" + std::string(named.name) +
              "': " + std::to_string(olt::BrowserCode(named.key)) + ",\n";
  }
  script += "});\n";
  script += "// A paste, whose text waits in the page until the program asks for it.\n";
  script += Constant("PASTE_CODE", olt::kPasteCode);
  script +=
      "// A pointer action at a picture pixel:\n"
      "// POINTER_CODE + (action << POINTER_ACTION_SHIFT) + (y << POINTER_Y_SHIFT) + x.\n";
  script += Constant("POINTER_CODE", olt::kPointerCode);
  script += Constant("POINTER_ACTION_SHIFT", olt::kPointerActionShift);
  script += Constant("POINTER_Y_SHIFT", olt::kPointerYShift);
  script += Constant("POINTER_PRESS", static_cast<int>(olt::PointerAction::kPress));
  script += Constant("POINTER_WHEEL_UP", static_cast<int>(olt::PointerAction::kWheelUp));
  script += Constant("POINTER_WHEEL_DOWN", static_cast<int>(olt::PointerAction::kWheelDown));
  script += "// The most text a paste may hold, in bytes of UTF-8.\n";
  script += Constant("LARGEST_PASTE", olt::kLargestPaste);
  script +=
      "// The longest key script the program takes, from a file or a link, in bytes of UTF-8.\n";
  script += Constant("LONGEST_SCRIPT", olt::kMaxKeyFileBytes);
  std::ofstream out(argv[1], std::ios::binary);
  out << script;
  out.close();
  if (!out) {
    std::cerr << "program_codes_js: cannot write '" << argv[1] << "'\n";
    return 1;
  }
  return 0;
}
