#pragma once
#include <cstddef>
#include <string>

namespace olt {

// The line the line editor is collecting: enough to copy what is typed, and to paste into it
// only what the prompt can take.
struct EditedLine {
  bool editing = false;  // false: no line is being typed, and the rest says nothing
  int numberBase = 0;    // the number system the prompt reads (2, 8, 10 or 16); 0 for none
  std::string typed;     // CP866, as echoed so far
  size_t room = 0;       // characters the line still takes
  bool operator==(const EditedLine&) const = default;
};

}  // namespace olt
