#pragma once
#include <vector>

#include "platform/backend.h"
#include "platform/key.h"

namespace olt {

class ScreenTexts;

enum class PointerAction { kPress, kWheelUp, kWheelDown };

// The keys that do what a pointer action at (x, y) of the picture does, found from what the
// screen says: a press on a menu item or a flag is the arrows from the highlighted one to it
// and Enter; a press where the screen waits for any key (no highlight, no line being typed) is
// a Space; the wheel moves a menu's highlight. Anything else gives no keys.
std::vector<Key> PointerKeys(const ScreenTexts& texts, const EditedLine& line, PointerAction action,
                             int x, int y);

}  // namespace olt
