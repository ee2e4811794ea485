/*
 * Writes pictures to a temporary file, decodes them again with ReadPng and compares sizes and
 * pixels with what went in. ReadPng has a Windows and a non-Windows form that fill the same
 * Picture; the PngWriter fixture holds the path and removes the file after each test. Bad sizes
 * and an unwritable path are checked through the returned message, which is empty on success.
 */
#include "platform/files/png_writer.h"

#include <gtest/gtest.h>
#ifdef _WIN32
// olt.exe writes with stb_image_write; the pictures are read back with its reader.
#include <process.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define getpid _getpid
#else
#include <png.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/palette.h"

namespace olt {
namespace {

// Three bytes a pixel, rows from the top with no padding; a failed read gives 0 x 0 and no pixels,
// which the size checks catch.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

#ifdef _WIN32
Picture ReadPng(const std::string& path) {
  Picture picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (pixels == nullptr) return {};
  picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}
#else
Picture ReadPng(const std::string& path) {
  png_image image{};
  // libpng refuses an image whose version is not set; the other fields must start as zero.
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  // Set between the two reading calls: it asks for RGB whatever the file holds, and PNG_IMAGE_SIZE
  // depends on it.
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}
#endif

class PngWriter : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }
  // The process id keeps test processes that run at once off each other's file.
  const std::string path_ = (std::filesystem::temp_directory_path() /
                             ("olt-png-writer-" + std::to_string(getpid()) + ".png"))
                                .string();
};

// A picture that is not square and whose rows differ catches swapped sides and row strides.
TEST_F(PngWriter, WritesEveryPixelOfAnyRgbPicture) {
  const int width = 5;
  const int height = 3;
  std::vector<uint8_t> rgb;
  // 17 is odd, so the 45 bytes all differ even after wrapping at 256, and a misplaced byte shows.
  for (int i = 0; i < width * height * 3; ++i) rgb.push_back(static_cast<uint8_t>(i * 17));
  ASSERT_EQ(WriteRgbPng(rgb, width, height, path_), "");
  const Picture read = ReadPng(path_);
  EXPECT_EQ(read.width, width);
  EXPECT_EQ(read.height, height);
  EXPECT_EQ(read.rgb, rgb);
}

TEST_F(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
  const std::vector<uint8_t> rgb(4 * 4 * 3 - 1);
  EXPECT_NE(WriteRgbPng(rgb, 4, 4, path_), "");
  EXPECT_NE(WriteRgbPng({}, 0, 0, path_), "");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(PngWriter, WritesTheFrameInThePaletteColours) {
  Framebuffer frame;
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<uint8_t>(i % 16);
  ASSERT_EQ(WritePng(frame, path_), "");
  const Picture read = ReadPng(path_);
  ASSERT_EQ(read.width, Framebuffer::kWidth);
  ASSERT_EQ(read.height, Framebuffer::kHeight);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    // A palette entry packs red from bit 16, green from bit 8 and blue from bit 0.
    const uint32_t colour = kPalette[frame.pixels[i]];
    const uint32_t got = read.rgb[i * 3] << 16 | read.rgb[i * 3 + 1] << 8 | read.rgb[i * 3 + 2];
    ASSERT_EQ(got, colour) << "pixel " << i;
  }
}

TEST_F(PngWriter, SaysWhyAFileCannotBeWritten) {
  // Pixels and size agree, so the error must come from the path.
  const std::vector<uint8_t> rgb(3);
  const std::string error = WriteRgbPng(rgb, 1, 1, "/nonexistent-folder/x.png");
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace olt
