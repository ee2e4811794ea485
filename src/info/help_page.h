#pragma once
#include "info/info_page.h"

namespace olt {

// The Help page's rows in three languages (the screen itself is Help in core/screens.h).
const InfoPage& HelpPage();

}  // namespace olt
