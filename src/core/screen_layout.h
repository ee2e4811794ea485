#pragma once
#include "platform/framebuffer.h"

// Where the screens put things, in pixels of the 640 x 480 picture (console cells for the
// typing position). The screens and the tests' expected frames both draw from these.
namespace olt::layout {

inline constexpr int kRight = Framebuffer::kWidth - 1;
inline constexpr int kBottom = Framebuffer::kHeight - 1;

// The message bar across the top and where its text starts.
inline constexpr int kMessageBarLeft = 5;
inline constexpr int kMessageBarTop = 5;
inline constexpr int kMessageBarRight = kRight - 1;
inline constexpr int kMessageBarBottom = 30;
inline constexpr int kMessageX = 10;
inline constexpr int kMessageY = 20;

// The entry line under it, the console cell where typing starts, and where a result is drawn.
inline constexpr int kEntryLineLeft = 5;
inline constexpr int kEntryLineTop = 60;
inline constexpr int kEntryLineRight = kRight - 1;
inline constexpr int kEntryLineBottom = 80;
inline constexpr int kTypingColumn = 3;
inline constexpr int kTypingRow = 5;
inline constexpr int kResultX = 150;
inline constexpr int kResultY = 67;

// Menus: the items' text, and the highlight box around the chosen one, whose bottom edge is
// the item's selection line.
inline constexpr int kMenuItemX = 200;
inline constexpr int kMenuFirstItemY = 150;
inline constexpr int kMenuItemSpacing = 20;
inline constexpr int kMenuFirstSelectionY = 160;
inline constexpr int kMenuBoxLeft = 180;
inline constexpr int kMenuBoxHeight = 15;
inline constexpr int kMainMenuBoxRight = 320;
inline constexpr int kMenuBoxRight = 420;

}  // namespace olt::layout
