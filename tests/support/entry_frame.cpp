/*
 * Paints, with plain graphics calls, the picture an entry screen is expected to leave, and runs
 * such screens on scripted keys for comparison. The drawing methods share one Graphics and return
 * the same object, so calls chain and each paints over what earlier ones left. RunScreen builds a
 * rig and hands it to RunScreenOn, which turns the way the screen ended into a bool.
 */
#include "support/entry_frame.h"

#include "core/screen_layout.h"
#include "platform/draw/palette.h"
#include "platform/program_exit.h"

namespace olt::testing {

using namespace layout;

ExpectedEntryFrame& ExpectedEntryFrame::Pass(std::string_view prompt) {
  g_.ClearViewPort();
  g_.Rectangle(0, 0, kRight, kBottom);
  return Message(prompt);
}

ExpectedEntryFrame& ExpectedEntryFrame::Message(std::string_view text) {
  g_.SetFillPattern(kDitherPattern, kBlack);
  g_.Bar(kMessageBarLeft, kMessageBarTop, kMessageBarRight, kMessageBarBottom);
  g_.OutTextXY(kMessageX, kMessageY, text);
  return *this;
}

ExpectedEntryFrame& ExpectedEntryFrame::ClearEntryLine() {
  g_.SetFillPattern(kDitherPattern, kBlack);
  g_.Bar(kEntryLineLeft, kEntryLineTop, kEntryLineRight, kEntryLineBottom);
  return *this;
}

ExpectedEntryFrame& ExpectedEntryFrame::Typed(std::string_view text, int column, int row) {
  for (const char c : text) {
    g_.PaintConsoleCell(column, row, static_cast<uint8_t>(c));
    // Columns count from 1: after a character in column 80 the next goes to column 1 of the row
    // below.
    if (++column > 80) {
      column = 1;
      ++row;
    }
  }
  return *this;
}

ExpectedEntryFrame& ExpectedEntryFrame::Result(std::string_view text) {
  g_.MoveTo(kResultX, kResultY);
  g_.OutText(text);
  return *this;
}

bool RunScreenOn(Rig& rig, void (*screen)(Context&)) {
  try {
    screen(*rig.ctx);
    return true;
  } catch (const ProgramExit& exit) {
    // Other exit statuses also give false, but without comparing frames.
    if (exit.status == ExitStatus::kScriptRanOut) {
      ExpectPresentedIsDrawn(*rig.backend, rig.ctx->graphics.Frame());
    }
    return false;
  }
}

ScreenRun RunScreen(void (*screen)(Context&), int16_t language, std::string_view script) {
  ScreenRun run;
  run.rig = std::make_unique<Rig>(script);
  run.rig->ctx->language = language;
  run.returned = RunScreenOn(*run.rig, screen);
  return run;
}

}  // namespace olt::testing
