#include <gtest/gtest.h>

#include <string>

#include "app/run.h"
#include "core/context.h"
#include "platform/script/key_script.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

struct Tip {
  int x, y, head1x, head1y, head2x, head2y;
};
constexpr Tip kLeft = {195, 250, 195, 270, 215, 250};
constexpr Tip kMiddle = {295, 230, 280, 250, 310, 250};
constexpr Tip kRight = {395, 250, 375, 250, 395, 270};

// The language choice as it waits for a key, built from its drawing steps.
Framebuffer LanguageChoice(const Tip& pointer) {
  Graphics g = FreshGraphics();
  g.SetFillPattern(kDitherPattern, 9);
  g.Bar(220, 50, 370, 150);
  g.SetColor(12);
  g.Line(220, 50, 370, 150);
  g.Line(220, 150, 370, 50);
  g.Line(295, 50, 295, 150);
  g.Line(220, 100, 370, 100);
  g.Bar(20, 83, 170, 116);
  g.SetFillPattern(kDitherPattern, 15);
  g.Bar(20, 50, 170, 83);
  g.SetFillPattern(kDitherPattern, 12);
  g.Bar(20, 116, 170, 150);
  g.Bar(420, 116, 570, 150);
  g.SetFillPattern(kDitherPattern, 2);
  g.Bar(420, 83, 570, 116);
  g.SetFillPattern(kDitherPattern, 14);
  g.Bar(420, 50, 570, 83);
  g.SetColor(3);
  g.Line(pointer.x, pointer.y, pointer.head1x, pointer.head1y);
  g.Line(pointer.x, pointer.y, pointer.head2x, pointer.head2y);
  g.Line(pointer.x, pointer.y, 295, 350);
  return g.Frame();
}

TEST(TitleScreen, LanguageChoiceShowsTheFlagsAndThePointer) {
  struct Case {
    const char* keys;
    const Tip* pointer;
  };
  for (const Case c : {Case{"x", &kMiddle}, Case{"{Left}", &kLeft}, Case{"{Right}", &kRight},
                       Case{"{Left}{Left}", &kRight}, Case{"{Right}{Right}", &kLeft},
                       Case{"{Right}{Left}", &kMiddle}, Case{"{Up}{Down}a{F1}", &kMiddle}}) {
    const ScriptRun run = RunScript(c.keys);
    EXPECT_EQ(run.status, ExitStatus::kScriptRanOut);
    EXPECT_EQ(DescribeDifference(run.Frame(), LanguageChoice(*c.pointer)), "") << c.keys;
    EXPECT_EQ(run.ctx->language, 0);
  }
}

TEST(TitleScreen, EnterChoosesTheLanguageUnderThePointer) {
  struct Case {
    const char* keys;
    int16_t language;
  };
  for (const Case c : {Case{"{Enter}", 2}, Case{"{Left}{Enter}", 1}, Case{"{Right}{Enter}", 3},
                       Case{"{Left}{Left}{Enter}", 3}, Case{"{Right}{Right}{Enter}", 1},
                       Case{"{Wait:300}{Right}{Up}q{Enter}", 3}}) {
    const ScriptRun run = RunScript(c.keys);
    EXPECT_EQ(run.ctx->language, c.language) << c.keys;
    EXPECT_FALSE(run.ctx->request[Flag::kQuit]);
    EXPECT_EQ(run.ctx->graphics.GetColor(), 15);
    EXPECT_EQ(run.ctx->graphics.TextSize(), 1);
  }
}

TEST(TitleScreen, EscEndsTheProgramWithStatusZero) {
  for (const char* keys : {"{Esc}", "{Wait:500}{Left}{Esc}"}) {
    const ScriptRun run = RunScript(keys);
    EXPECT_EQ(run.status, ExitStatus::kEnded) << keys;
    EXPECT_EQ(run.ctx->language, 0);
    EXPECT_TRUE(run.ctx->request[Flag::kQuit]);
  }
}

// The opening picture without its random pixels.
Framebuffer OpeningTexts() {
  Graphics g = FreshGraphics();
  g.OutTextXY(170, 430, "WRITTEN BY VYTAS KORDELIONIS, 1999");
  g.SetColor(14);
  g.SetTextStyle(0, 0, 6);
  g.OutTextXY(270, 188, "OLT");
  return g.Frame();
}

bool InPixelField(int x, int y) {
  return (x >= 181 && x <= 209 && y >= 101 && y <= 229) ||
         (x >= 208 && x <= 229 && y >= 146 && y <= 174) ||
         (x >= 229 && x <= 257 && y >= 101 && y <= 229);
}

TEST(TitleScreen, OpeningPictureGrowsAFieldOfYellowPixels) {
  const Framebuffer texts = OpeningTexts();
  int previousCount = 0;
  for (const int wait : {100, 1000, 5000}) {
    const ScriptRun run = RunScript("{Wait:" + std::to_string(wait) + "}");
    EXPECT_EQ(run.status, ExitStatus::kScriptRanOut);
    int added = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (run.Frame().At(x, y) == texts.At(x, y)) continue;
        ASSERT_EQ(run.Frame().At(x, y), 14);
        ASSERT_TRUE(InPixelField(x, y)) << x << "," << y;
        ++added;
      }
    }
    EXPECT_GT(added, previousCount) << "the field grows denser with time";
    previousCount = added;
  }
}

TEST(TitleScreen, OpeningPictureIsTheSameForOneSeed) {
  const ScriptRun a = RunScript("{Wait:2000}", 5);
  const ScriptRun b = RunScript("{Wait:2000}", 5);
  const ScriptRun c = RunScript("{Wait:2000}", 6);
  EXPECT_EQ(a.Frame(), b.Frame());
  EXPECT_NE(a.Frame(), c.Frame());
}

// A run that ends on the opening picture, either as the program runs or taking every 10 ms
// step of the wait as drawing steps (presented frames are not kept: there are millions).
struct OpeningRun {
  Framebuffer frame;
  uint64_t now = 0;
  int presents = 0;
  ExitStatus status = ExitStatus::kEnded;
  uint8_t language = 0;
};

OpeningRun RunOpening(const std::string& script, bool everyStep, uint32_t seed = 1) {
  HeadlessBackend backend(ParseKeyScript(script).steps, seed);
  Context ctx(backend);
  if (everyStep) ctx.console.TakeEveryStep();
  OpeningRun run;
  run.status = RunProgram(ctx);
  run.frame = ctx.graphics.Frame();
  run.now = backend.Now();
  run.presents = backend.PresentCount();
  run.language = static_cast<uint8_t>(ctx.language);
  return run;
}

// However long the wait, the picture and the clock end where a step-by-step run leaves them,
// whether the run ends on the picture or a key follows the wait (the clock then decides when
// later waits end).
void ExpectSameAsEveryStep(const std::string& script, uint32_t seed) {
  const OpeningRun fast = RunOpening(script, false, seed);
  const OpeningRun stepped = RunOpening(script, true, seed);
  EXPECT_EQ(fast.status, stepped.status) << script;
  EXPECT_EQ(DescribeDifference(fast.frame, stepped.frame), "") << script << " seed " << seed;
  EXPECT_EQ(fast.now, stepped.now) << script;
  EXPECT_EQ(fast.language, stepped.language) << script;
}

TEST(TitleScreen, ALongWaitEndsAsEveryStepWouldEndIt) {
  struct Case {
    const char* script;
    uint32_t seed;
  };
  // 1 s and 10 s leave the fields incomplete; 2,000 s fills them, so the rest is skipped.
  for (const Case c : {Case{"{Wait:1000}", 1}, Case{"{Wait:10000}", 1}, Case{"{Wait:10005}", 3},
                       Case{"{Wait:2000000}", 1}, Case{"{Wait:2000003}", 9},
                       Case{"{Wait:1999999}{Right}{Wait:5}{Enter}", 4},
                       Case{"{Wait:2000000}{Wait:7}x{Wait:30}", 1}}) {
    ExpectSameAsEveryStep(c.script, c.seed);
  }
}

TEST(TitleScreen, AWaitOnceThePictureIsCompleteCostsNoSteps) {
  // Drawing steps present a frame each; a complete picture takes no more of them.
  const OpeningRun complete = RunOpening("{Wait:2000000}", false);
  const OpeningRun longest = RunOpening("{Wait:2147483647}{Wait:2147483647}", false);
  EXPECT_EQ(longest.presents, complete.presents);
  EXPECT_EQ(longest.now, 4294967300u) << "the first 10 ms step at or past the wait's end";
}

// Half a minute of CPU step by step: labelled slow, out of `make check`.
TEST(TitleScreenSlow, AWaitOfABillionMillisecondsEndsAsEveryStepWouldEndIt) {
  ExpectSameAsEveryStep("{Wait:1000000000}", 1);
}

}  // namespace
}  // namespace olt::testing
