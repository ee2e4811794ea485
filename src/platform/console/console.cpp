#include "platform/console/console.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/console/clipboard_text.h"
#include "platform/console/pointer_keys.h"
#include "platform/draw/graphics.h"
#include "platform/program_exit.h"

namespace olt {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

void Console::PresentIfChanged() {
  const Framebuffer& frame = graphics_.Frame();
  if (frame.version == presentedVersion_) return;
  backend_.Present(frame);
  backend_.ShowTexts(graphics_.Texts());
  presentedVersion_ = frame.version;
}

std::string Console::CopyText() const { return olt::CopyText(graphics_.Texts(), line_); }

void Console::Take(const Input& input) {
  switch (input.kind) {
    case Input::Kind::kKey: keys_.push_back(input.key); return;
    case Input::Kind::kPaste: {
      const std::vector<Key> keys = PasteKeys(input.text, line_);
      keys_.insert(keys_.end(), keys.begin(), keys.end());
      return;
    }
    case Input::Kind::kPointer: {
      const ScreenTexts& texts = graphics_.Texts();
      // Aimed at a screen that has given way to another since: it is not there to be hit.
      if (input.aimedAt && *input.aimedAt != texts.Revision()) return;
      const std::vector<Key> keys =
          PointerKeys(texts, line_, input.action, input.x, input.y, input.secondPress);
      keys_.insert(keys_.end(), keys.begin(), keys.end());
      if (!keys.empty()) backend_.PointerGave(keys);
      return;
    }
    case Input::Kind::kCopy: backend_.PutOnClipboard(CopyText()); return;
  }
}

Key Console::NextKey() {
  while (keys_.empty()) {
    PresentIfChanged();
    Take(backend_.WaitInput());
  }
  const Key key = keys_.front();
  keys_.pop_front();
  if (key.ctrlBreak) throw ProgramExit{ExitStatus::kCtrlBreak};
  return key;
}

uint8_t Console::ReadKey() {
  if (pendingScan_ >= 0) {
    const auto scan = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return scan;
  }
  const Key key = NextKey();
  if (key.code == 0) pendingScan_ = key.scan;
  return key.code;
}

uint8_t Console::ReadKeyPress() {
  const uint8_t code = ReadKey();
  if (code == 0) ReadKey();
  return code;
}

bool Console::KeyPressed() {
  if (pendingScan_ >= 0 || !keys_.empty()) return true;
  PresentIfChanged();
  while (backend_.InputWaiting()) {
    Take(backend_.WaitInput());
    if (!keys_.empty()) return true;
  }
  return false;
}

std::optional<Key> Console::KeyAhead() {
  if (pendingScan_ >= 0) return std::nullopt;
  if (!keys_.empty()) return keys_.front();
  return backend_.ScriptKeyDue();
}

void Console::Delay(int milliseconds) {
  PresentIfChanged();
  backend_.Sleep(milliseconds);
}

void Console::RepeatUntilKeyPressed(int milliseconds, const std::function<bool()>& step) {
  while (!KeyPressed()) {
    // The first step as every step goes; the ones the backend knows no key can come in, at once.
    const uint64_t steps = std::max<uint64_t>(1, backend_.StepsBeforeInput(milliseconds));
    for (uint64_t taken = 0; taken < steps; ++taken) {
      if (taken == 0) {
        Delay(milliseconds);
      } else {
        backend_.Sleep(milliseconds);
      }
      if (!step() && !takeEveryStep_) {
        // An input that gives no key (a paste outside a prompt, a copy) leaves the wait on.
        do {
          PresentIfChanged();
          backend_.SleepUntilInputWaiting(milliseconds);
        } while (!KeyPressed());
        return;
      }
    }
  }
}

void Console::GotoXY(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
}

void Console::Randomize() { randSeed_ = backend_.RandomSeed(); }

// The cursor moves one cell right, and from column 80 to column 1 of the next row. The last
// row is never left: the screen does not scroll, so the line goes on being kept in full.
void Console::AdvanceCursor() {
  if (column_ < kColumns) {
    ++column_;
    return;
  }
  column_ = 1;
  row_ = std::min(row_ + 1, kRows);
}

void Console::NewLine() {
  column_ = 1;
  row_ = std::min(row_ + 1, kRows);
}

void Console::Echo(uint8_t glyph) {
  graphics_.PaintConsoleCell(column_, row_, glyph);
  echoedCells_.push_back({column_, row_});
  AdvanceCursor();
}

void Console::Unecho() {
  const Cell cell = echoedCells_.back();
  echoedCells_.pop_back();
  graphics_.PaintConsoleCell(cell.column, cell.row, ' ');
  column_ = cell.column;
  row_ = cell.row;
}

void Console::TellLine(bool editing, const std::string& line) {
  if (editing) {
    line_ = {true, numberBase_, line, kMaxLineLength - line.size()};
  } else {
    line_ = {};
  }
  const Prompt prompt = !editing           ? Prompt::kNone
                        : numberBase_ != 0 ? Prompt::kNumber
                                           : Prompt::kLine;
  if (prompt == prompt_) return;
  prompt_ = prompt;
  backend_.ShowPrompt(prompt);
}

// The line editor: collects one typed line, with echo, into the line buffer.
void Console::CollectLine() {
  std::string line;
  echoedCells_.clear();
  TellLine(true, line);
  auto append = [&](char c) {
    if (line.size() >= kMaxLineLength) return;
    line.push_back(c);
    Echo(static_cast<uint8_t>(c));
  };
  while (true) {
    // A scan code still held back from an earlier ReadKey belongs to no line.
    pendingScan_ = -1;
    const Key key = NextKey();
    const uint8_t code = key.code;
    if (code == 0) continue;  // keys without a character are ignored, scan code and all
    if (code >= 32) {
      append(static_cast<char>(code));
    } else if (code == keycode::kBackspace || code == keycode::kCtrlS) {
      if (!line.empty()) {
        line.pop_back();
        Unecho();
      }
    } else if (code == keycode::kEsc || code == keycode::kCtrlA) {
      while (!line.empty()) {
        line.pop_back();
        Unecho();
      }
    } else if (code == keycode::kCtrlD) {
      if (line.size() < previousLine_.size()) append(previousLine_[line.size()]);
    } else if (code == keycode::kCtrlF) {
      while (line.size() < previousLine_.size() && line.size() < kMaxLineLength) {
        append(previousLine_[line.size()]);
      }
    } else if (code == keycode::kEnter) {
      break;
    }
    TellLine(true, line);
  }
  numberBase_ = 0;
  TellLine(false, line);
  previousLine_ = line;
  NewLine();
  lineBuffer_.text = line + "\r\n";
  lineBuffer_.position = 0;
}

void Console::EnsureLine() {
  if (lineBuffer_.UsedUp()) CollectLine();
}

void Console::DropRestOfLine() { lineBuffer_.position = lineBuffer_.text.size(); }

NumberRead Console::ReadNumber() {
  while (true) {
    EnsureLine();
    const std::string& text = lineBuffer_.text;
    while (lineBuffer_.position < text.size() && IsBlank(text[lineBuffer_.position])) {
      ++lineBuffer_.position;
    }
    if (!lineBuffer_.UsedUp()) break;
  }
  const std::string& text = lineBuffer_.text;
  const size_t start = lineBuffer_.position;
  size_t end = start;
  while (end < text.size() && end - start < kMaxTokenLength && !IsBlank(text[end])) ++end;
  lineBuffer_.position = end;
  const NumberRead read = ParseNumberToken(std::string_view(text).substr(start, end - start));
  // After a rejected token the user types afresh, so nothing of that line is taken later.
  if (read.status != NumberStatus::kOk) DropRestOfLine();
  return read;
}

NumberRead Console::ReadNumberLine() {
  const NumberRead read = ReadNumber();
  DropRestOfLine();
  return read;
}

std::string Console::ReadLine() {
  EnsureLine();
  const std::string& text = lineBuffer_.text;
  size_t end = text.find('\r', lineBuffer_.position);
  if (end == std::string::npos) end = text.size();
  std::string result = text.substr(lineBuffer_.position, end - lineBuffer_.position);
  DropRestOfLine();
  return result;
}

std::string Console::ReadFreshLine() {
  lineBuffer_.Clear();
  return ReadLine();
}

}  // namespace olt
