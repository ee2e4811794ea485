#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace olt {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  int scale = 0;  // 0: the largest that fits the desktop
  std::optional<std::string> keys;
  std::optional<std::string> keysFile;
  std::optional<std::string> screenshot;
  bool text = false;                    // print what the screen says when the run ends
  std::optional<std::string> textFile;  // or write it there
  uint32_t seed = 1;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

ParsedOptions ParseOptions(std::span<const std::string_view> args);
std::string UsageText();

}  // namespace olt
