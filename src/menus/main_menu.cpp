/*
 * Defines the items of the main menu and runs them through RunMenu, which returns once one of
 * their flags is set.
 */
#include <array>

#include "core/screen_layout.h"
#include "core/screens.h"
#include "menus/menu.h"
#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

namespace {

// This menu ends in kQuit instead of kReturn, and none of its items clears the operation flags.
constexpr std::array kMainMenuItems = {
    MenuItem{{"ПЕРЕВОД ЧИСЕЛ"_cp866, "TRANSLATION", "VERTIMAS"}, Flag::kTranslationMenu},
    MenuItem{{"ВЫЧИСЛЕНИЯ"_cp866, "CALCULATION", "SKAICIAVIMAI"}, Flag::kCalculationMenu},
    MenuItem{{"ПОМОЩЬ"_cp866, "HELP", "PAGALBA"}, Flag::kHelp},
    MenuItem{{"О ПРОГРАММЕ"_cp866, "ABOUT", "APIE"}, Flag::kAbout},
    MenuItem{{"ВЫХОД"_cp866, "EXIT", "VISO GERO"}, Flag::kQuit},
};

}  // namespace

void MainMenu(Context& ctx) { RunMenu(ctx, Menu{kMainMenuItems, layout::kMainMenuBoxRight}); }

}  // namespace olt
