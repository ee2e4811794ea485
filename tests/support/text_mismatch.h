#pragma once
#include <string>

#include "platform/draw/screen_texts.h"

namespace olt::testing {

// Where the frame does not hold the text as its glyphs paint it (off-screen pixels aside);
// empty when it does, and for a picture's name, which has no glyphs to check. The texts are
// kept by the calls that paint them: the tests and the fuzzer check that the two never part.
std::string TextMismatch(const Framebuffer& frame, const ScreenText& text);
// The first text of all that the frame does not hold; empty when it holds them all.
std::string TextsMismatch(const Framebuffer& frame, const ScreenTexts& texts);

}  // namespace olt::testing
