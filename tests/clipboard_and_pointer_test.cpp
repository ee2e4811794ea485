// What a window does with copy, paste and the pointer, from the texts and line the console
// hands it: a click at window pixels goes through the scale and the centring to the picture.
// The texts are the run's own, which the window reads as they stand: each run is kept alive
// while its texts are read.
#include "backends/window/clipboard_and_pointer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/script/key_script.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

ClipboardAndPointer ToldBy(const ScriptRun& run) {
  ClipboardAndPointer told;
  told.ShowTexts(run.ctx->graphics.Texts());
  told.LineEditing(run.backend->Line());
  return told;
}

std::string ScriptOf(const std::vector<Key>& keys) {
  const std::vector<ScriptStep> steps(keys.begin(), keys.end());
  return KeyScriptText(steps);
}

// Main-menu items and flags at picture pixels inside them, and the keys that choose them.
struct Target {
  const char* before;
  int x, y;
  const char* keys;
};
constexpr Target kTargets[] = {
    {"{Enter}", 240, 153, "{Enter}"},
    {"{Enter}", 240, 173, "{Down}{Enter}"},
    {"{Enter}", 210, 193, "{Down}{Down}{Enter}"},
    {"{Enter}", 215, 213, "{Down}{Down}{Down}{Enter}"},
    {"{Enter}", 210, 233, "{Down}{Down}{Down}{Down}{Enter}"},
    {"{Space}", 95, 100, "{Left}{Enter}"},
    {"{Space}", 295, 60, "{Enter}"},
    {"{Space}", 569, 149, "{Right}{Enter}"},
};

TEST(ClipboardAndPointer, AClickGoesThroughThePlacementToTheItem) {
  const Placement placements[] = {{1, 0, 0}, {2, 0, 0}, {1, 80, 60}, {2, 100, 60}, {3, -20, -10}};
  for (const Target& target : kTargets) {
    const ScriptRun before = RunScript(target.before);
    const ClipboardAndPointer told = ToldBy(before);
    for (const Placement& at : placements) {
      // The last window pixel of the picture pixel, so that rounding the wrong way shows.
      const int x = at.x + target.x * at.scale + at.scale - 1;
      const int y = at.y + target.y * at.scale + at.scale - 1;
      const std::string keys = ScriptOf(told.PointerKeys(PointerAction::kPress, x, y, at, false));
      EXPECT_EQ(keys, target.keys) << target.before << " at " << target.x << ", " << target.y
                                   << ", scale " << at.scale << " from " << at.x << ", " << at.y;
      const ScriptRun clicked = RunScript(std::string(target.before) + keys);
      const ScriptRun typed = RunScript(std::string(target.before) + target.keys);
      EXPECT_EQ(DescribeDifference(clicked.Frame(), typed.Frame()), "") << target.keys;
    }
  }
}

TEST(ClipboardAndPointer, NoKeysOffThePictureOrWhileKeysAreWaiting) {
  const ScriptRun menuRun = RunScript("{Enter}");
  const ClipboardAndPointer menu = ToldBy(menuRun);
  const Placement centred{2, 100, 60};
  const int onFirstItem[] = {100 + 2 * 240, 60 + 2 * 153};
  EXPECT_FALSE(
      menu.PointerKeys(PointerAction::kPress, onFirstItem[0], onFirstItem[1], centred, false)
          .empty());
  EXPECT_TRUE(menu.PointerKeys(PointerAction::kPress, onFirstItem[0], onFirstItem[1], centred, true)
                  .empty());
  // On the black around the picture, even beside a place that would hit an item unscaled.
  EXPECT_TRUE(menu.PointerKeys(PointerAction::kPress, 99, 60 + 2 * 153, centred, false).empty());
  EXPECT_TRUE(menu.PointerKeys(PointerAction::kWheelDown, 50, 50, centred, false).empty());
  EXPECT_EQ(ScriptOf(menu.PointerKeys(PointerAction::kWheelDown, 101, 61, centred, false)),
            "{Down}");
}

TEST(ClipboardAndPointer, CopiesAndPastesWhatTheConsoleTold) {
  const ScriptRun resultRun = RunScript("{Enter}{Enter}{Enter}{Enter}17{Enter}");
  const ClipboardAndPointer result = ToldBy(resultRun);
  EXPECT_EQ(result.CopyText(), "1111");
  EXPECT_TRUE(result.PasteKeys("5").empty());
  const ScriptRun promptRun = RunScript("{Enter}{Enter}{Enter}{Down}{Enter}1");
  const ClipboardAndPointer prompt = ToldBy(promptRun);
  EXPECT_EQ(prompt.CopyText(), "1");
  EXPECT_EQ(ScriptOf(prompt.PasteKeys(" 0xdead_beef ")), "DEADBEEF");
}

}  // namespace
}  // namespace olt::testing
