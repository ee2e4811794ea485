/*
 * Gives error text a message box when standard error would lose it.
 */
#include "backends/win32/console_less_message.h"

#include <windows.h>

#include <string>

#include "backends/win32/standard_streams.h"
#include "platform/wide_text.h"

namespace olt {

void ShowWhereNoConsole(const std::string& lines) {
  // False until SetUpStandardStreams has run; called earlier, the box opens even with a console.
  if (StandardErrorReachesSomeone()) return;
  MessageBoxW(nullptr, Wide(lines).c_str(), L"OLT", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace olt
