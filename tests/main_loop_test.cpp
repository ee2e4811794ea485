#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/context.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

// Fake screens record their calls; each acts once per call from a small script of effects.
std::vector<std::string> calls;
int passes = 0;

void First(Context& ctx) {
  calls.push_back("First");
  ctx.request[Flag::kHelp] = true;  // a later row: served in this pass
}
void Later(Context& ctx) {
  calls.push_back("Later");
  if (passes++ == 0) {
    ctx.request[Flag::kMainMenu] = true;  // an earlier row: next pass
  } else {
    ctx.request[Flag::kQuit] = true;   // tested only between passes...
    ctx.request[Flag::kAbout] = true;  // ...so a later row still runs in this pass
  }
}
void Last(Context&) { calls.push_back("Last"); }
void Operations(Context& ctx) {
  calls.push_back("Operations");
  if (calls.size() > 3) ctx.request[Flag::kQuit] = true;
}

constexpr std::array kTable = {
    LoopRow{Flag::kMainMenu, First},
    LoopRow{Flag::kHelp, Later},
    LoopRow{Flag::kAbout, Last},
};

TEST(MainLoop, ServesLaterRowsInTheSamePassAndEarlierRowsInTheNext) {
  calls.clear();
  passes = 0;
  Rig rig("");
  rig.ctx->request[Flag::kMainMenu] = true;
  RunMainLoop(*rig.ctx, kTable);
  ASSERT_EQ(passes, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"First", "Later", "First", "Later", "Last"}));
  EXPECT_FALSE(rig.ctx->request[Flag::kMainMenu]);
  EXPECT_FALSE(rig.ctx->request[Flag::kAbout]) << "a flag is cleared before its screen runs";
}

TEST(MainLoop, QuitBeforeTheFirstPassRunsNothing) {
  calls.clear();
  Rig rig("");
  rig.ctx->request[Flag::kMainMenu] = true;
  rig.ctx->request[Flag::kQuit] = true;
  RunMainLoop(*rig.ctx, kTable);
  EXPECT_TRUE(calls.empty());
}

TEST(MainLoop, OperationRowRunsWhileAnyOperationFlagIsSetAndKeepsIt) {
  constexpr std::array table = {LoopRow{Flag::kOpAdd, Operations, true}};
  for (const Flag op : kOperationFlags) {
    calls.clear();
    Rig rig("");
    rig.ctx->request[op] = true;
    RunMainLoop(*rig.ctx, table);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(rig.ctx->request[op]);
  }
}

TEST(MainLoop, TableHasEveryScreenOnceInPollingOrder) {
  const auto table = MainLoopTable();
  ASSERT_EQ(table.size(), 26u);
  // Rows follow the flags' order, the operation row standing for the four operation flags.
  Flag previous = Flag::kQuit;
  for (const LoopRow& row : table) {
    EXPECT_LT(static_cast<int>(previous), static_cast<int>(row.flag));
    previous = row.operationRow ? Flag::kOpDivide : row.flag;
    EXPECT_EQ(row.operationRow, row.flag == Flag::kOpAdd);
  }
}

}  // namespace
}  // namespace olt::testing
