#pragma once
#include <string>

namespace olt {

// Shows the lines (UTF-8) in a message box titled "OLT" when standard error reaches no one: a
// program started from Explorer or a shortcut has no console, and what it prints is lost.
// Returns once the box is closed; does nothing when standard error goes to a console, a file
// or a pipe.
void ShowWhereNoConsole(const std::string& lines);

}  // namespace olt
