#pragma once
#include "core/lang_text.h"

namespace olt {

struct Context;

// Erases the screen, frames it and shows the prompt in the message bar.
void DrawEntryScreen(Context& ctx, const LangText& prompt);
// Clears the message bar and writes the text of the current language at layout::kMessageX,
// kMessageY.
void ShowMessage(Context& ctx, const LangText& text);
// Asks whether to go on; false on Esc, true on any other key.
bool AskContinue(Context& ctx);
// What every entry read does first: the cursor to column 3, row 5 and the entry line cleared.
// The console is told the number system the line is read in.
void OpenEntryRead(Context& ctx, int base);

}  // namespace olt
