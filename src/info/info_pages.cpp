/*
 * Implements both information screens by handing over to PlaceholderScreen with the main-menu
 * flag.
 */
#include "app/placeholder_screen.h"
#include "app/screens.h"

namespace olt {

void About(Context& ctx) { PlaceholderScreen(ctx, Flag::kMainMenu); }
void Help(Context& ctx) { PlaceholderScreen(ctx, Flag::kMainMenu); }

}  // namespace olt
