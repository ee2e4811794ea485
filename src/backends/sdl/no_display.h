#pragma once
#include <string_view>

namespace olt {

// True for SDL's video drivers that show nothing ("offscreen", "dummy"), which SDL falls back
// to when it finds no display, unless the user named that driver in SDL_VIDEODRIVER (a comma
// separated list; requested may be null).
bool IsStandInDriver(std::string_view driver, const char* requested);

}  // namespace olt
