// The window shell over a native window of the test's own: what it paints and sends, how it
// waits, and how the run ends, whatever the window system.
#include "backends/window/window_shell.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/screen_texts.h"

namespace olt {
namespace {

// A window that is memory: its canvas is a vector, its flushes and waits are recorded, and the
// events it serves are what the test queued.
struct FakeWindowState {
  int width = 640;
  int height = 480;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(640 * 480, 0xDEAD);
  uint64_t generation = 1;
  bool blank = false;
  std::vector<Rect> flushes;
  std::vector<int> waits;  // the timeout of every event wait
  std::deque<std::function<void(WindowEvents&)>> events;
  std::vector<bool> fullscreenCalls;
  double now = 0;
  std::vector<std::string> clipboard;  // every text set, in order
  std::vector<bool> pasteRequests;     // primary or not, for each request
};

class FakeWindow : public NativeWindow {
 public:
  explicit FakeWindow(FakeWindowState& state) : s_(state) {}
  bool Open(const WindowOptions&) override { return true; }
  void Close() override {}
  WindowCanvas Pixels() override {
    WindowCanvas canvas;
    canvas.pixels = s_.pixels.data();
    canvas.pitch = canvas.width = s_.width;
    canvas.height = s_.height;
    for (uint32_t i = 0; i < 16; ++i) canvas.colours[i] = 0x100 + i;
    canvas.black = canvas.colours[0];
    canvas.generation = s_.generation;
    canvas.blank = s_.blank;
    return canvas;
  }
  void Flush(const Rect& area) override { s_.flushes.push_back(area); }
  void PumpEvents(int timeoutMs, WindowEvents& events) override {
    s_.waits.push_back(timeoutMs);
    // A timed wait with nothing to serve lets its time pass.
    if (s_.events.empty() && timeoutMs > 0) s_.now += timeoutMs;
    if (!s_.events.empty()) {
      auto event = std::move(s_.events.front());
      s_.events.pop_front();
      event(events);
    } else if (timeoutMs < 0) {
      // An endless wait with nothing ever to come would hang the test: say so instead.
      throw std::runtime_error("waited for an event that never comes");
    }
  }
  void SetFullscreen(bool fullscreen) override { s_.fullscreenCalls.push_back(fullscreen); }
  std::string Error() const override { return "fake error"; }
  uint64_t ClockCounter() override { return 0; }
  double NowMs() override { return s_.now; }
  void SetClipboard(const std::string& utf8) override { s_.clipboard.push_back(utf8); }
  void RequestPaste(bool primary) override { s_.pasteRequests.push_back(primary); }

 private:
  FakeWindowState& s_;
};

class WindowShellTest : public ::testing::Test {
 protected:
  WindowShellTest() : shell_(std::make_unique<FakeWindow>(state_), WindowOptions{}) {
    EXPECT_TRUE(shell_.OpenSurface());
  }
  // The canvas pixel at picture pixel (x, y), at scale 1 in a 640 x 480 window.
  uint32_t At(int x, int y) const { return state_.pixels[static_cast<size_t>(y) * 640 + x]; }
  void Draw(int x, int y, uint8_t colour) {
    frame_.Touch(x, y, x, y);
    frame_.pixels[static_cast<size_t>(y) * Framebuffer::kWidth + x] = colour;
    ++frame_.version;
  }
  static void Key(WindowEvents& e) { e.TypedKey(Key::Char('7')); }
  // The next input, which must be a key.
  olt::Key NextKey() {
    const Input input = shell_.WaitInput();
    EXPECT_EQ(input.kind, Input::Kind::kKey);
    return input.key;
  }

  FakeWindowState state_;
  WindowShell shell_;
  Framebuffer frame_;
};

TEST_F(WindowShellTest, PaintsTheWholeWindowFirstThenOnlyWhatChanged) {
  Draw(10, 20, 4);
  shell_.Present(frame_);
  ASSERT_EQ(state_.flushes.size(), 1u);
  EXPECT_EQ(state_.flushes[0], (Rect{0, 0, 639, 479}));
  EXPECT_EQ(At(10, 20), 0x104u);
  EXPECT_EQ(At(0, 0), 0x100u);

  Draw(300, 200, 15);
  shell_.Present(frame_);
  ASSERT_EQ(state_.flushes.size(), 2u);
  EXPECT_EQ(state_.flushes[1], (Rect{300, 200, 300, 200}));
  EXPECT_EQ(At(300, 200), 0x10Fu);

  // The same frame again sends nothing.
  shell_.Present(frame_);
  EXPECT_EQ(state_.flushes.size(), 2u);
}

TEST_F(WindowShellTest, ABlankWindowIsSentOnlyTheRowsThatAreNotBlack) {
  state_.pixels.assign(state_.pixels.size(), 0);  // fresh memory: all zero, which is black
  state_.blank = true;
  Draw(100, 200, 14);
  Draw(500, 210, 3);
  shell_.Present(frame_);
  ASSERT_EQ(state_.flushes.size(), 1u);
  EXPECT_EQ(state_.flushes[0], (Rect{0, 200, 639, 210}));
  EXPECT_EQ(At(100, 200), 0x10Eu);
  EXPECT_EQ(At(500, 210), 0x103u);
  EXPECT_EQ(At(0, 205), 0x100u);  // black within the band is painted
  EXPECT_EQ(At(0, 0), 0u);        // the rows outside it are left as they were
}

TEST_F(WindowShellTest, ANewSurfaceIsPaintedWholeBeforeTheNextKeyIsRead) {
  Draw(1, 1, 2);
  shell_.Present(frame_);
  state_.pixels.assign(state_.pixels.size(), 0xDEAD);  // the system lost the pixels
  ++state_.generation;
  state_.events.push_back([](WindowEvents& e) { e.SurfaceChanged(); });
  state_.events.push_back(Key);
  EXPECT_EQ(NextKey(), Key::Char('7'));
  EXPECT_EQ(At(1, 1), 0x102u);
  EXPECT_EQ(At(639, 479), 0x100u);
  EXPECT_EQ(state_.flushes.back(), (Rect{0, 0, 639, 479}));
}

TEST_F(WindowShellTest, AnExposedPartIsSentAgainWithoutPainting) {
  shell_.Present(frame_);
  state_.pixels[5] = 0xBEEF;  // what was painted stays as it is: nothing is painted again
  state_.events.push_back([](WindowEvents& e) { e.Exposed({2, 3, 40, 50}); });
  EXPECT_FALSE(shell_.InputWaiting());
  EXPECT_EQ(state_.flushes.back(), (Rect{2, 3, 40, 50}));
  EXPECT_EQ(state_.pixels[5], 0xBEEFu);
}

TEST_F(WindowShellTest, ThePictureIsCentredInALargerWindowAndShowsItsMiddleInASmallerOne) {
  state_.width = 700;
  state_.height = 500;
  state_.pixels.assign(700 * 500, 0xDEAD);
  Draw(0, 0, 9);
  shell_.Present(frame_);
  EXPECT_EQ(shell_.PicturePlacement().x, 30);
  EXPECT_EQ(shell_.PicturePlacement().y, 10);
  EXPECT_EQ(state_.pixels[10 * 700 + 30], 0x109u);
  EXPECT_EQ(state_.pixels[0], 0x100u);  // the border is black

  state_.width = 320;
  state_.height = 240;
  ++state_.generation;
  Draw(160, 120, 12);
  shell_.Present(frame_);
  EXPECT_EQ(shell_.PicturePlacement().x, -160);
  EXPECT_EQ(shell_.PicturePlacement().y, -120);
  EXPECT_EQ(state_.pixels[0], 0x10Cu);  // the picture's pixel (160, 120) at the window's corner
}

TEST_F(WindowShellTest, WaitingForAKeyOnAStillScreenNeverTicks) {
  state_.events.push_back(Key);
  shell_.SleepUntilInputWaiting(10);
  ASSERT_EQ(state_.waits.size(), 1u);
  EXPECT_EQ(state_.waits[0], -1) << "a still screen must wait in the event wait, not in steps";
  EXPECT_EQ(NextKey(), Key::Char('7'));
}

TEST_F(WindowShellTest, SleepWaitsOutItsTimeInTheEventWait) {
  shell_.Sleep(25);
  EXPECT_GE(state_.now, 25);
  ASSERT_FALSE(state_.waits.empty());
  EXPECT_EQ(state_.waits.front(), 25);
}

// Every look at the events is a system call (under Wine a call to its server): a sleep that
// waited out its time looks no more, one of no time looks once, and an event that cuts a wait
// short is served and the rest of the time waited.
TEST_F(WindowShellTest, SleepLooksAtTheEventsOnlyInItsWaits) {
  shell_.Sleep(10);
  EXPECT_EQ(state_.waits, (std::vector<int>{10}));

  state_.waits.clear();
  shell_.Sleep(0);
  EXPECT_EQ(state_.waits, (std::vector<int>{0}));

  state_.waits.clear();
  state_.events.push_back([this](WindowEvents& e) {
    state_.now += 4;
    e.TypedKey(Key::Char('7'));
  });
  shell_.Sleep(10);
  EXPECT_EQ(state_.waits, (std::vector<int>{10, 6}));
  EXPECT_TRUE(shell_.InputWaiting());
}

TEST_F(WindowShellTest, AltEnterTogglesFullScreenBothWays) {
  state_.events.push_back([](WindowEvents& e) { e.FullscreenToggle(); });
  state_.events.push_back([](WindowEvents& e) { e.FullscreenToggle(); });
  shell_.InputWaiting();
  EXPECT_TRUE(shell_.Fullscreen());
  shell_.InputWaiting();
  EXPECT_FALSE(shell_.Fullscreen());
  EXPECT_EQ(state_.fullscreenCalls, (std::vector<bool>{true, false}));
}

TEST_F(WindowShellTest, TheFirstReasonToEndEndsTheRunOnceTheEventsAreServed) {
  state_.events.push_back([](WindowEvents& e) {
    e.TypedKey(Key::Char('1'));
    e.End(ExitStatus::kDisplayLost);
    e.End(ExitStatus::kEnded);
  });
  try {
    NextKey();
    FAIL() << "the run did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, ExitStatus::kDisplayLost);
  }
  EXPECT_EQ(shell_.SurfaceError(), "fake error");
}

TEST_F(WindowShellTest, ACopyIsAskedOfTheProgramInItsPlaceAndItsAnswerPutOnTheClipboard) {
  state_.events.push_back([](WindowEvents& e) {
    e.TypedKey(Key::Char('1'));
    e.Copy();
  });
  EXPECT_EQ(NextKey(), Key::Char('1'));
  EXPECT_EQ(shell_.WaitInput().kind, Input::Kind::kCopy);
  EXPECT_TRUE(state_.clipboard.empty()) << "nothing is put there before the program answers";
  shell_.PutOnClipboard("1");
  EXPECT_EQ(state_.clipboard, (std::vector<std::string>{"1"}));
}

TEST_F(WindowShellTest, APasteComesBeforeTheKeysThatFollowIt) {
  shell_.ShowPrompt(Prompt::kNumber);
  state_.events.push_back([](WindowEvents& e) {
    e.PasteAsked(false);
    e.TypedKey(Key::Char(13));  // Enter, typed before the clipboard's owner answers
  });
  EXPECT_FALSE(shell_.InputWaiting()) << "Enter must wait for the paste before it";
  ASSERT_EQ(state_.pasteRequests, (std::vector<bool>{false}));
  state_.events.push_back([](WindowEvents& e) { e.Paste(" 0xdead_beef "); });
  const Input paste = shell_.WaitInput();
  EXPECT_EQ(paste.kind, Input::Kind::kPaste);
  EXPECT_EQ(paste.text, " 0xdead_beef ");
  EXPECT_EQ(NextKey(), Key::Char(13));
}

TEST_F(WindowShellTest, AnOwnerThatNeverAnswersHoldsTheKeysNoLongerThanTheWait) {
  shell_.ShowPrompt(Prompt::kNumber);
  state_.events.push_back([](WindowEvents& e) {
    e.PasteAsked(true);
    e.TypedKey(Key::Char('5'));
  });
  // The waits let the time pass; no answer comes.
  EXPECT_EQ(NextKey(), Key::Char('5'));
  EXPECT_EQ(state_.pasteRequests, (std::vector<bool>{true}));
  EXPECT_GE(state_.now, kPasteWaitMs);
  EXPECT_LE(state_.now, kPasteWaitMs + 1);
  // The answer that comes too late types nothing.
  state_.events.push_back([](WindowEvents& e) { e.Paste("77"); });
  EXPECT_FALSE(shell_.InputWaiting());
}

TEST_F(WindowShellTest, APasteAfterKeysThatMayOpenAPromptIsAskedFor) {
  shell_.ShowPrompt(Prompt::kNone);  // a menu, with Enter on its way to open a prompt
  state_.events.push_back([](WindowEvents& e) {
    e.TypedKey(Key::Char(13));
    e.PasteAsked(false);
    e.Paste("0x1f");
  });
  EXPECT_EQ(NextKey(), Key::Char(13));
  const Input paste = shell_.WaitInput();
  EXPECT_EQ(paste.kind, Input::Kind::kPaste);
  EXPECT_EQ(paste.text, "0x1f");
  EXPECT_FALSE(shell_.InputWaiting());
}

TEST_F(WindowShellTest, APasteOutsideANumberPromptAsksNothing) {
  for (const Prompt prompt : {Prompt::kNone, Prompt::kLine}) {
    shell_.ShowPrompt(prompt);
    state_.events.push_back([](WindowEvents& e) { e.PasteAsked(false); });
    EXPECT_FALSE(shell_.InputWaiting());
  }
  EXPECT_TRUE(state_.pasteRequests.empty());
}

TEST_F(WindowShellTest, APressIsMappedThroughTheCentringAndAimedAtTheScreenShown) {
  state_.width = 800;
  state_.height = 600;
  state_.pixels.assign(800 * 600, 0xDEAD);
  shell_.Present(frame_);
  ScreenTexts shown;
  shown.AddText(8, 8, 1, 15, "A");
  shell_.ShowTexts(shown);
  ASSERT_EQ(shell_.PicturePlacement().x, 80);
  ASSERT_EQ(shell_.PicturePlacement().y, 60);
  // On the border nothing; on the picture its pixel, first and last.
  state_.events.push_back([](WindowEvents& e) { e.Pointer(PointerAction::kPress, 79, 300); });
  state_.events.push_back([](WindowEvents& e) { e.Pointer(PointerAction::kPress, 80, 300); });
  state_.events.push_back([](WindowEvents& e) { e.Pointer(PointerAction::kWheelDown, 719, 539); });
  state_.events.push_back([](WindowEvents& e) { e.Pointer(PointerAction::kPress, 720, 300); });
  EXPECT_FALSE(shell_.InputWaiting());
  const Input press = shell_.WaitInput();
  EXPECT_EQ(press.kind, Input::Kind::kPointer);
  EXPECT_EQ(press.action, PointerAction::kPress);
  EXPECT_EQ(press.x, 0);
  EXPECT_EQ(press.y, 240);
  EXPECT_EQ(press.aimedAt, shown.Revision());
  const Input wheel = shell_.WaitInput();
  EXPECT_EQ(wheel.action, PointerAction::kWheelDown);
  EXPECT_EQ(wheel.x, 639);
  EXPECT_EQ(wheel.y, 479);
  EXPECT_FALSE(shell_.InputWaiting());
}

TEST_F(WindowShellTest, TheSecondPressWithinTheDoubleClickTimeIsMarked) {
  struct Press {
    double at;
    bool second;
  };
  // The fake window names no double-click time: 400 ms.
  const Press presses[] = {{0, false},   {399, true},   {500, false}, {900, false},
                           {1000, true}, {1100, false}, {1200, true}, {1300, false}};
  for (const Press& p : presses) {
    state_.now = p.at;
    state_.events.push_back([](WindowEvents& e) { e.Pointer(PointerAction::kPress, 5, 5); });
    const Input press = shell_.WaitInput();
    EXPECT_EQ(press.secondPress, p.second) << "the press at " << p.at;
  }
  // The wheel is no press.
  state_.events.push_back([](WindowEvents& e) { e.Pointer(PointerAction::kWheelUp, 5, 5); });
  EXPECT_FALSE(shell_.WaitInput().secondPress);
}

}  // namespace
}  // namespace olt
