#pragma once

namespace olt {

// What a key press asks of the clipboard. Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert
// paste; the window takes them, and the program never sees them.
enum class ClipboardAction { kNone, kCopy, kPaste };

}  // namespace olt
