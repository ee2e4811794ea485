#pragma once
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/key.h"

namespace olt {

// One step of a key script: a key to press, or milliseconds of the virtual clock to let pass.
struct ScriptWait {
  int milliseconds;
  bool operator==(const ScriptWait&) const = default;
};
using ScriptStep = std::variant<Key, ScriptWait>;

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the script parsed; else names the token and its position
};

// Parses the key-script language: characters type themselves (UTF-8, delivered as CP866),
// {Name} presses a named key, {Wait:MS} lets time pass, {{ types a brace; CR and LF are ignored.
// A leading byte-order mark is skipped; a NUL byte and malformed UTF-8 are errors.
KeyScript ParseKeyScript(std::string_view script);

// The steps written back as a script that parses to the same steps: named keys by their
// names, other characters as themselves in UTF-8.
std::string KeyScriptText(std::span<const ScriptStep> steps);

}  // namespace olt
