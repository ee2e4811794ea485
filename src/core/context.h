#pragma once
#include <cstdint>
#include <string>

#include "core/screen_request.h"
#include "platform/console/console.h"
#include "platform/draw/graphics.h"

namespace olt {

class Backend;

// Everything that crosses screens, zero at start. Every screen takes it by reference.
struct Context {
  explicit Context(Backend& shownOn) : backend(shownOn), console(shownOn, graphics) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Where the program is shown; the program opens and closes its surface, the console reads
  // and shows through it.
  Backend& backend;
  Graphics graphics;
  Console console;
  ScreenRequest request;
  int16_t language = 0;
  uint8_t lastKey = 0;
  std::string resultText;  // a number as digits, just before it is drawn
  int16_t graphDriver = 0;
  int16_t graphMode = 0;
};

}  // namespace olt
