/*
 * Checks the two halves of a window backend that need no open window: turning SDL key presses and
 * text into the program's keys, and putting a 640 x 480 frame into a window of another size. On
 * the input side a press goes through KeyDown first and its text through Text on the same
 * translator, which remembers the modifiers of the press. On the picture side FitPicture gives the
 * scale and offset that the painting functions use, while ChangedRegion gives the rectangle to
 * which copying and repainting are limited. Most tests walk a table of cases and name the failing
 * one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/no_display.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/window/frame_scaling.h"
#include "platform/draw/graphics.h"
#include "platform/draw/palette.h"

namespace olt {
namespace {

// Builds a key press as SDL would report it. The defaults mean no modifier and an unknown place on
// the keyboard, so a case that depends on the place must pass a scancode.
SDL_Keysym Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                 SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.sym = sym;
  keysym.mod = mod;
  keysym.scancode = scancode;
  return keysym;
}

// One key press and what it must give at once. An expected nullopt means that KeyDown yields no
// key, as for a letter, which arrives later as text.
struct KeyDownCase {
  const char* name;
  SDL_Keysym keysym;
  std::optional<Key> expected;
};

TEST(WindowKeys, KeyEventsGiveTheirCodes) {
  // Ctrl with a letter gives the letter's place in the alphabet, with or without Shift: F is 6, S
  // is 19, Z is 26. When the keycode is unknown the scancode decides. Num Lock splits the keypad:
  // 8 is Up (72) without it, and nothing with it, since the digit then comes as text.
  const std::vector<KeyDownCase> cases = {
      {"Enter", Press(SDLK_RETURN), Key::Char(13)},
      {"keypad Enter", Press(SDLK_KP_ENTER), Key::Char(13)},
      {"Esc", Press(SDLK_ESCAPE), Key::Char(27)},
      {"Backspace", Press(SDLK_BACKSPACE), Key::Char(8)},
      {"Tab", Press(SDLK_TAB), Key::Char(9)},
      {"Up", Press(SDLK_UP), Key::Extended(72)},
      {"Down", Press(SDLK_DOWN), Key::Extended(80)},
      {"Left", Press(SDLK_LEFT), Key::Extended(75)},
      {"Right", Press(SDLK_RIGHT), Key::Extended(77)},
      {"Home", Press(SDLK_HOME), Key::Extended(71)},
      {"End", Press(SDLK_END), Key::Extended(79)},
      {"PgUp", Press(SDLK_PAGEUP), Key::Extended(73)},
      {"PgDn", Press(SDLK_PAGEDOWN), Key::Extended(81)},
      {"Ins", Press(SDLK_INSERT), Key::Extended(82)},
      {"Del", Press(SDLK_DELETE), Key::Extended(83)},
      {"F1", Press(SDLK_F1), Key::Extended(59)},
      {"F5", Press(SDLK_F5), Key::Extended(63)},
      {"F10", Press(SDLK_F10), Key::Extended(68)},
      {"F11", Press(SDLK_F11), Key::Extended(133)},
      {"F12", Press(SDLK_F12), Key::Extended(134)},
      {"arrow with Shift", Press(SDLK_DOWN, KMOD_LSHIFT), Key::Extended(80)},
      {"keypad 8 without Num Lock", Press(SDLK_KP_8), Key::Extended(72)},
      {"keypad . without Num Lock", Press(SDLK_KP_PERIOD), Key::Extended(83)},
      {"keypad 8 with Num Lock types by text", Press(SDLK_KP_8, KMOD_NUM), std::nullopt},
      {"Ctrl+A", Press(SDLK_a, KMOD_LCTRL), Key::Char(1)},
      {"Ctrl+D", Press(SDLK_d, KMOD_RCTRL), Key::Char(4)},
      {"Ctrl+Z", Press(SDLK_z, KMOD_LCTRL), Key::Char(26)},
      {"Ctrl+Shift+F", Press(SDLK_f, KMOD_LCTRL | KMOD_LSHIFT), Key::Char(6)},
      // A Cyrillic layout reports its letter keys by their place on the keyboard.
      {"Ctrl+letter key of another layout", Press(SDLK_UNKNOWN, KMOD_LCTRL, SDL_SCANCODE_S),
       Key::Char(19)},
      {"Ctrl+Alt+A", Press(SDLK_a, KMOD_LCTRL | KMOD_LALT), std::nullopt},
      {"Ctrl+Pause", Press(SDLK_PAUSE, KMOD_LCTRL), Key::Break()},
      {"Ctrl+Break reported by place", Press(SDLK_UNKNOWN, KMOD_RCTRL, SDL_SCANCODE_PAUSE),
       Key::Break()},
      {"Break key", Press(SDLK_CANCEL), Key::Break()},
      {"Pause alone", Press(SDLK_PAUSE), std::nullopt},
      // Character keys are delivered by their text event only, so they count once.
      {"letter", Press(SDLK_a), std::nullopt},
      {"Space", Press(SDLK_SPACE), std::nullopt},
      {"digit", Press(SDLK_7), std::nullopt},
      {"Alt+letter", Press(SDLK_x, KMOD_LALT), std::nullopt},
      {"Shift alone", Press(SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt},
  };
  for (const auto& c : cases) {
    // A fresh translator for each case, so that no modifier remembered from an earlier row can
    // change the result.
    SdlKeyTranslator translator;
    EXPECT_EQ(translator.KeyDown(c.keysym), c.expected) << c.name;
  }
}

// One text event after its key press. Empty codes mean that the text must yield no key at all.
struct TextCase {
  const char* name;
  SDL_Keysym before;  // the key press that the text event follows
  const char* text;
  std::vector<uint8_t> codes;
};

TEST(WindowKeys, TextEventsGiveCp866Codes) {
  // Codes are counted per character, not per UTF-8 byte: "1Фz" is four bytes but three codes. Text
  // under Ctrl is dropped because the press has already given its control code, and would
  // otherwise count twice. Left Alt drops text too, but right Alt does not, since as AltGr it is
  // how some layouts type characters such as @.
  const std::vector<TextCase> cases = {
      {"digit", Press(SDLK_1), "1", {'1'}},
      {"Space", Press(SDLK_SPACE), " ", {32}},
      {"capital with Shift", Press(SDLK_f, KMOD_LSHIFT), "F", {'F'}},
      {"Cyrillic capital", Press(SDLK_UNKNOWN, KMOD_LSHIFT), "Ж", {0x86}},
      {"Cyrillic small", Press(SDLK_UNKNOWN), "я", {0xEF}},
      {"Cyrillic Yo", Press(SDLK_UNKNOWN), "ё", {0xF1}},
      {"several characters at once", Press(SDLK_UNKNOWN), "1Фz", {'1', 0x94, 'z'}},
      {"a character CP866 lacks is dropped", Press(SDLK_UNKNOWN), "ą", {}},
      {"only the lacking one is dropped", Press(SDLK_UNKNOWN), "aąb", {'a', 'b'}},
      {"with Ctrl held", Press(SDLK_a, KMOD_LCTRL), "a", {}},
      {"with left Alt held", Press(SDLK_a, KMOD_LALT), "a", {}},
      {"AltGr types", Press(SDLK_q, KMOD_RALT), "@", {'@'}},
      {"control character in text", Press(SDLK_UNKNOWN), "\x7f", {}},
      {"malformed UTF-8", Press(SDLK_UNKNOWN), "\xC3", {}},
  };
  for (const auto& c : cases) {
    SdlKeyTranslator translator;
    // Text receives no modifiers of its own, so the press must come first: the translator takes
    // them from here.
    translator.KeyDown(c.before);
    std::vector<uint8_t> codes;
    for (const Key& key : translator.Text(c.text)) {
      // A zero scan and a clear ctrlBreak mark a plain character, as opposed to an extended key or
      // a break.
      EXPECT_EQ(key.scan, 0) << c.name;
      EXPECT_FALSE(key.ctrlBreak) << c.name;
      codes.push_back(key.code);
    }
    EXPECT_EQ(codes, c.codes) << c.name;
  }
}

TEST(WindowKeys, ModifiersOfAnEarlierPressDoNotSwallowLaterText) {
  SdlKeyTranslator translator;
  EXPECT_EQ(translator.KeyDown(Press(SDLK_a, KMOD_LCTRL)), Key::Char(1));
  // This press without modifiers must replace the Ctrl of the one before. If the translator still
  // held Ctrl, the "b" below would be dropped, like the text in the "with Ctrl held" case.
  translator.KeyDown(Press(SDLK_b));
  ASSERT_EQ(translator.Text("b").size(), 1u);
}

// Either Enter with either Alt toggles; left and right Alt are equal here, unlike in text. Ctrl
// does not stand in for Alt, nor does Alt with another key count.
TEST(WindowKeys, AltEnterTogglesFullScreenAndPlainEnterDoesNot) {
  EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_RETURN)));
  EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_RETURN, KMOD_LCTRL)));
  EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_a, KMOD_LALT)));
}

TEST(WindowKeys, CopyAndPasteKeysAreTheClipboardsAndNoOthers) {
  struct Case {
    const char* name;
    SDL_Keysym press;
    ClipboardAction action;
  };
  // The letter is also recognised by its place: 0x441 is the Cyrillic letter on the C key. Keypad
  // 0 is Insert only while Num Lock is off. An extra Shift is accepted with Ctrl+C but not with
  // Ctrl+Insert, where it would mix the copy key with the paste key, Shift+Insert.
  const Case cases[] = {
      {"Ctrl+C", Press(SDLK_c, KMOD_LCTRL), ClipboardAction::kCopy},
      {"Ctrl+Shift+C", Press(SDLK_c, KMOD_RCTRL | KMOD_LSHIFT), ClipboardAction::kCopy},
      {"Ctrl+C, Russian layout", Press(0x441, KMOD_LCTRL, SDL_SCANCODE_C), ClipboardAction::kCopy},
      {"Ctrl+Insert", Press(SDLK_INSERT, KMOD_LCTRL), ClipboardAction::kCopy},
      {"Ctrl+keypad Insert", Press(SDLK_KP_0, KMOD_LCTRL), ClipboardAction::kCopy},
      {"Ctrl+V", Press(SDLK_v, KMOD_LCTRL), ClipboardAction::kPaste},
      {"Shift+Insert", Press(SDLK_INSERT, KMOD_RSHIFT), ClipboardAction::kPaste},
      {"C", Press(SDLK_c), ClipboardAction::kNone},
      {"Insert", Press(SDLK_INSERT), ClipboardAction::kNone},
      {"keypad 0 with Num Lock", Press(SDLK_KP_0, KMOD_LCTRL | KMOD_NUM), ClipboardAction::kNone},
      {"Ctrl+Shift+Insert", Press(SDLK_INSERT, KMOD_LCTRL | KMOD_LSHIFT), ClipboardAction::kNone},
      {"Ctrl+Alt+C", Press(SDLK_c, KMOD_LCTRL | KMOD_LALT), ClipboardAction::kNone},
      {"Ctrl+X", Press(SDLK_x, KMOD_LCTRL), ClipboardAction::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClipboardActionOf(c.press), c.action) << c.name;
}

TEST(WindowDisplay, StandInDriversCountAsNoDisplayUnlessAskedFor) {
  struct Case {
    const char* driver;
    const char* requested;
    bool standIn;
  };
  // The driver in use counts as asked for when the request lists its whole name. The list is split
  // at commas, spaces around a name and letter case do not matter, and a longer name such as
  // "offscreenx" is no match for "offscreen".
  const std::vector<Case> cases = {
      {"x11", nullptr, false},
      {"wayland", nullptr, false},
      {"x11", "x11", false},
      {"offscreen", nullptr, true},
      {"dummy", nullptr, true},
      {"offscreen", "", true},
      {"offscreen", "x11", true},
      {"offscreen", "offscreen", false},
      {"dummy", "DUMMY", false},
      {"dummy", "x11,dummy", false},
      {"offscreen", "wayland, offscreen", false},
      {"offscreen", "offscreenx", true},
  };
  for (const auto& c : cases) {
    // The request may be null, which must not be streamed as a C string, hence the substitute
    // text.
    EXPECT_EQ(IsStandInDriver(c.driver, c.requested), c.standIn)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
  }
}

TEST(WindowScale, LargestWholeScaleThatFits) {
  struct Case {
    int width, height, scale;
  };
  // The scale is the smaller of width / 640 and height / 480, rounded down, but at least 1. 1920 x
  // 1080 would allow 3 across but only 2 down, so 2; 1279 x 959 is one pixel short of 2; 320 x 240
  // stays at 1 and is clipped.
  const std::vector<Case> cases = {
      {640, 480, 1},   {1279, 959, 1},  {1280, 960, 2}, {1920, 1080, 2},
      {1920, 1440, 3}, {3840, 2160, 4}, {2560, 480, 1}, {320, 240, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LargestScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
  // Half of what is left over goes before the picture: (1000 - 640) / 2 = 180 and (700 - 480) / 2
  // = 110.
  const Placement centred = FitPicture(1000, 700);
  EXPECT_EQ(centred.scale, 1);
  EXPECT_EQ(centred.x, 180);
  EXPECT_EQ(centred.y, 110);
}

// A frame with a distinct colour in each corner pixel and a diagonal, to catch an off-by-one in
// the scaling or the centring.
Framebuffer MarkedFrame() {
  Framebuffer frame;
  for (int i = 0; i < Framebuffer::kHeight; ++i) frame.pixels[i * Framebuffer::kWidth + i] = 7;
  // The corners are set after the diagonal, which begins at pixel 0 and would otherwise overwrite
  // the first of them. It ends at (479, 479), so it misses the other three.
  frame.pixels[0] = 1;
  frame.pixels[Framebuffer::kWidth - 1] = 2;
  frame.pixels[(Framebuffer::kHeight - 1) * Framebuffer::kWidth] = 3;
  frame.pixels[Framebuffer::kHeight * Framebuffer::kWidth - 1] = 4;
  return frame;
}

constexpr uint32_t kBlack = 0xFF000000;  // distinct from palette colour 0 in these checks
// Fills the canvas before painting, so that a pixel left unpainted or padding written over is
// noticed. It must differ from kBlack and from the palette's colours.
constexpr uint32_t kGuard = 0xDEADBEEF;

TEST(WindowScale, PaintsEachPixelAsAScaleBySquareCentredOnBlack) {
  const Framebuffer frame = MarkedFrame();
  // The scales are 1, 1, 2, 2 and 3, with and without a border. 1400 x 1100, for example, gives
  // scale 2 at offset (60, 70).
  for (const auto& [width, height] :
       {std::pair{640, 480}, {700, 500}, {1280, 960}, {1400, 1100}, {2000, 1500}}) {
    const Placement p = FitPicture(width, height);
    // Counted in pixels, not bytes. A painter that stepped by the width instead would shift each
    // row by three more pixels.
    const int pitch = width + 3;  // rows padded, as surfaces may be
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * height, kGuard);
    PaintScaled(frame, kPalette, kBlack, p, pixels.data(), pitch, width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int px = x - p.x, py = y - p.y;
        // Tested before any division, because -1 / 2 is 0 in C++ and a border pixel would pass for
        // the first column. At offset 60 and scale 2, window columns 60 and 61 both show frame
        // column 0.
        const bool inside = px >= 0 && py >= 0 && px < 640 * p.scale && py < 480 * p.scale;
        const uint32_t expected = inside ? kPalette[frame.At(px / p.scale, py / p.scale)] : kBlack;
        ASSERT_EQ(pixels[static_cast<size_t>(y) * pitch + x], expected)
            << "at " << x << "," << y << " in " << width << "x" << height;
      }
      for (int x = width; x < pitch; ++x) {
        ASSERT_EQ(pixels[static_cast<size_t>(y) * pitch + x], kGuard) << "padding written";
      }
    }
  }
}

TEST(WindowScale, ClipsWhenTheAreaIsSmallerThanThePicture) {
  const Framebuffer frame = MarkedFrame();
  const int width = 600, height = 400;
  // A window smaller than the picture gets negative offsets: (600 - 640) / 2 = -20 and (400 - 480)
  // / 2 = -40. Window pixel (0, 0) therefore shows frame pixel (20, 40), and no border is left.
  const Placement p = FitPicture(width, height);
  ASSERT_EQ(p.x, -20);
  ASSERT_EQ(p.y, -40);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, kGuard);
  PaintScaled(frame, kPalette, kBlack, p, pixels.data(), width, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(pixels[static_cast<size_t>(y) * width + x], kPalette[frame.At(x + 20, y + 40)])
          << "at " << x << "," << y;
    }
  }
}

TEST(WindowScale, ChangedRegionBoundsEveryDifferingPixel) {
  const Framebuffer before = MarkedFrame();
  EXPECT_TRUE(ChangedRegion(before, before).IsEmpty());
  struct Case {
    std::vector<std::pair<int, int>> changed;  // pixels given a new colour
    Rect expected;
  };
  // The edges of a Rect are inclusive, so a single pixel gives equal corners. In the second case
  // the left edge comes from (20, 200), the top from (300, 40), the right from (639, 120) and the
  // bottom from (20, 200).
  for (const Case& c :
       {Case{{{5, 9}}, {5, 9, 5, 9}}, Case{{{300, 40}, {20, 200}, {639, 120}}, {20, 40, 639, 200}},
        Case{{{0, 0}, {639, 479}}, {0, 0, 639, 479}}}) {
    Framebuffer after = before;
    // Flipping bit 3 changes whatever colour was there and keeps it below 16: 0 becomes 8 and 7
    // becomes 15. The pixel is written without marking its tile, which works because the version
    // stays the same.
    for (const auto& [x, y] : c.changed) after.pixels[y * Framebuffer::kWidth + x] ^= 8;
    EXPECT_EQ(ChangedRegion(before, after), c.expected);
  }
}

// A later frame is compared only in the tiles drawn on since: every drawing operation must
// mark the tiles it paints, or a change there would never reach the window.
TEST(WindowScale, ChangedRegionOfALaterVersionFindsWhatEveryOperationDrew) {
  struct Case {
    const char* name;
    void (*draw)(Graphics&);
  };
  const std::vector<Case> cases = {
      {"bar", [](Graphics& g) { g.Bar(10, 100, 50, 120); }},
      {"bar reaching off the screen", [](Graphics& g) { g.Bar(600, 470, 700, 500); }},
      {"row", [](Graphics& g) { g.Line(5, 300, 400, 300); }},
      {"column", [](Graphics& g) { g.Line(320, 10, 320, 470); }},
      {"slanted line upwards", [](Graphics& g) { g.Line(0, 479, 639, 0); }},
      {"pixel", [](Graphics& g) { g.PutPixel(639, 479, 14); }},
      {"text at size 3",
       [](Graphics& g) {
         g.SetTextStyle(0, 0, 3);
         g.OutTextXY(100, 203, "AB");
       }},
      {"text running off the screen", [](Graphics& g) { g.OutTextXY(-4, 476, "WW"); }},
      {"console cell", [](Graphics& g) { g.PaintConsoleCell(80, 30, 'Z'); }},
      {"cleared screen", [](Graphics& g) { g.ClearViewPort(); }},
      {"graphics opened again",
       [](Graphics& g) {
         int16_t driver = 0, mode = 0;
         g.InitGraph(driver, mode);
       }},
  };
  for (const Case& c : cases) {
    Graphics g;
    // A solid pattern in colour 12, and colour 11 for lines. Both are set before the first frame
    // is taken, so the difference below comes from the case's drawing alone.
    g.SetFillPattern({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 12);
    g.SetColor(11);
    g.Bar(0, 0, 639, 5);  // something on the screen for the clearing to take away
    // A copy, so that the drawing that follows cannot alter it.
    const Framebuffer before = g.Frame();
    c.draw(g);
    Framebuffer unmarked = g.Frame();
    unmarked.version = before.version;  // not later: every pixel compared
    const Rect expected = ChangedRegion(before, unmarked);
    // An operation that changed nothing would give two empty regions and pass without testing
    // anything.
    ASSERT_FALSE(expected.IsEmpty()) << c.name;
    EXPECT_EQ(ChangedRegion(before, g.Frame()), expected) << c.name;
  }
}

// A backend keeps what it shows by copying only the changed region of each new frame.
TEST(WindowScale, CopyingTheChangedRegionMakesTheFramesEqual) {
  const Framebuffer before = MarkedFrame();
  Framebuffer after = before;
  for (int x = 200; x < 260; ++x) after.pixels[150 * Framebuffer::kWidth + x] = 9;
  // This far corner stretches the region to (200, 150)-(639, 479), so the copy also takes in many
  // pixels that did not change.
  after.pixels[479 * Framebuffer::kWidth + 639] ^= 8;
  Framebuffer shown = before;
  CopyRegion(after, ChangedRegion(before, after), shown);
  EXPECT_TRUE(shown == after);

  // Nothing outside the region is copied, and a region reaching past the frame is clipped.
  Framebuffer cleared{};
  // Clipped to columns 630 to 639 and rows 470 to 479. The corner pixel there is 4 ^ 8 = 12, so a
  // copy that did nothing would be caught.
  CopyRegion(after, {630, 470, 700, 500}, cleared);
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      const bool inside = x >= 630 && y >= 470;
      ASSERT_EQ(cleared.At(x, y), inside ? after.At(x, y) : 0) << x << "," << y;
    }
  }
}

// What a partial repaint leaves must be what a whole painting of the new frame gives.
TEST(WindowScale, RepaintingTheChangedRegionEqualsPaintingTheWholeFrame) {
  const Framebuffer before = MarkedFrame();
  Framebuffer after = before;
  for (int y = 100; y < 140; ++y) {
    for (int x = 630; x < 640; ++x) after.pixels[y * Framebuffer::kWidth + x] = 12;
  }
  // Far from the block above, so the region becomes (2, 100)-(639, 300), mostly unchanged pixels.
  after.pixels[300 * Framebuffer::kWidth + 2] = 14;
  const Rect changed = ChangedRegion(before, after);
  // An exact fit, scale 2 with a border, and a clipped picture.
  for (const auto& [width, height] : {std::pair{640, 480}, {1400, 1100}, {600, 400}}) {
    const Placement p = FitPicture(width, height);
    std::vector<uint32_t> partial(static_cast<size_t>(width) * height);
    std::vector<uint32_t> whole(partial.size());
    // The old frame must be on the canvas first: the partial repaint is limited to the changed
    // region and relies on the rest being there.
    PaintScaled(before, kPalette, kBlack, p, partial.data(), width, width, height);
    PaintChangedPixels(before, after, kPalette, p, changed, partial.data(), width, width, height);
    PaintScaled(after, kPalette, kBlack, p, whole.data(), width, width, height);
    EXPECT_EQ(partial, whole) << width << "x" << height;
    const Rect covered = WindowRegion(changed, p, width, height);
    EXPECT_EQ(covered.left, std::max(0, p.x + changed.left * p.scale));
    // The last window column of the last changed pixel, clipped to the window. At 1400 x 1100 it
    // is 60 + 640 * 2 - 1 = 1339; at 600 x 400 it would be 619 and becomes 599.
    EXPECT_EQ(covered.right, std::min(width - 1, p.x + (changed.right + 1) * p.scale - 1));
  }
  // A change wholly outside the visible part of a clipped picture covers nothing.
  EXPECT_TRUE(WindowRegion({0, 0, 5, 5}, FitPicture(600, 400), 600, 400).IsEmpty());
}

}  // namespace
}  // namespace olt
