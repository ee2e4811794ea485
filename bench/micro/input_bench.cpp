// The line editor and the number read: the work one typed key costs.
#include <benchmark/benchmark.h>

#include <string>

#include "core/context.h"
#include "micro/cycling_backend.h"

namespace olt::bench {
namespace {

// One keystroke of the line editor: a 100-character line typed and ended, per key.
void BM_LineEditorKeystroke(benchmark::State& state) {
  std::string line;
  while (line.size() < 100) line += "1234567890";
  std::vector<Key> keys = CharKeys(line);
  keys.push_back(Key::Char(keycode::kEnter));
  CyclingBackend backend(keys);
  Context ctx(backend);
  for (auto _ : state) {
    ctx.console.GotoXY(1, 5);
    const std::string read = ctx.console.ReadFreshLine();
    if (read.size() != line.size()) state.SkipWithError("the line came back changed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_LineEditorKeystroke);

// One ReadNumber of a ten-digit number, typed and ended with Enter.
void BM_ReadNumber10Digits(benchmark::State& state) {
  CyclingBackend backend(CharKeys("2147483647\r"));
  Context ctx(backend);
  for (auto _ : state) {
    ctx.console.GotoXY(1, 5);
    const NumberRead read = ctx.console.ReadNumberLine();
    if (read.status != NumberStatus::kOk || read.value != 2147483647) {
      state.SkipWithError("the number was misread");
    }
  }
}
BENCHMARK(BM_ReadNumber10Digits);

}  // namespace
}  // namespace olt::bench
