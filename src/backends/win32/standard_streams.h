#pragma once
#include <cstdio>
#include <optional>
#include <string_view>

namespace olt {

// Readies stdout and stderr of the program: when their handles reach nothing (a GUI program
// started from a console is handed handles of a console it is not attached to), the parent's
// console is attached to and written through a handle of its own; and binary, so that "\n"
// stays one byte.
void SetUpStandardStreams();

// False when standard error reaches nothing (started from Explorer, with no console to attach
// to): what the program says is then lost unless it is shown another way, as in a message box.
bool StandardErrorReachesSomeone();

// Writes UTF-8 text to stdout or stderr: as UTF-16 through WriteConsoleW when the stream is a
// console, so that Cyrillic shows whatever the console's code page; as the bytes when it is
// redirected. False when not all of it could be written.
bool WriteStandardStream(std::FILE* stream, std::string_view text);

// Whether a file name names the console's screen (CON, CONOUT$, \\.\CON, in any case).
bool NamesConsole(std::string_view path);

// Writes UTF-8 text to the console's screen as UTF-16; nothing when there is no console (or
// the device is no console's), true when all of it was written.
std::optional<bool> WriteToConsoleDevice(std::string_view text);

}  // namespace olt
