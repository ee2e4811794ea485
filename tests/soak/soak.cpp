// A long headless run on random keys, biased so that the menus are walked and entered, numbers
// typed and rejected, Help and About visited and screens left. The keys are made as they are
// asked for, so the soak itself holds nothing that grows with their number. When the program
// ends (EXIT, Esc on the title screen) it starts afresh with the keys that are left.
//   olt_soak KEYS [SEED]    prints the keys, the runs, the screens reached and the peak RSS;
//                           status 1 when a run ends in any other way
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "app/main_loop.h"
#include "app/run.h"
#include "core/context.h"
#include "platform/backend.h"
#include "platform/program_exit.h"
#include "platform/script/whole_number.h"

namespace {

using olt::Key;

struct Weighted {
  int weight;
  Key (*make)(std::mt19937& random);
};

Key Pick(std::mt19937& random, std::string_view from) {
  return Key::Char(static_cast<uint8_t>(from[random() % from.size()]));
}

// The mix of keys, by weight out of the total.
const std::array kMix = {
    Weighted{18, [](std::mt19937&) { return Key::Char(olt::keycode::kEnter); }},
    Weighted{18, [](std::mt19937&) { return Key::Extended(olt::scancode::kDown); }},
    Weighted{12, [](std::mt19937&) { return Key::Extended(olt::scancode::kUp); }},
    Weighted{3,
             [](std::mt19937& r) {
               return Key::Extended(r() % 2 ? olt::scancode::kLeft : olt::scancode::kRight);
             }},
    Weighted{25, [](std::mt19937& r) { return Pick(r, "0000011111234567"); }},
    Weighted{5, [](std::mt19937& r) { return Pick(r, "ABCDEFabf"); }},
    Weighted{4, [](std::mt19937& r) { return Pick(r, "-$ +"); }},
    Weighted{12, [](std::mt19937&) { return Key::Char(olt::keycode::kEsc); }},
    Weighted{6,
             [](std::mt19937& r) {
               return Pick(r, "\x08\x13\x04\x06\x01");  // Backspace, Ctrl-S, -D, -F, -A
             }},
    Weighted{3, [](std::mt19937& r) { return Key::Char(static_cast<uint8_t>(1 + r() % 255)); }},
    Weighted{1, [](std::mt19937& r) { return Key::Extended(static_cast<uint8_t>(r() % 256)); }},
};

class SoakBackend : public olt::Backend {
 public:
  SoakBackend(long keys, uint32_t seed) : left_(keys), random_(seed) {
    for (const Weighted& w : kMix) total_ += w.weight;
  }
  bool OpenSurface() override { return true; }
  void Present(const olt::Framebuffer&) override {}
  olt::Input WaitInput() override { return olt::Input::OfKey(NextKey()); }
  bool InputWaiting() override {
    if (left_ <= 0) throw olt::ProgramExit{olt::ExitStatus::kScriptRanOut};
    return true;
  }
  void Sleep(int) override {}
  uint32_t RandomSeed() override { return 1; }
  long Left() const { return left_; }

 private:
  Key NextKey() {
    if (left_ <= 0) throw olt::ProgramExit{olt::ExitStatus::kScriptRanOut};
    --left_;
    int draw = static_cast<int>(random_() % static_cast<uint32_t>(total_));
    for (const Weighted& w : kMix) {
      if (draw < w.weight) return w.make(random_);
      draw -= w.weight;
    }
    return Key::Char(olt::keycode::kEnter);
  }

  long left_;
  std::mt19937 random_;
  int total_ = 0;
};

// The times each row of the program's main loop is entered.
constexpr size_t kScreens = olt::kMainLoopRows;
std::array<long, kScreens> visits{};

long ParseCount(const char* text) {
  const std::optional<long> value = olt::ParseWholeNumber<long>(text);
  return value && *value > 0 ? *value : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const long keys = argc >= 2 ? ParseCount(argv[1]) : -1;
  const long seed = argc >= 3 ? ParseCount(argv[2]) : 1;
  if (keys < 0 || seed < 0 || argc > 3) {
    std::fprintf(stderr, "usage: olt_soak KEYS [SEED]\n");
    return 2;
  }
  SoakBackend backend(keys, static_cast<uint32_t>(seed));
  long runs = 0;
  while (backend.Left() > 0) {
    olt::Context ctx(backend);
    const olt::ExitStatus status = olt::RunProgram(ctx, [](size_t row, int) { ++visits[row]; });
    ++runs;
    if (status != olt::ExitStatus::kEnded && status != olt::ExitStatus::kScriptRanOut) {
      std::fprintf(stderr, "olt_soak: run %ld ended with status %d\n", runs, olt::ToInt(status));
      return 1;
    }
  }
  size_t reached = 0;
  for (const long v : visits) reached += v > 0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("olt_soak: %ld keys, %ld runs, %zu of %zu screens reached, peak RSS %ld kB\n", keys,
              runs, reached, kScreens, usage.ru_maxrss);
  if (reached < kScreens) {
    std::printf("olt_soak: main-loop rows not reached:");
    for (size_t i = 0; i < kScreens; ++i) {
      if (visits[i] == 0) std::printf(" %zu", i);
    }
    std::printf("\n");
  }
  return 0;
}
