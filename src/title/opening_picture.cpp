#include "title/opening_picture.h"

#include <algorithm>
#include <array>

#include "core/context.h"
#include "platform/draw/palette.h"

namespace olt {

namespace {

// A draw of Random (limit) repeated until it exceeds floor: uniform over floor + 1 .. limit - 1.
int RandomAbove(Console& console, int limit, int floor) {
  int value;
  do {
    value = console.Random(limit);
  } while (value <= floor);
  return value;
}

// One of the three fields the opening picture sprinkles with yellow pixels, as the bounds of
// its draws: x from xFloor + 1 to xLimit - 1, y likewise.
struct Field {
  int xLimit, xFloor, yLimit, yFloor;
  bool Holds(int x, int y) const { return x > xFloor && x < xLimit && y > yFloor && y < yLimit; }
};
constexpr std::array<Field, 3> kFields = {{
    {210, 180, 230, 100},
    {230, 207, 175, 145},
    {258, 228, 230, 100},
}};
constexpr int kPixelColor = kYellow;

// The pixels of the fields that are not yellow yet; none left, the picture is complete.
int UnlitPixels(const Framebuffer& frame) {
  int count = 0;
  for (size_t i = 0; i < kFields.size(); ++i) {
    const Field& field = kFields[i];
    for (int y = field.yFloor + 1; y < field.yLimit; ++y) {
      for (int x = field.xFloor + 1; x < field.xLimit; ++x) {
        const bool counted = std::any_of(kFields.begin(), kFields.begin() + i,
                                         [&](const Field& f) { return f.Holds(x, y); });
        if (!counted && frame.At(x, y) != kPixelColor) ++count;
      }
    }
  }
  return count;
}

}  // namespace

void OpeningPicture(Context& ctx) {
  Graphics& g = ctx.graphics;
  Console& console = ctx.console;
  console.Randomize();
  g.OutTextXY(170, 430, "WRITTEN BY VYTAS KORDELIONIS, 1999");
  g.SetColor(kYellow);
  g.SetTextStyle(0, 0, 6);
  g.OutTextXY(270, 188, "OLT");
  g.SetColor(kBlack);
  g.SetTextStyle(0, 0, 1);
  // Once every pixel of the fields is yellow, later draws change nothing, and a long wait
  // need not be walked through step by step.
  int unlit = UnlitPixels(g.Frame());
  console.RepeatUntilKeyPressed(10, [&] {
    for (const Field& field : kFields) {
      const int x = RandomAbove(console, field.xLimit, field.xFloor);
      const int y = RandomAbove(console, field.yLimit, field.yFloor);
      if (g.Frame().At(x, y) != kPixelColor) --unlit;
      g.PutPixel(x, y, kPixelColor);
    }
    return unlit > 0;
  });
}

}  // namespace olt
