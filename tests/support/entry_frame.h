#pragma once
#include <string>
#include <string_view>

#include "core/context.h"
#include "support/run_script.h"

namespace olt::testing {

// The frame an entry screen should show, drawn from the screen's layout with the drawing
// primitives alone: frame, message bar at (5, 5)-(638, 30) with its text at (10, 20), entry
// line at (5, 60)-(638, 80), typed text in console cells from column 3, row 5.
class ExpectedEntryFrame {
 public:
  ExpectedEntryFrame() : g_(FreshGraphics()) {}

  // A new pass: erased, framed, the prompt in the bar.
  ExpectedEntryFrame& Pass(std::string_view prompt);
  ExpectedEntryFrame& Message(std::string_view text);
  ExpectedEntryFrame& ClearEntryLine();
  // Echoed characters from a cell on (CP866 bytes).
  ExpectedEntryFrame& Typed(std::string_view text, int column = 3, int row = 5);
  // Text drawn from (150, 67).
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
