// The console as the one reader of input: pastes, pointer actions and copy requests, as a
// backend delivers them, against the screen and the line as they stand when they are taken.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/backend.h"
#include "platform/draw/screen_texts.h"
#include "platform/program_exit.h"
#include "platform/script/key_script.h"
#include "platform/script/script_player.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

// Where a pointer action was aimed: at the screen shown when it is taken, or at the screen
// shown when the input before it was taken (it came while that input was still on its way).
enum class Aim { kShown, kBefore, kNothing };

struct Step {
  Input input;
  Aim aim = Aim::kShown;
};

// Hands out its steps in order, none waiting for time, and ends the run when they are used up.
// It keeps what the console tells it.
class StepsBackend : public Backend {
 public:
  explicit StepsBackend(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {}

  bool OpenSurface() override { return true; }
  void Present(const Framebuffer&) override {}
  void ShowTexts(const ScreenTexts& texts) override { shown_ = texts.Revision(); }
  Input WaitInput() override {
    if (steps_.empty()) throw ProgramExit{ExitStatus::kScriptRanOut};
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.aim == Aim::kShown) step.input.aimedAt = shown_;
    if (step.aim == Aim::kBefore) step.input.aimedAt = shownBefore_;
    shownBefore_ = shown_;
    // Written down as the page writes its link.
    if (step.input.kind == Input::Kind::kKey) link += recorder_.Add(step.input.key);
    if (step.input.kind == Input::Kind::kPaste) link += recorder_.Add(ScriptPaste{step.input.text});
    return step.input;
  }
  bool InputWaiting() override {
    if (steps_.empty()) throw ProgramExit{ExitStatus::kScriptRanOut};
    return true;
  }
  void Sleep(int) override {}
  uint32_t RandomSeed() override { return 1; }
  void PutOnClipboard(const std::string& utf8) override { clipboard.push_back(utf8); }
  void ShowPrompt(Prompt prompt) override { prompts.push_back(prompt); }
  void PointerGave(const std::vector<Key>& keys) override {
    gave.insert(gave.end(), keys.begin(), keys.end());
    for (const Key& key : keys) link += recorder_.Add(key);
  }

  std::vector<std::string> clipboard;
  std::vector<Prompt> prompts;
  std::vector<Key> gave;
  std::string link;

 private:
  ScriptRecorder recorder_;
  std::deque<Step> steps_;
  uint64_t shown_ = 0;
  uint64_t shownBefore_ = 0;
};

std::vector<Step> Keys(std::string_view script) {
  std::vector<Step> steps;
  for (const ScriptStep& step : ParseKeyScript(script).steps) {
    if (const auto* key = std::get_if<Key>(&step)) steps.push_back({Input::OfKey(*key)});
  }
  return steps;
}

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

Step Press(int x, int y, Aim aim = Aim::kShown, bool second = false) {
  Step step{Input::Pointer(PointerAction::kPress, x, y), aim};
  step.input.secondPress = second;
  return step;
}

struct StepsRun {
  std::unique_ptr<StepsBackend> backend;
  std::unique_ptr<Context> ctx;
  ExitStatus status = ExitStatus::kEnded;
  const Framebuffer& Frame() const { return ctx->graphics.Frame(); }
};

StepsRun RunSteps(std::vector<Step> steps) {
  StepsRun run;
  run.backend = std::make_unique<StepsBackend>(std::move(steps));
  run.ctx = std::make_unique<Context>(*run.backend);
  run.status = RunProgram(*run.ctx);
  return run;
}

// The run on the steps must end as the key script does: same status, same picture.
void ExpectSameAs(const StepsRun& run, std::string_view script, const std::string& what) {
  const ScriptRun typed = RunScript(script);
  EXPECT_EQ(run.status, typed.status) << what;
  EXPECT_EQ(DescribeDifference(run.Frame(), typed.Frame()), "") << what;
}

constexpr std::string_view kMainMenu = "{Space}{Enter}";
constexpr std::string_view kHexPrompt = "{Space}{Enter}{Enter}{Enter}{Down}{Enter}";
constexpr std::string_view kResult = "{Space}{Enter}{Enter}{Enter}{Enter}17{Enter}";
// A point on the main menu's TRANSLATION, and on its CALCULATION.
constexpr int kItemX = 240, kTranslationY = 153, kCalculationY = 173;

TEST(ConsoleInput, ACopyIsAnsweredWithWhatTheScreenOrTheLineHolds) {
  struct Case {
    std::string before;
    const char* copied;
  };
  for (const Case& c :
       {Case{std::string(kResult), "1111"}, Case{std::string(kHexPrompt) + "1f", "1f"}}) {
    const StepsRun run = RunSteps(Then(Keys(c.before), {{Input::Copy()}}));
    EXPECT_EQ(run.backend->clipboard, (std::vector<std::string>{c.copied})) << c.before;
    // A copy types nothing.
    ExpectSameAs(run, c.before, c.before);
  }
}

TEST(ConsoleInput, APasteTypesIntoTheLineAsItStandsWhenItIsTaken) {
  // Enter opens the prompt before the paste is taken, however close behind it the paste came.
  const StepsRun run = RunSteps(Then(Keys(kHexPrompt.substr(0, kHexPrompt.size() - 7)),
                                     Then(Keys("{Enter}"), {{Input::Paste(" 0xdead_beef ")}})));
  ExpectSameAs(run, std::string(kHexPrompt) + "DEADBEEF", "a paste at the prompt");
  EXPECT_EQ(run.ctx->console.Line().typed, "DEADBEEF");
  EXPECT_EQ(run.backend->prompts, (std::vector<Prompt>{Prompt::kNumber}));
  // Outside a prompt it types nothing.
  const StepsRun menu = RunSteps(Then(Keys(kMainMenu), {{Input::Paste("1")}}));
  ExpectSameAs(menu, kMainMenu, "a paste on the main menu");
}

TEST(ConsoleInput, APressActsOnTheScreenItWasAimedAtAndOnNoOther) {
  // Aimed at the menu shown: it chooses the item, and the page is told the keys it gave.
  const StepsRun aimed = RunSteps(Then(Keys(kMainMenu), {Press(kItemX, kCalculationY)}));
  ExpectSameAs(aimed, std::string(kMainMenu) + "{Down}{Enter}", "a press on CALCULATION");
  EXPECT_EQ(aimed.backend->gave,
            (std::vector<Key>{Key::Extended(scancode::kDown), Key::Char(keycode::kEnter)}));
  // Aimed at the language choice while the Enter that leaves it was on its way: by the time
  // it is taken the main menu shows, where it would hit CALCULATION.
  const StepsRun late =
      RunSteps(Then(Keys(kMainMenu), {Press(kItemX, kCalculationY, Aim::kBefore)}));
  ExpectSameAs(late, kMainMenu, "a press aimed at the screen before");
  EXPECT_TRUE(late.backend->gave.empty());
  // A script's press, aimed at nothing in particular, acts on what shows.
  const StepsRun scripted =
      RunSteps(Then(Keys(kMainMenu), {Press(kItemX, kTranslationY, Aim::kNothing)}));
  ExpectSameAs(scripted, std::string(kMainMenu) + "{Enter}", "a script's press");
}

TEST(ConsoleInput, TheSecondPressOfADoubleClickOnAMenuIsNothing) {
  struct Case {
    std::string_view before;
    const char* item;
    const char* once;  // what the first press alone does
  };
  const Case cases[] = {
      {kMainMenu, "TRANSLATION", "{Enter}"},  // into the translation menu, not a menu further
      {"{Space}", "Русский", "{Left}{Enter}"},
      // back to the main menu, and not on to EXIT under the pointer there
      {"{Space}{Enter}{Enter}", "RETURN", "{Down}{Down}{Down}{Down}{Enter}"},
  };
  for (const Case& c : cases) {
    const ScriptRun before = RunScript(c.before);
    Rect box;
    for (const ScreenText& text : before.ctx->graphics.Texts().InReadingOrder()) {
      if (text.Utf8() == c.item) box = text.box;
    }
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    const StepsRun run =
        RunSteps(Then(Keys(c.before), {Press(x, y), Press(x, y, Aim::kShown, true)}));
    ExpectSameAs(run, std::string(c.before) + c.once, std::string(c.before) + " double click");
  }
  // Where any key goes on, the second press is a press like any other.
  const StepsRun help =
      RunSteps(Then(Keys("{Space}{Enter}{Down}{Down}{Enter}"), {Press(5, 5, Aim::kShown, true)}));
  ExpectSameAs(help, "{Space}{Enter}{Down}{Down}{Enter}{Space}", "a second press on Help");
}

// What a page writes into its link as the visitor types, clicks and pastes, typed again from
// the address, makes the same run.
TEST(ConsoleInput, ALinkOfWhatWasTakenReplaysTheSameRun) {
  const std::vector<Step> session =
      Then(Keys("{Space}{Enter}"),
           {Press(240, 173),  // CALCULATION
            Press(240, 173, Aim::kShown, true), Press(240, 153), Press(240, 153),
            Step{Input::Paste(" 0x1_2 }")}, Step{Input::OfKey(Key::Char('}'))}, Step{Input::Copy()},
            Step{Input::OfKey(Key::Char(keycode::kBackspace))}, Step{Input::Paste("7")},
            Step{Input::OfKey(Key::Char(keycode::kEnter))}});
  const StepsRun live = RunSteps(session);
  ASSERT_FALSE(live.backend->gave.empty());
  ASSERT_NE(live.backend->link.find("{Paste:"), std::string::npos) << live.backend->link;
  ExpectSameAs(live, live.backend->link, "the link " + live.backend->link);
}

}  // namespace
}  // namespace olt::testing
