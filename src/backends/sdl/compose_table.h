#pragma once
#include <optional>
#include <string>

namespace olt {

// The compose table that X's input method reads while the window opens, chosen for the time of
// the opening; the environment is left as it was afterwards.
//
// The method reads the locale's whole table of compose sequences (thousands of them): a third of
// the time to the first picture. The program takes digits, letters and signs, typed with no
// compose sequence, so unless the user keeps a table of their own, an empty one is given.
// A table of the user's that is no regular file of a bounded size (a device, a pipe) would be
// read without end, and is replaced by the empty one as well.
class OpeningComposeTable {
 public:
  OpeningComposeTable();
  ~OpeningComposeTable();
  OpeningComposeTable(const OpeningComposeTable&) = delete;
  OpeningComposeTable& operator=(const OpeningComposeTable&) = delete;

  // The largest table of the user's that is read.
  static constexpr long long kMaxTableBytes = 1 << 20;

 private:
  bool replaced_ = false;
  std::optional<std::string> userValue_;  // XCOMPOSEFILE as it was, if it was set
};

}  // namespace olt
