#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/edited_line.h"
#include "platform/console/number_token.h"
#include "platform/input.h"
#include "platform/key.h"

namespace olt {

class Backend;
class Graphics;

// The typed line waiting to be read, shared by every read: what one read leaves, the next sees.
struct LineBuffer {
  std::string text;  // the characters, ending with CR LF once the line is complete
  size_t position = 0;

  bool UsedUp() const { return position >= text.size(); }
  void Clear() {
    text.clear();
    position = 0;
  }
};

// Keyboard, timing and line input over the graphics screen, with the echo in 8 x 16 cells.
// It is the one reader of what the backend delivers: keys as they are, a paste as the keys it
// types into the line being edited, a pointer action as the keys it gives on the screen shown,
// a copy request answered with what the screen or the line holds.
class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 30;
  static constexpr size_t kMaxLineLength = 126;
  static constexpr size_t kMaxTokenLength = 32;

  Console(Backend& backend, Graphics& graphics) : backend_(backend), graphics_(graphics) {}

  // A character code, or 0 and then the scan code at the next call. Ctrl-Break ends the run (255).
  uint8_t ReadKey();
  // One key press read whole: its code, with the scan code of a key without a character read
  // too, so that it cannot answer a later read as a key of its own.
  uint8_t ReadKeyPress();
  bool KeyPressed();
  // The key the next ReadKey gives when it is known to be there already (queued, or typed by a
  // script with its time come), without taking it or letting time pass; none otherwise, and
  // none while the second half of a key is still to be read.
  std::optional<Key> KeyAhead();
  void Delay(int milliseconds);
  // Does what `while (!KeyPressed()) { Delay(milliseconds); step(); }` does, except that once
  // step answers false (nothing it does can change the screen any more) the rest of the wait
  // passes without it: at once on a virtual clock, without drawing in a window.
  void RepeatUntilKeyPressed(int milliseconds, const std::function<bool()>& step);
  // For tests that compare with a run taking every step: step is called to the end.
  void TakeEveryStep() { takeEveryStep_ = true; }
  void GotoXY(int column, int row);
  int WhereX() const { return column_; }
  int WhereY() const { return row_; }

  // 0 .. n - 1 from a fixed linear congruential generator; Randomize seeds it from the backend.
  // (Inline: the opening picture draws it hundreds of thousands of times in a long wait.)
  int Random(int n) {
    randSeed_ = randSeed_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<uint64_t>(randSeed_) * static_cast<uint32_t>(n)) >> 32);
  }
  void Randomize();

  // Skips blanks and line ends (collecting new lines as needed), then converts the next token.
  // A token that is no number yields no value and drops the rest of its line.
  NumberRead ReadNumber();
  // ReadNumber, then the rest of the line is dropped.
  NumberRead ReadNumberLine();
  // The characters from the read position to the line end, the line end dropped.
  std::string ReadLine();
  // ReadLine of a newly typed line: whatever is still pending is dropped first.
  std::string ReadFreshLine();

  const LineBuffer& Pending() const { return lineBuffer_; }
  // The number system (2, 8, 10 or 16) that the next typed line is read in, so that a paste
  // is fitted to it; it holds until that line ends.
  void ExpectNumber(int base) { numberBase_ = base; }
  // The line being typed, as a paste and a copy see it.
  const EditedLine& Line() const { return line_; }
  // What a copy takes now (UTF-8, no line end).
  std::string CopyText() const;

 private:
  void PresentIfChanged();
  void TellLine(bool editing, const std::string& line);
  // Turns an input into the keys it gives (queued in keys_), or answers a copy.
  void Take(const Input& input);
  Key NextKey();
  void EnsureLine();
  void CollectLine();
  void DropRestOfLine();
  void Echo(uint8_t glyph);
  void Unecho();
  void AdvanceCursor();
  void NewLine();

  Backend& backend_;
  Graphics& graphics_;
  // Keys that inputs gave and no read has taken yet; no input is taken while any wait.
  std::deque<Key> keys_;
  EditedLine line_;
  Prompt prompt_ = Prompt::kNone;
  LineBuffer lineBuffer_;
  std::string previousLine_;
  int column_ = 1;
  int row_ = 1;
  int pendingScan_ = -1;
  uint64_t presentedVersion_ = ~uint64_t{0};
  uint32_t randSeed_ = 0;
  bool takeEveryStep_ = false;
  int numberBase_ = 0;
  // Cells of the characters echoed on the line being typed, so a removal blanks the right one.
  struct Cell {
    int column;
    int row;
  };
  std::vector<Cell> echoedCells_;
};

}  // namespace olt
