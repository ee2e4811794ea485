/*
 * Checks that Esc on the title ends a whole run with status 0.
 */
#include <gtest/gtest.h>

#include "support/run_script.h"

namespace olt::testing {
namespace {

TEST(Smoke, EscOnTitleQuits) {
  const ScriptRun run = RunScript("{Esc}");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace olt::testing
