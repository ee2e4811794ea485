#pragma once
#include <vector>

#include "platform/console/edited_line.h"
#include "platform/input.h"
#include "platform/key.h"

namespace olt {

class ScreenTexts;

// The keys that do what a pointer action at (x, y) of the picture does, found from what the
// screen says: a press on a menu item or a flag is the arrows from the highlighted one to it
// and Enter; a press where the screen waits for any key (no highlight, no line being typed) is
// a Space; the wheel moves a menu's highlight. The second press of a double click on a menu or
// the flags gives nothing: the first press has chosen already, and the second would act on the
// screen that choice opened. Anything else gives no keys.
std::vector<Key> PointerKeys(const ScreenTexts& texts, const EditedLine& line, PointerAction action,
                             int x, int y, bool secondPress = false);

}  // namespace olt
