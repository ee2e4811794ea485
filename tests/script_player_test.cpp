// The script player that the headless run and the page's address share: when each input comes
// on its virtual clock, and how the waits before it are counted.
#include "platform/script/script_player.h"

#include <gtest/gtest.h>

#include <optional>

namespace olt {
namespace {

// Takes all inputs but the last, sleeps for sleptBefore, then reads the clock after the last Take.
// A wait runs from the input before it, not from the moment the program asks: with 'a', a wait of
// 100 and 'b', sleeping 250 has already passed the due time, so 'b' comes at 250 and not at 350.
TEST(ScriptPlayer, AnInputComesAsLongAfterTheOneBeforeAsTheWaitsBetweenThemSay) {
  struct Case {
    const char* name;
    std::vector<ScriptStep> steps;
    uint64_t sleptBefore;  // what the program lets pass before it asks for the last input
    uint64_t lastTakenAt;
  };
  const Case cases[] = {
      {"no waits", {Key::Char('a'), Key::Char('b')}, 0, 0},
      {"a wait", {Key::Char('a'), ScriptWait{100}, Key::Char('b')}, 0, 100},
      {"waits add up", {ScriptWait{30}, ScriptWait{40}, Key::Char('a')}, 0, 70},
      {"a wait already slept through", {Key::Char('a'), ScriptWait{100}, Key::Char('b')}, 250, 250},
      {"a paste takes its time like a key",
       {ScriptWait{10}, ScriptPaste{"1"}, ScriptWait{5}, Key::Char('a')},
       0,
       15},
  };
  for (const Case& c : cases) {
    // A paste is an input but a wait is not, so only the steps Take hands out are counted: the
    // paste case has four steps and two inputs.
    size_t inputs = 0;
    for (const ScriptStep& step : c.steps)
      inputs += std::holds_alternative<ScriptWait>(step) ? 0 : 1;
    ScriptPlayer player(c.steps);
    // The count is unsigned, so the bound adds to the left side; inputs - 1 would wrap round for a
    // case made of waits alone.
    for (size_t taken = 0; taken + 1 < inputs; ++taken) player.Take();
    player.Sleep(static_cast<int>(c.sleptBefore));
    ASSERT_TRUE(player.InputAhead()) << c.name;
    player.Take();
    EXPECT_FALSE(player.InputAhead()) << c.name;
    EXPECT_EQ(player.Now(), c.lastTakenAt) << c.name;
    EXPECT_TRUE(player.Over()) << c.name;
  }
}

// KeyDue answers for keys alone: a paste at the head of the script gives nothing, though no wait
// stands before it.
TEST(ScriptPlayer, TellsTheNextKeyOnlyWhenItIsDueWithoutTakingIt) {
  struct Case {
    const char* name;
    std::vector<ScriptStep> steps;
    int slept;  // what the program lets pass before it asks
    std::optional<Key> due;
  };
  const Case cases[] = {
      {"a key", {Key::Char('a'), Key::Char('b')}, 0, Key::Char('a')},
      {"a key behind a wait", {ScriptWait{10}, Key::Char('a')}, 0, std::nullopt},
      {"a key whose wait is over", {ScriptWait{10}, Key::Char('a')}, 10, Key::Char('a')},
      {"a paste", {ScriptPaste{"1"}, Key::Char('a')}, 0, std::nullopt},
      {"nothing left", {ScriptWait{5}}, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    ScriptPlayer player(c.steps);
    player.Sleep(c.slept);
    EXPECT_EQ(player.KeyDue(), c.due) << c.name;
    EXPECT_EQ(player.Now(), static_cast<uint64_t>(c.slept)) << c.name << ": the clock stays";
    // Asked again, it tells the same: nothing was taken.
    EXPECT_EQ(player.KeyDue(), c.due) << c.name;
    // In the cases without a due key, the next input is a paste, a key still waiting or none at
    // all, so there is no key to compare.
    if (c.due) {
      EXPECT_EQ(player.Take().key, *c.due) << c.name;
    }
  }
}

// The steps are the wait divided by the step, rounded up: 101 in steps of 10 takes 11 and leaves
// the clock at 110, while a wait of 0 takes none and leaves it at 0.
TEST(ScriptPlayer, SleepingUntilAnInputStopsAtTheFirstWholeStepAtOrPastIt) {
  struct Case {
    int wait;
    int step;
    uint64_t steps;  // StepsBeforeDue
    uint64_t now;    // after SleepUntilDue
  };
  for (const Case& c :
       {Case{100, 10, 10, 100}, Case{101, 10, 11, 110}, Case{5, 16, 1, 16}, Case{0, 16, 0, 0}}) {
    ScriptPlayer player({ScriptWait{c.wait}, Key::Char('a')});
    EXPECT_EQ(player.StepsBeforeDue(c.step), c.steps) << c.wait << " in steps of " << c.step;
    EXPECT_EQ(player.InputDue(), c.wait == 0);
    player.SleepUntilDue(c.step);
    EXPECT_EQ(player.Now(), c.now) << c.wait << " in steps of " << c.step;
    EXPECT_TRUE(player.InputDue());
    EXPECT_EQ(player.Take().key, Key::Char('a'));
    EXPECT_EQ(player.Now(), c.now) << "a key due already comes at once";
  }
}

// A trailing wait is where InputAhead and Over differ: after the key is taken no input is left,
// yet the script runs on until the full 50 has been slept, here as 49 and then 1.
TEST(ScriptPlayer, AScriptIsOverOnlyOnceItsLastWaitHasPassed) {
  ScriptPlayer player({Key::Char('a'), ScriptWait{50}});
  EXPECT_FALSE(player.Over());
  player.Take();
  EXPECT_FALSE(player.InputAhead());
  EXPECT_FALSE(player.Over());
  player.Sleep(49);
  EXPECT_FALSE(player.Over());
  player.Sleep(1);
  EXPECT_TRUE(player.Over());
  ScriptPlayer empty({});
  EXPECT_TRUE(empty.Over());
}

TEST(ScriptPlayer, APasteComesAsItsText) {
  ScriptPlayer player({ScriptPaste{"0x1f"}, Key::Char('a')});
  const Input paste = player.Take();
  EXPECT_EQ(paste.kind, Input::Kind::kPaste);
  EXPECT_EQ(paste.text, "0x1f");
  EXPECT_EQ(player.Take().kind, Input::Kind::kKey);
}

TEST(ScriptRecorder, AScriptWrittenAStepAtATimeIsTheScriptWrittenWhole) {
  const std::vector<ScriptStep> steps = {Key::Char('1'), ScriptPaste{"x}y"}, Key::Char('}'),
                                         ScriptWait{20}, Key::Extended(80),  Key::Char('{')};
  // The bound includes steps.size(), where the recorder adds nothing and the text must already be
  // whole. The braces among the keys and inside the paste are the characters that script notation
  // itself uses, so they test the joins hardest.
  for (size_t split = 0; split <= steps.size(); ++split) {
    // The first steps as a page's address, the rest taken after them.
    const std::span<const ScriptStep> first(steps.data(), split);
    std::string text = KeyScriptText(first);
    // The recorder is told the last step already written, because the text it appends has to join
    // onto that step; at split 0 there is none.
    ScriptRecorder recorder(split == 0 ? std::nullopt : std::optional(steps[split - 1]));
    for (size_t i = split; i < steps.size(); ++i) text += recorder.Add(steps[i]);
    EXPECT_EQ(text, KeyScriptText(steps)) << split;
    EXPECT_EQ(ParseKeyScript(text).steps, steps) << split;
  }
}

}  // namespace
}  // namespace olt
