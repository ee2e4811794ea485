#include "platform/script/key_script.h"

#include <optional>
#include <utility>

#include "platform/draw/cp866.h"
#include "platform/named_keys.h"
#include "platform/script/whole_number.h"

namespace olt {

namespace {

std::optional<ScriptStep> ParseToken(std::string_view name) {
  if (const std::optional<Key> key = FindNamedKey(name)) return *key;
  if (name.substr(0, 5) == "Wait:") {
    if (const auto ms = ParseWholeNumber<int>(name.substr(5))) return ScriptWait{*ms};
  }
  return std::nullopt;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a and b are one name but for the case of their letters and + written for -.
bool LooselyEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '+' ? '-' : Lower(a[i]);
    const char y = b[i] == '+' ? '-' : Lower(b[i]);
    if (x != y) return false;
  }
  return true;
}

// The token a mistyped one was meant to be ({enter}, {Ctrl+A}, {wait:5}), as " (did you mean
// {Enter}?)"; empty when none is near.
std::string Suggestion(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (LooselyEqual(name, named.name)) {
      return std::string(" (did you mean {").append(named.name).append("}?)");
    }
  }
  for (const std::string_view opening : {"Wait:", "Paste:"}) {
    if (name.size() >= opening.size() && LooselyEqual(name.substr(0, opening.size()), opening) &&
        name.substr(0, opening.size()) != opening) {
      return std::string(" (did you mean {")
          .append(opening)
          .append(name.substr(opening.size()))
          .append("}?)");
    }
  }
  return {};
}

std::string KeyText(const Key& key) {
  std::string text;
  if (const std::optional<std::string_view> name = NameOfKey(key)) {
    return text.append("{").append(*name).append("}");
  }
  // No script names a key without a character that the table does not name.
  if (key.code == 0) return text;
  if (key.code == '{') return text.append("{{");
  return Cp866ToUtf8(std::string_view(reinterpret_cast<const char*>(&key.code), 1));
}

constexpr std::string_view kPasteOpening = "{Paste:";

std::string PasteText(const ScriptPaste& paste) {
  std::string text(kPasteOpening);
  for (const char c : paste.Text()) text.append(c == '}' ? 2 : 1, c);
  return text + "}";
}

}  // namespace

namespace {

// The texts of the pastes that exist, each counted by the steps that hold it; a slot whose
// count falls to 0 is used again. The program runs its scripts on one thread.
struct PasteSlot {
  std::string text;
  uint32_t holders = 0;
};
std::vector<PasteSlot>& PasteSlots() {
  static std::vector<PasteSlot> slots;
  return slots;
}
std::vector<uint32_t>& FreePasteSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace

ScriptPaste::ScriptPaste(std::string text) {
  auto& slots = PasteSlots();
  auto& free = FreePasteSlots();
  if (free.empty()) {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({std::move(text), 1});
  } else {
    slot_ = free.back();
    free.pop_back();
    slots[slot_] = {std::move(text), 1};
  }
}

ScriptPaste::ScriptPaste(const ScriptPaste& other) : slot_(other.slot_) {
  ++PasteSlots()[slot_].holders;
}

ScriptPaste& ScriptPaste::operator=(const ScriptPaste& other) {
  if (this == &other) return *this;
  ++PasteSlots()[other.slot_].holders;
  Release();
  slot_ = other.slot_;
  return *this;
}

ScriptPaste::~ScriptPaste() { Release(); }

void ScriptPaste::Release() {
  PasteSlot& slot = PasteSlots()[slot_];
  if (--slot.holders > 0) return;
  slot.text = std::string();
  FreePasteSlots().push_back(slot_);
}

const std::string& ScriptPaste::Text() const { return PasteSlots()[slot_].text; }

std::string StepText(const ScriptStep* previous, const ScriptStep& step) {
  if (const auto* wait = std::get_if<ScriptWait>(&step)) {
    return "{Wait:" + std::to_string(wait->milliseconds) + "}";
  }
  if (const auto* paste = std::get_if<ScriptPaste>(&step)) return PasteText(*paste);
  const Key& key = std::get<Key>(step);
  // A } typed right after a paste would read as part of its closing brace; a line end, which
  // a script ignores, keeps the two apart.
  const bool afterPaste = previous != nullptr && std::holds_alternative<ScriptPaste>(*previous);
  std::string text;
  if (afterPaste && key == Key::Char('}')) text = "\n";
  return text.append(KeyText(key));
}

std::string KeyScriptText(std::span<const ScriptStep> steps) {
  std::string text;
  const ScriptStep* previous = nullptr;
  for (const ScriptStep& step : steps) {
    text += StepText(previous, step);
    previous = &step;
  }
  return text;
}

namespace {

constexpr size_t kQuotedCharacters = 40;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A bad token as an error message quotes it: its first characters only (a token left open
// runs to the end of the script), control bytes written as \xNN.
std::string Quoted(std::string_view token) {
  std::string text = "'";
  size_t characters = 0;
  for (const char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!continuation && ++characters > kQuotedCharacters) return text + "...'";
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      text.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    } else {
      text.push_back(c);
    }
  }
  return text + "'";
}

// Where a character of the script stands, as a user reads it: counted in characters (a
// byte-order mark is none), as "at position N" in a script given on the command line or as
// "at line L, column C" in a file. The bytes before the character are valid UTF-8.
struct Where {
  std::string_view script;
  ScriptPositions positions;

  std::string operator()(size_t pos) const {
    const size_t start = script.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const auto isCharacter = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    if (positions == ScriptPositions::kCharacter) {
      size_t characters = 1;
      for (size_t i = start; i < pos && i < script.size(); ++i)
        characters += isCharacter(script[i]);
      return " at position " + std::to_string(characters);
    }
    size_t line = 1;
    size_t column = 1;
    for (size_t i = start; i < pos && i < script.size(); ++i) {
      const char c = script[i];
      // CR LF, LF and a CR alone each end a line.
      if (c == '\n' || (c == '\r' && (i + 1 >= script.size() || script[i + 1] != '\n'))) {
        ++line;
        column = 1;
      } else if (c != '\r' && isCharacter(c)) {
        ++column;
      }
    }
    return " at line " + std::to_string(line) + ", column " + std::to_string(column);
  }
};

// What is wrong with a wait token's number ("" for the token {Wait:} given without one), or
// empty where the token is no wait.
std::string WaitError(std::string_view name, std::string_view token, const std::string& at) {
  if (name.substr(0, 5) != "Wait:") return {};
  const std::string_view number = name.substr(5);
  const std::string quoted = "wait token " + Quoted(token) + at;
  if (number.empty()) return quoted + " has no number of milliseconds (0 to 2147483647)";
  if (number.find_first_not_of("0123456789") == std::string_view::npos) {
    return quoted + ": its number is too large (at most 2147483647 milliseconds)";
  }
  return quoted + ": " + Quoted(number) +
         " is not a whole number of milliseconds (digits only, 0 to 2147483647)";
}

// The text of a paste token opening at script[pos], }} read as }; pos moves past its closing
// brace. An error names what is wrong (empty when it parsed).
std::string ParsePaste(std::string_view script, const Where& at, size_t& pos, std::string& text) {
  const size_t opening = pos;
  pos += kPasteOpening.size();
  while (pos < script.size()) {
    const char c = script[pos];
    if (c == '\0') return "NUL byte" + at(pos);
    if (c == '}') {
      if (pos + 1 < script.size() && script[pos + 1] == '}') {
        text.push_back('}');
        pos += 2;
        continue;
      }
      ++pos;
      return {};
    }
    const size_t start = pos;
    if (!DecodeUtf8(script, pos)) return "invalid UTF-8" + at(start);
    text.append(script.substr(start, pos - start));
  }
  return "unclosed paste token " + Quoted(script.substr(opening)) + at(opening);
}

// Walks the script, counting its steps and keeping them where steps is given; returns the
// error, empty when it all parsed.
std::string ParseSteps(std::string_view script, const Where& at, size_t& count,
                       std::vector<ScriptStep>* steps) {
  auto emit = [&](const ScriptStep& step) {
    ++count;
    if (steps != nullptr) steps->push_back(step);
  };
  size_t pos = script.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (pos < script.size()) {
    const char c = script[pos];
    if (c == '\r' || c == '\n') {
      ++pos;
      continue;
    }
    if (c == '\0') return "NUL byte" + at(pos);
    if (c == '{') {
      if (pos + 1 < script.size() && script[pos + 1] == '{') {
        emit(Key::Char('{'));
        pos += 2;
        continue;
      }
      if (script.substr(pos).starts_with(kPasteOpening)) {
        std::string text;
        if (std::string error = ParsePaste(script, at, pos, text); !error.empty()) return error;
        emit(ScriptPaste{std::move(text)});
        continue;
      }
      const size_t close = script.find('}', pos);
      const std::string_view token = script.substr(
          pos, close == std::string_view::npos ? std::string_view::npos : close - pos + 1);
      if (const size_t nul = token.find('\0'); nul != std::string_view::npos) {
        return "NUL byte" + at(pos + nul);
      }
      const auto step = close == std::string_view::npos
                            ? std::nullopt
                            : ParseToken(script.substr(pos + 1, close - pos - 1));
      if (!step && close != std::string_view::npos) {
        const std::string_view name = script.substr(pos + 1, close - pos - 1);
        if (std::string error = WaitError(name, token, at(pos)); !error.empty()) return error;
        return "unknown key token " + Quoted(token) + at(pos) + Suggestion(name);
      }
      if (!step) return "unknown key token " + Quoted(token) + at(pos);
      emit(*step);
      pos = close + 1;
      continue;
    }
    const size_t start = pos;
    const auto code = DecodeUtf8(script, pos);
    if (!code) return "invalid UTF-8" + at(start);
    const auto byte = Cp866FromUnicode(*code);
    if (!byte) return "character" + at(start) + " has no CP866 code";
    emit(Key::Char(*byte));
  }
  return {};
}

}  // namespace

KeyScript ParseKeyScript(std::string_view script, ScriptPositions positions) {
  const Where at{script, positions};
  // Counted first, so that the steps take exactly their room: a script of a million keys
  // holds a million steps, not the spare room of a vector grown by doubling.
  KeyScript result;
  size_t count = 0;
  result.error = ParseSteps(script, at, count, nullptr);
  if (!result.error.empty()) return result;
  result.steps.reserve(count);
  ParseSteps(script, at, count, &result.steps);
  return result;
}

}  // namespace olt
