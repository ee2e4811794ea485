#include "support/entry_frame.h"

#include "platform/program_exit.h"

namespace olt::testing {

ExpectedEntryFrame& ExpectedEntryFrame::Pass(std::string_view prompt) {
  g_.ClearViewPort();
  g_.Rectangle(0, 0, 639, 479);
  return Message(prompt);
}

ExpectedEntryFrame& ExpectedEntryFrame::Message(std::string_view text) {
  g_.SetFillPattern(kDitherPattern, 0);
  g_.Bar(5, 5, 638, 30);
  g_.OutTextXY(10, 20, text);
  return *this;
}

ExpectedEntryFrame& ExpectedEntryFrame::ClearEntryLine() {
  g_.SetFillPattern(kDitherPattern, 0);
  g_.Bar(5, 60, 638, 80);
  return *this;
}

ExpectedEntryFrame& ExpectedEntryFrame::Typed(std::string_view text, int column, int row) {
  for (const char c : text) {
    g_.PaintConsoleCell(column, row, static_cast<uint8_t>(c));
    if (++column > 80) {
      column = 1;
      ++row;
    }
  }
  return *this;
}

ExpectedEntryFrame& ExpectedEntryFrame::Result(std::string_view text) {
  g_.MoveTo(150, 67);
  g_.OutText(text);
  return *this;
}

bool RunScreenOn(Rig& rig, void (*screen)(Context&)) {
  try {
    screen(*rig.ctx);
    return true;
  } catch (const ProgramExit&) {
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
