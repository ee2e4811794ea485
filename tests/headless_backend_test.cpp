/*
 * Runs HeadlessBackend on short scripts of keys, pastes and waits and checks, on the backend's own
 * clock, when each input is ready. Sleep moves that clock, and so do the calls that block, so the
 * expected times are exact. A script that has run out ends the run by throwing ProgramExit.
 */
#include "backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"

namespace olt {
namespace {

Key KeyOf(const Input& input) {
  // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT.
  EXPECT_EQ(input.kind, Input::Kind::kKey);
  return input.key;
}

TEST(HeadlessBackend, EndsTheRunWhenTheScriptRunsOut) {
  HeadlessBackend backend({Key::Char('x'), ScriptWait{30}}, 1);
  EXPECT_EQ(KeyOf(backend.WaitInput()), Key::Char('x'));
  EXPECT_FALSE(backend.InputWaiting()) << "the trailing wait has not passed";
  backend.Sleep(30);
  EXPECT_THROW(backend.InputWaiting(), ProgramExit);
  EXPECT_THROW(backend.WaitInput(), ProgramExit);
}

TEST(HeadlessBackend, ARunThatWaitsForAnInputPastTheScriptEndsWhenItsLastWaitIsOver) {
  HeadlessBackend backend({Key::Char('x'), ScriptWait{30}}, 1);
  backend.WaitInput();
  EXPECT_THROW(backend.WaitInput(), ProgramExit);
  EXPECT_EQ(backend.Now(), 30u);
  HeadlessBackend sleeping({Key::Char('x'), ScriptWait{30}}, 1);
  sleeping.WaitInput();
  // Steps of 8 go 24, 32: the first one at or past the end of the wait at 30.
  EXPECT_THROW(sleeping.SleepUntilInputWaiting(8), ProgramExit);
  EXPECT_EQ(sleeping.Now(), 32u) << "the clock stops at a whole step";
}

TEST(HeadlessBackend, AWaitCountsFromTheKeyBeforeIt) {
  HeadlessBackend backend({Key::Char('a'), ScriptWait{100}, Key::Char('b')}, 1);
  backend.Sleep(500);
  EXPECT_EQ(KeyOf(backend.WaitInput()), Key::Char('a'));  // taken at 500
  backend.Sleep(60);
  EXPECT_FALSE(backend.InputWaiting());
  // Due at 500 + 100 = 600; the clock stands at 560, so this call blocks for the last 40.
  EXPECT_EQ(KeyOf(backend.WaitInput()), Key::Char('b'));
  EXPECT_EQ(backend.Now(), 600u);
}

TEST(HeadlessBackend, APasteComesAsItsTextAtItsTime) {
  HeadlessBackend backend({ScriptWait{40}, ScriptPaste{"0x1f"}, ScriptWait{10}, Key::Char('a')}, 1);
  // 40 / 16 is 2.5, rounded up to 3 steps.
  EXPECT_EQ(backend.StepsBeforeInput(16), 3u);
  EXPECT_FALSE(backend.InputWaiting());
  backend.Sleep(40);
  ASSERT_TRUE(backend.InputWaiting());
  const Input paste = backend.WaitInput();
  EXPECT_EQ(paste.kind, Input::Kind::kPaste);
  EXPECT_EQ(paste.text, "0x1f");
  EXPECT_FALSE(backend.InputWaiting()) << "the wait after the paste counts from it";
  EXPECT_EQ(KeyOf(backend.WaitInput()), Key::Char('a'));
  EXPECT_EQ(backend.Now(), 50u);
}

}  // namespace
}  // namespace olt
