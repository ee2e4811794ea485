#pragma once
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/screen_layout.h"
#include "support/run_script.h"

namespace olt::testing {

// The frame an entry screen should show, drawn from the screen layout with the drawing
// primitives alone: the frame, the message bar with its text, the entry line, typed text in
// console cells from the typing position, a result.
class ExpectedEntryFrame {
 public:
  ExpectedEntryFrame() : g_(FreshGraphics()) {}

  // A new pass: erased, framed, the prompt in the bar.
  ExpectedEntryFrame& Pass(std::string_view prompt);
  ExpectedEntryFrame& Message(std::string_view text);
  ExpectedEntryFrame& ClearEntryLine();
  // Echoed characters from a cell on (CP866 bytes).
  ExpectedEntryFrame& Typed(std::string_view text, int column = layout::kTypingColumn,
                            int row = layout::kTypingRow);
  // Text drawn from where results go.
  ExpectedEntryFrame& Result(std::string_view text);

  const Framebuffer& Frame() const { return g_.Frame(); }

 private:
  Graphics g_;
};

// One screen run directly over a Rig in a language, on a key script. `returned` tells
// whether the screen itself ended (Esc) rather than the script running out while it waited.
struct ScreenRun {
  std::unique_ptr<Rig> rig;
  bool returned = false;
  const Framebuffer& Frame() const { return rig->ctx->graphics.Frame(); }
  Context& ctx() const { return *rig->ctx; }
};
ScreenRun RunScreen(void (*screen)(Context&), int16_t language, std::string_view script);

// Runs a screen again on an existing rig (the console's pending line carries over).
bool RunScreenOn(Rig& rig, void (*screen)(Context&));

}  // namespace olt::testing
