#include "backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"

namespace olt {
namespace {

TEST(HeadlessBackend, EndsTheRunWhenTheScriptRunsOut) {
  HeadlessBackend backend({Key::Char('x'), ScriptWait{30}}, 1);
  EXPECT_EQ(backend.WaitKey(), Key::Char('x'));
  EXPECT_FALSE(backend.KeyWaiting()) << "the trailing wait has not passed";
  backend.Sleep(30);
  EXPECT_THROW(backend.KeyWaiting(), ProgramExit);
  EXPECT_THROW(backend.WaitKey(), ProgramExit);
}

TEST(HeadlessBackend, AWaitCountsFromTheKeyBeforeIt) {
  HeadlessBackend backend({Key::Char('a'), ScriptWait{100}, Key::Char('b')}, 1);
  backend.Sleep(500);
  EXPECT_EQ(backend.WaitKey(), Key::Char('a'));  // taken at 500
  backend.Sleep(60);
  EXPECT_FALSE(backend.KeyWaiting());
  EXPECT_EQ(backend.WaitKey(), Key::Char('b'));
  EXPECT_EQ(backend.Now(), 600u);
}

}  // namespace
}  // namespace olt
