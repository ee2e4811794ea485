#pragma once
#include "info/info_page.h"

namespace olt {

// The About page's rows in three languages (the screen itself is About in core/screens.h).
const InfoPage& AboutPage();

}  // namespace olt
