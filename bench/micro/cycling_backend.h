#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace olt::bench {

// Hands out the same keys over and over, never waits and shows nothing: what is left to time
// is the program's own work.
class CyclingBackend : public Backend {
 public:
  explicit CyclingBackend(std::vector<Key> keys) : keys_(std::move(keys)) {}

  bool OpenSurface() override { return true; }
  void Present(const Framebuffer&) override { ++presents_; }
  Input WaitInput() override {
    const Key key = keys_[next_];
    next_ = (next_ + 1) % keys_.size();
    return Input::OfKey(key);
  }
  bool InputWaiting() override { return true; }
  void Sleep(int) override {}
  uint32_t RandomSeed() override { return 1; }

  int64_t Presents() const { return presents_; }

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
  int64_t presents_ = 0;
};

inline std::vector<Key> CharKeys(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
  return keys;
}

}  // namespace olt::bench
