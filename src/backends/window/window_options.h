#pragma once

namespace olt {

struct WindowOptions {
  int scale = 0;  // 0: the largest integer scale that fits the desktop
  bool fullscreen = false;
};

}  // namespace olt
