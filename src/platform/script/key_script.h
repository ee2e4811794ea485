#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/key.h"

namespace olt {

// One step of a key script: a key to press, milliseconds of the virtual clock to let pass, or
// a text to paste (UTF-8), which types what a paste of it types where it comes.
struct ScriptWait {
  int milliseconds;
  bool operator==(const ScriptWait&) const = default;
};
// A paste's text lives in a table of its own, the step holding only its place there, so that a
// step stays as small as a key: a script of a million keys takes 8 MB, not 40.
class ScriptPaste {
 public:
  explicit ScriptPaste(std::string text);
  ScriptPaste(const ScriptPaste& other);
  ScriptPaste& operator=(const ScriptPaste& other);
  ~ScriptPaste();

  const std::string& Text() const;
  bool operator==(const ScriptPaste& other) const { return Text() == other.Text(); }

 private:
  void Release();
  uint32_t slot_;
};
using ScriptStep = std::variant<Key, ScriptWait, ScriptPaste>;

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the script parsed; else names the token and its position
};

// Parses the key-script language: characters type themselves (UTF-8, delivered as CP866),
// {Name} presses a named key, {Wait:MS} lets time pass, {Paste:TEXT} pastes TEXT (in which }}
// stands for }), {{ types a brace; CR and LF are ignored outside a paste.
// A leading byte-order mark is skipped; a NUL byte and malformed UTF-8 are errors.
// How an error names where it is: "at position N" (a script on the command line, a link) or
// "at line L, column C" (a file).
enum class ScriptPositions { kCharacter, kLineAndColumn };
KeyScript ParseKeyScript(std::string_view script,
                         ScriptPositions positions = ScriptPositions::kCharacter);

// The steps written back as a script that parses to the same steps: named keys by their
// names, other characters as themselves in UTF-8.
std::string KeyScriptText(std::span<const ScriptStep> steps);
// One step as KeyScriptText writes it after previous (none at the start), so that a script
// written a step at a time is the script written whole.
std::string StepText(const ScriptStep* previous, const ScriptStep& step);

}  // namespace olt
