#include "app/options.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/files/quoted_name.h"
#include "platform/named_keys.h"
#include "platform/script/whole_number.h"

namespace olt {

namespace {

// Keep in step with the branches of ParseOptions: a name missing here would be swallowed as the
// value of the option before it.
constexpr std::array<std::string_view, 11> kOptionNames = {
    "--help", "-h",     "--version",   "--headless",   "--fullscreen", "--scale",
    "--seed", "--keys", "--keys-file", "--screenshot", "--text"};

// Matches the whole argument, so '-5' is no option here and can still be taken as a value.
bool IsOption(std::string_view arg) {
  return std::find(kOptionNames.begin(), kOptionNames.end(), arg) != kOptionNames.end();
}

bool TakesValue(std::string_view name) {
  return name == "--scale" || name == "--seed" || name == "--keys" || name == "--keys-file" ||
         name == "--screenshot" || name == "--text";
}

// Whether name b follows name a in a series: F1 F2, Ctrl-A Ctrl-B (the same but for a last
// number or letter one higher).
bool FollowsInSeries(std::string_view a, std::string_view b) {
  auto stem = [](std::string_view name) {
    return name.substr(0, name.find_last_not_of("0123456789") + 1);
  };
  if (stem(a) != a && stem(a) == stem(b) && stem(b) != b) {
    const auto first = ParseWholeNumber<int>(a.substr(stem(a).size()));
    const auto next = ParseWholeNumber<int>(b.substr(stem(b).size()));
    return first && next && *next == *first + 1;
  }
  return a.size() == b.size() && a.size() > 1 &&
         a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1) && a.back() >= 'A' &&
         a.back() < 'Z' && b.back() == a.back() + 1;
}

// Every named key as a script writes it, a series of three or more as its first and last:
// "{Enter} {Esc} ... {F1}..{F12} {Ctrl-A}..{Ctrl-Z} {Ctrl-Break}".
std::string NamedKeysText() {
  std::string text;
  for (size_t i = 0; i < kNamedKeys.size();) {
    size_t last = i;
    while (last + 1 < kNamedKeys.size() &&
           FollowsInSeries(kNamedKeys[last].name, kNamedKeys[last + 1].name)) {
      ++last;
    }
    if (!text.empty()) text += ' ';
    text.append("{").append(kNamedKeys[i].name).append("}");
    if (last >= i + 2) {
      text.append("..{").append(kNamedKeys[last].name).append("}");
      i = last + 1;
    } else {
      ++i;
    }
  }
  return text;
}

// The words of text in lines of at most width characters, each line indented by two spaces
// and ended by a line feed.
std::string Wrapped(std::string_view text, size_t width) {
  std::string lines, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines += line + '\n';
      line.clear();
    }
    line += line.empty() ? "  " : " ";
    line += word;
    start = end + 1;
  }
  return line.empty() ? lines : lines + line + '\n';
}

constexpr size_t kHelpWidth = 92;

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  bool seedGiven = false;
  std::vector<std::string_view> valuesGiven;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--" ends the options; the program takes nothing else.
    if (args[i] == "--") {
      if (i + 1 < args.size()) {
        return fail("olt takes options only, not " + QuotedName(args[i + 1]) + " after '--'");
      }
      break;
    }
    // --name=value gives an option its value in the same argument, as GNU programs take it.
    std::string_view arg = args[i];
    std::optional<std::string_view> attached;
    if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      const std::string_view name = arg.substr(0, equals);
      if (IsOption(name)) {
        if (!TakesValue(name)) return fail(std::string(name) + " takes no value");
        attached = arg.substr(equals + 1);
        arg = name;
      }
    }
    // An option's value; none when the option ends the line or is followed by another option
    // (`--keys --screenshot x` forgot the script, it does not type "--screenshot").
    auto value = [&]() -> std::optional<std::string_view> {
      if (attached) return attached;
      if (i + 1 >= args.size() || IsOption(args[i + 1])) return std::nullopt;
      return args[++i];
    };
    // What a missing value is answered with: the need, and the option found in its place.
    auto lacking = [&](const std::string& need) {
      if (i + 1 >= args.size()) return fail(need);
      return fail(need + ", not the option '" + std::string(args[i + 1]) + "'");
    };
    // An option with a value given twice would lose the first value without a word.
    if (TakesValue(arg)) {
      if (std::find(valuesGiven.begin(), valuesGiven.end(), arg) != valuesGiven.end()) {
        return fail(std::string(arg) + " is given more than once");
      }
      valuesGiven.push_back(arg);
    }
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--scale") {
      const auto text = value();
      if (!text) return lacking("--scale needs a number from 1 to 8");
      const auto scale = ParseWholeNumber<int>(*text);
      if (!scale || *scale < 1 || *scale > 8) {
        return fail("--scale needs a number from 1 to 8, not " + QuotedName(*text));
      }
      o.scale = *scale;
    } else if (arg == "--seed") {
      const auto text = value();
      if (!text) return lacking("--seed needs a whole number from 0 to 4294967295");
      const auto seed = ParseWholeNumber<uint32_t>(*text);
      if (!seed) {
        return fail("--seed needs a whole number from 0 to 4294967295, not " + QuotedName(*text));
      }
      o.seed = *seed;
      seedGiven = true;
    } else if (arg == "--text") {
      // The file is optional: what follows is a file unless it is an option, as a value is
      // taken everywhere (--text -x.txt writes -x.txt, as --screenshot -x.png does).
      o.text = true;
      if (const auto file = value()) {
        if (file->empty()) return fail("--text needs a file name, not ''");
        o.textFile = std::string(*file);
      }
    } else if (arg == "--keys" || arg == "--keys-file" || arg == "--screenshot") {
      const auto text = value();
      if (!text) return lacking(std::string(arg) + " needs a value");
      // An empty name names no file: the run would fail on it only at its end.
      if (text->empty() && arg != "--keys")
        return fail(std::string(arg) + " needs a file name, not ''");
      auto& target = arg == "--keys" ? o.keys : arg == "--keys-file" ? o.keysFile : o.screenshot;
      target = std::string(*text);
    } else {
      return fail("unknown option " + QuotedName(arg));
    }
  }
  if (o.keys && o.keysFile) return fail("give --keys or --keys-file, not both");
  if (o.help && o.version) return fail("give --help or --version, not both");
  // Nothing given is ignored: the window takes no script or seed, a headless run no window.
  if (!o.headless && (o.keys || o.keysFile || o.screenshot || seedGiven)) {
    return fail("--keys, --keys-file, --screenshot and --seed need --headless");
  }
  if (!o.headless && o.text) return fail("--text needs --headless");
  if (o.headless && (o.scale != 0 || o.fullscreen)) {
    return fail("--scale and --fullscreen are for the window, not --headless");
  }
  // A headless run without a script would only wait for a key that never comes.
  if (o.headless && !o.keys && !o.keysFile && !o.help && !o.version) {
    return fail("--headless needs --keys SCRIPT or --keys-file FILE");
  }
  return parsed;
}

// The statuses as each system has them: Windows has no display to lose, and no signals.
#ifdef _WIN32
constexpr char kWindowStatus[] = "  1 the window could not be opened or drawn\n";
constexpr char kLostAndMemoryStatus[] = "  6 out of memory\n";
#else
constexpr char kWindowStatus[] =
    "  1 no display could be opened, or the window could not be drawn or stopped taking events\n";
constexpr char kLostAndMemoryStatus[] =
    "  5 the display was lost while the window was open\n"
    "  6 out of memory\n"
    "  128+N signal N ended the program (130 Ctrl-C, 141 a closed pipe, 143 SIGTERM)\n";
#endif

std::string UsageText() {
  const std::string keyScripts = Wrapped(
      "characters type themselves (UTF-8, so Cyrillic too); " + NamedKeysText() +
          "; {Wait:MS} lets MS milliseconds pass; {{ types a brace; {Paste:TEXT} pastes TEXT "
          "as Ctrl+V would (}} in it for a }); line ends in a script are ignored. --seed seeds "
          "the random pixels (default 1).",
      kHelpWidth);
  return R"(Usage:
  olt                        open the window (largest integer scale that fits the desktop)
  olt --scale N              window at N x 640 x 480 (N from 1 to 8)
  olt --fullscreen           start full screen; Alt+Enter toggles full screen at any time
  olt --headless --keys SCRIPT [--screenshot FILE.png] [--text [FILE]] [--seed N]
  olt --headless --keys-file FILE [--screenshot FILE.png] [--text [FILE]] [--seed N]
  olt --help | --version

Keys:
  arrows        move in menus and on the language choice
  Enter         choose; end a typed number
  Esc           leave an entry screen at its question; quit on the title screen
  Backspace     rub out the last typed character (also Ctrl-S); Esc or Ctrl-A the whole line
  Ctrl-D/Ctrl-F recall one / all remaining characters of the previous line
  Alt+Enter     full screen on and off
  Ctrl+C        copy the result (also Ctrl+Insert); Ctrl+V paste a number (also Shift+Insert)
  pointer       a click or tap on a menu item or a flag chooses it; the wheel moves in menus
  Ctrl+Pause    end at once (Ctrl-Break)

Key scripts (headless):
)" + keyScripts +
         R"(  A key file holds at most 1 MiB (a larger one is refused); a byte-order mark at its start is
  skipped. A NUL byte or malformed UTF-8 is refused with its position.
  --screenshot and --text save the screen as the run ends: --text prints what it says
  (or writes it to FILE), one line a text in reading order, UTF-8, the highlighted menu
  item (or the flag the pointer is at) marked "> ".

Exit status:
  0 the program ended (EXIT, Esc on the title screen, or the window closed)
)" + kWindowStatus +
         R"(  2 bad command-line use
  3 a headless key script ran out while the program waited for a key
  4 the screenshot, the texts, or the help or version text, could not be written
)" + kLostAndMemoryStatus +
         R"(  255 Ctrl-Break
)";
}

}  // namespace olt
