#include "app/placeholder_screen.h"
#include "app/screens.h"

namespace olt {

// A calculator raises nothing when left: the operation flag still set brings SystemMenu back.
void BinaryCalculator(Context& ctx) { PlaceholderScreen(ctx, std::nullopt); }
void OctalCalculator(Context& ctx) { PlaceholderScreen(ctx, std::nullopt); }
void HexCalculator(Context& ctx) { PlaceholderScreen(ctx, std::nullopt); }
void DecimalCalculator(Context& ctx) { PlaceholderScreen(ctx, std::nullopt); }

}  // namespace olt
