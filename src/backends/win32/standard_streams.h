#pragma once
#include <cstdio>
#include <string_view>

namespace olt {

// Readies stdout and stderr of the GUI program: a console's when started from one and not
// redirected (a GUI program has none of its own, and the console handles it is handed by a
// console's start do not reach one until it attaches), and binary, so that "\n" stays one byte.
void SetUpStandardStreams();

// True when neither stdout nor stderr reaches anything (started from Explorer, with no console
// to attach to): what the program says is then lost unless it is shown another way, as in a
// message box.
bool StreamsReachNobody();

// Writes UTF-8 text to stdout or stderr: as UTF-16 through WriteConsoleW when the stream is a
// console, so that Cyrillic shows whatever the console's code page; as the bytes when it is
// redirected. False when not all of it could be written.
bool WriteStandardStream(std::FILE* stream, std::string_view text);

}  // namespace olt
