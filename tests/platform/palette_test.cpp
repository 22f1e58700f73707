/*
 * Checks the conversion from colour numbers to 32-bit ARGB, and that a surface written as PNG
 * reads back with the same colours. The first test compares the conversion with a literal table.
 * The second takes its expected pixels from that conversion, so it covers only the way from
 * surface to file and back.
 */
#include "platform/palette.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/png_image.h"
#include "platform/surface.h"

namespace {

TEST(Palette, ConvertsEveryColourNumberAndIgnoresHighBits) {
  const std::uint32_t expected[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA,
                                      0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
                                      0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                      0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  std::vector<std::uint8_t> indexed;
  indexed.reserve(256);
  // 7 is odd, so the 256 products modulo 256 give every byte value once; index 3 holds 21, which
  // must convert as colour 5.
  for (int i = 0; i < 256; ++i) indexed.push_back(static_cast<std::uint8_t>(i * 7));  // mixed order
  // Counts that end inside a block of pixels converted together, and one that starts unaligned.
  for (const std::size_t offset : {0u, 3u}) {
    for (const std::size_t count : {0u, 1u, 2u, 15u, 16u, 37u, 253u}) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << ", count " << count);
      // One element beyond count keeps its filler, so a write past the end shows, even for a count
      // of 0.
      std::vector<std::uint32_t> argb(count + 1, 0x12345678);
      platform::ConvertToArgb(indexed.data() + offset, argb.data(), count);
      for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(argb[i], expected[indexed[offset + i] % 16]) << "pixel " << i;
      EXPECT_EQ(argb.back(), 0x12345678u) << "writes only count pixels";
    }
  }
}

TEST(PngImage, WrittenFileReadsBackAsTheSurfaceColours) {
  platform::Surface s;
  for (int c = 0; c < 16; ++c) {
    s.setfillstyle(platform::SOLID_FILL, c);
    s.bar(c * 40, 0, c * 40 + 39, 479);
  }
  // A single odd pixel in the white bar's last corner makes a flipped or mirrored picture fail.
  s.putpixel(639, 479, 5);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("sapper_png_test_" + std::to_string(::getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(platform::WritePng(s, path));

  png_image image;
  // libpng needs the structure cleared and its version set before the read begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  image.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: the same as a little-endian 0xAARRGGBB
  std::vector<std::uint32_t> read(640 * 480);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  std::vector<std::uint32_t> expected(640 * 480);
  platform::ConvertToArgb(s.pixels(), expected.data(), expected.size());
  for (std::size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "pixel " << i;
  std::filesystem::remove(path);

  EXPECT_FALSE(platform::WritePng(s, "/nonexistent-dir/x.png"));
}

}  // namespace
