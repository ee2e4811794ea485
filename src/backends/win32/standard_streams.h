#pragma once

namespace olt {

// Readies stdout and stderr of the GUI program: a console's when started from one and not
// redirected (a GUI program has none of its own), and binary, so that "\n" stays one byte.
void SetUpStandardStreams();

}  // namespace olt
