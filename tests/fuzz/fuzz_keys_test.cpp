/*
 * Checks the fuzzer's byte encoding in both directions, then runs encoded streams through the
 * program. Hand-written bytes are decoded and compared with the steps they stand for; steps are
 * encoded and decoded again, which ties the encoder to the decoder without fixing its exact bytes.
 * Pointer actions travel in a list beside the steps, placed by how many inputs come before them.
 * The last test takes its scripts from OLT_FUZZ_CORPUS_DIR, which the build has to define and
 * which needs at least one .keys file.
 */
#include "fuzz/fuzz_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_run.h"

namespace olt::fuzz {
namespace {

// Taking a vector lets the tests write the bytes as a braced list. No pointer list is passed on,
// so pointer actions among the bytes would be dropped.
std::vector<ScriptStep> Decode(std::vector<uint8_t> bytes) { return DecodeKeys(bytes); }

TEST(FuzzKeys, DecodeEveryKindOfKey) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::vector<ScriptStep> steps;
  };
  // Operands are taken whatever their value: 0x00 0x00 is scan code 0, and 0xFC behind the
  // character prefix is a character, not Ctrl-Break. Waits are low byte first, so 0x34 0x12 is 52
  // + 256 * 18 = 4660 ms. A wait of 0 gives no step, and 65534 is the longest wait written as
  // itself, since 0xFF 0xFF means kLongestWait.
  const Case cases[] = {
      {{'1', 13, 27, 8, 0x01, 0x1A, 0x80, 0xF7, 0xFF},
       {Key::Char('1'), Key::Char(13), Key::Char(27), Key::Char(8), Key::Char(1), Key::Char(26),
        Key::Char(0x80), Key::Char(0xF7), Key::Char(0xFF)}},
      {{0x00, 72, 0x00, 0xFF, 0x00, 0x00},
       {Key::Extended(72), Key::Extended(0xFF), Key::Extended(0)}},
      {{kUp, kDown, kLeft, kRight},
       {Key::Extended(72), Key::Extended(80), Key::Extended(75), Key::Extended(77)}},
      {{kBreak, kCharPrefix, 0xFC, kCharPrefix, 0xFF},
       {Key::Break(), Key::Char(0xFC), Key::Char(0xFF)}},
      {{kWaitPrefix, 0x34, 0x12, 'a'}, {ScriptWait{0x1234}, Key::Char('a')}},
      {{kWaitPrefix, 0, 0, 'a'}, {Key::Char('a')}},
      {{kWaitPrefix, 0xFE, 0xFF, kWaitPrefix, 0xFF, 0xFF},
       {ScriptWait{65534}, ScriptWait{kLongestWait}}},
      // A prefix cut off by the end of the input is dropped, not read past the end.
      {{'a', 0x00}, {Key::Char('a')}},
      {{'a', kCharPrefix}, {Key::Char('a')}},
      {{'a', kWaitPrefix, 0xFF}, {Key::Char('a')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.steps) << ::testing::PrintToString(c.bytes);
  }
}

// No budget cuts the waits short any more: an input can wait as long as any script.
TEST(FuzzKeys, WaitsAreNotCappedInTotal) {
  // Three of the longest waits come to 6,442,450,941 ms, more than 32 bits hold, so a total kept
  // in an int would overflow here.
  const std::vector<ScriptStep> steps =
      Decode({kWaitPrefix, 0xFF, 0xFF, kWaitPrefix, 0xFF, 0xFF, kWaitPrefix, 0xFF, 0xFF, 'x'});
  const std::vector<ScriptStep> expected = {ScriptWait{kLongestWait}, ScriptWait{kLongestWait},
                                            ScriptWait{kLongestWait}, Key::Char('x')};
  EXPECT_EQ(steps, expected);
}

TEST(FuzzKeys, EncodingDecodesToTheSameSteps) {
  std::vector<ScriptStep> steps;
  // The codes include the prefix values themselves, such as 0xF6 and 0xFD, which survive the round
  // only if the encoder puts kCharPrefix before them.
  for (int code = 0; code < 256; ++code) steps.emplace_back(Key::Char(static_cast<uint8_t>(code)));
  for (int scan = 0; scan < 256; ++scan)
    steps.emplace_back(Key::Extended(static_cast<uint8_t>(scan)));
  steps.insert(steps.end(), {Key::Break(), ScriptWait{1}, ScriptWait{65534}, Key::Char('z'),
                             ScriptWait{kLongestWait}});
  EXPECT_EQ(DecodeKeys(EncodeKeys(steps)), steps);
  // Longer waits come back as several that add up to them.
  const std::vector<ScriptStep> split = DecodeKeys(EncodeKeys({{ScriptWait{200'000}}}));
  // One wait holds at most 65534 ms here, so 200,000 needs at least four. Only their sum is fixed,
  // not how it is split.
  int total = 0;
  for (const ScriptStep& step : split) total += std::get<ScriptWait>(step).milliseconds;
  EXPECT_EQ(total, 200'000);
}

TEST(FuzzKeys, PastesAndPointerActionsHaveStepsOfTheirOwn) {
  std::vector<FuzzPointer> pointers;
  const std::vector<ScriptStep> steps = DecodeKeys(std::vector<uint8_t>{'1',
                                                                        kPastePrefix,
                                                                        3,
                                                                        0,
                                                                        '0',
                                                                        'x',
                                                                        0xFF,
                                                                        kPointerPrefix,
                                                                        0x04 | 0x10,
                                                                        0x10,
                                                                        0x20,
                                                                        'a',
                                                                        kPointerPrefix,
                                                                        3,
                                                                        5,
                                                                        6,
                                                                        kPointerPrefix,
                                                                        0x0E,
                                                                        0xFF,
                                                                        0xFF,
                                                                        kPastePrefix,
                                                                        0,
                                                                        0},
                                                   &pointers);
  EXPECT_EQ(steps, (std::vector<ScriptStep>{Key::Char('1'), ScriptPaste{"0x\xFF"}, Key::Char('a'),
                                            ScriptPaste{""}}));
  // The first action byte, 0x14, has 0 in its low two bits (a press), 1 in the next two and 1 in
  // bit 4, so both coordinates gain 256. The last, 0x0E, is a wheel down with 3 * 256 added to x:
  // 1023 % 640 = 383. The leading counts are the keys and pastes taken before: '1' and the paste
  // make 2, 'a' makes 3.
  EXPECT_EQ(pointers, (std::vector<FuzzPointer>{
                          {2, PointerAction::kPress, 256 + 0x10, 256 + 0x20, false},
                          {3, PointerAction::kPress, 5, 6, true},
                          {3, PointerAction::kWheelDown, (768 + 255) % 640, 255, false}}));
  // Cut off by the end of the input, they are dropped, not read past it.
  for (const std::vector<uint8_t>& cut : {std::vector<uint8_t>{'a', kPastePrefix, 5, 0, '1', '2'},
                                          std::vector<uint8_t>{'a', kPastePrefix, 5},
                                          std::vector<uint8_t>{'a', kPointerPrefix, 1, 2}}) {
    pointers.clear();
    // A paste that announces 5 bytes but has 2 goes as a whole; '1' and '2' do not come back as
    // keys.
    EXPECT_EQ(DecodeKeys(cut, &pointers), (std::vector<ScriptStep>{Key::Char('a')}));
    EXPECT_TRUE(pointers.empty());
  }
  // The prefixes type themselves behind the character prefix.
  EXPECT_EQ(Decode({kCharPrefix, kPastePrefix, kCharPrefix, kPointerPrefix}),
            (std::vector<ScriptStep>{Key::Char(kPastePrefix), Key::Char(kPointerPrefix)}));
}

TEST(FuzzKeys, PastesAndPointerActionsEncodeToTheSameSteps) {
  // 300 bytes need the high length byte (44 + 256 * 1), and the character kPastePrefix must not be
  // read as the start of a paste.
  const std::vector<ScriptStep> steps = {
      Key::Char('1'),          ScriptPaste{" 0xdead_beef }"},      ScriptWait{20},
      Key::Char(kPastePrefix), ScriptPaste{std::string(300, '7')}, Key::Char('z')};
  // The first number counts keys and pastes but not waits: 2 puts two presses after the first
  // paste, in this order, and 4 puts one between the 300-byte paste and 'z'.
  const std::vector<FuzzPointer> pointers = {{0, PointerAction::kWheelUp, 639, 479, false},
                                             {2, PointerAction::kPress, 240, 173, false},
                                             {2, PointerAction::kPress, 240, 173, true},
                                             {4, PointerAction::kPress, 0, 0, false}};
  const FuzzInput round = DecodeInput(EncodeInput(3, steps, pointers));
  EXPECT_EQ(round.steps, steps);
  EXPECT_EQ(round.pointers, pointers);
}

// A press and a paste through the harness do what the keys they stand for do.
TEST(FuzzRun, PressesAndPastesRunThroughTheHarness) {
  const KeyScript menu = ParseKeyScript("{Space}{Enter}");
  const std::vector<FuzzPointer> onCalculation = {{2, PointerAction::kPress, 240, 173, false}};
  EXPECT_EQ(RunOnKeys(EncodeInput(1, menu.steps, onCalculation)), "");
  const KeyScript hex = ParseKeyScript("{Space}{Enter}{Enter}{Enter}{Down}{Enter}{Paste:0x1f}");
  EXPECT_EQ(RunOnKeys(EncodeInput(1, hex.steps)), "");
}

TEST(FuzzKeys, TheFirstByteIsTheSeed) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint32_t seed;
    std::vector<ScriptStep> steps;
  };
  // The first byte is never read as a key: kWaitPrefix here is seed 253, and the kUp after it is
  // still the Up key. A lone 0 is seed 0, unlike the empty input, which gets 1.
  for (const Case& c : {Case{{}, 1, {}}, Case{{0}, 0, {}}, Case{{255, 'a'}, 255, {Key::Char('a')}},
                        Case{{kWaitPrefix, kUp}, kWaitPrefix, {Key::Extended(scancode::kUp)}}}) {
    const FuzzInput input = DecodeInput(c.bytes);
    EXPECT_EQ(input.seed, c.seed) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(input.steps, c.steps) << ::testing::PrintToString(c.bytes);
  }
  const std::vector<ScriptStep> steps = {Key::Char('x'), ScriptWait{5}};
  const FuzzInput round = DecodeInput(EncodeInput(9, steps));
  EXPECT_EQ(round.seed, 9u);
  EXPECT_EQ(round.steps, steps);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fuzzer's seeds, run through the fuzzer's own harness in the ordinary (and the sanitized)
// test build.
TEST(FuzzCorpus, EverySeedRunsToAnOrdinaryEnd) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(OLT_FUZZ_CORPUS_DIR)) {
    if (entry.path().extension() != ".keys") continue;
    ++seeds;
    const KeyScript script = ParseKeyScript(ReadWhole(entry.path()));
    ASSERT_EQ(script.error, "") << entry.path();
    const std::vector<uint8_t> bytes = EncodeInput(1, script.steps);
    const FuzzInput input = DecodeInput(bytes);
    // Holds only for scripts that the bytes can carry exactly: a seed with a wait of 65535 ms, or
    // a paste past 65535 bytes, would come back changed and stop the test here.
    ASSERT_EQ(input.steps, script.steps) << entry.path();
    ASSERT_EQ(input.seed, 1u) << entry.path();
    EXPECT_EQ(RunOnKeys(bytes), "") << entry.path();
  }
  // Without this check an empty directory would pass.
  EXPECT_GT(seeds, 0) << "no seeds in " << OLT_FUZZ_CORPUS_DIR;
}

}  // namespace
}  // namespace olt::fuzz
