#include "platform/scaled_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// Colour numbers written as hex digits, one string a row.
struct Source {
  explicit Source(const std::vector<std::string>& rows)
      : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())) {
    for (const std::string& r : rows)
      for (const char c : r)
        pixels.push_back(static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
  }
  IndexedPicture View() const { return IndexedPicture{pixels.data(), width, height}; }
  std::vector<std::uint8_t> pixels;
  int width, height;
};

constexpr std::uint8_t kUntouched = 0xEE;

// A target of the given pixel size whose rows end in a few spare bytes, so a painter that
// confuses pitch and width shows. Every byte starts as kUntouched.
struct Target {
  Target(int w, int h, int bytes)
      : width(w),
        height(h),
        bytesPerPixel(bytes),
        pitch(w * bytes + 3),
        memory(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), kUntouched) {
    // Every byte of a value counts: the colour number sits in the low byte, the others differ.
    for (unsigned n = 0; n < 16; ++n) palette[n] = 0x33221140u + n;
  }
  PixelTarget View() { return PixelTarget{memory.data(), width, height, pitch, bytesPerPixel}; }

  // The target as hex digits: '.' for a pixel never written, '?' for one that holds no
  // colour of the palette.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    const std::uint32_t mask = bytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * bytesPerPixel)) - 1;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row =
          memory.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
      std::string line;
      for (int x = 0; x < width; ++x) {
        std::uint32_t value = 0;
        bool untouched = true;
        for (int b = 0; b < bytesPerPixel; ++b) {
          const std::uint8_t byte = row[x * bytesPerPixel + b];
          value |= static_cast<std::uint32_t>(byte) << (8 * b);
          untouched = untouched && byte == kUntouched;
        }
        char c = untouched ? '.' : '?';
        for (unsigned n = 0; n < 16; ++n)
          if ((palette[n] & mask) == value) c = "0123456789abcdef"[n];
        line += c;
      }
      for (int b = width * bytesPerPixel; b < pitch; ++b)
        EXPECT_EQ(row[b], kUntouched) << "spare byte " << b << " of row " << y << " written";
      rows.push_back(line);
    }
    return rows;
  }

  int width, height, bytesPerPixel, pitch;
  std::vector<std::uint8_t> memory;
  TargetPalette palette{};
};

const Source kSmall({
    "1234",
    "5678",
    "9abc",
});

TEST(ScaledPicture, WholeScaleIsCentredOnBlackInEveryPixelSize) {
  for (const int bytes : {1, 2, 3, 4}) {
    SCOPED_TRACE(::testing::Message() << bytes << " bytes a pixel");
    Target t(10, 8, bytes);
    const TargetArea area{1, 1, 8, 6};
    const TargetRows rows = PaintRows(kSmall.View(), 0, 2, area, t.palette, t.View());
    FillAround(area, t.palette[0], t.View());
    EXPECT_EQ(rows.first, 1);
    EXPECT_EQ(rows.last, 6);
    EXPECT_EQ(t.Picture(), (std::vector<std::string>{
                               "0000000000",
                               "0112233440",
                               "0112233440",
                               "0556677880",
                               "0556677880",
                               "099aabbcc0",
                               "099aabbcc0",
                               "0000000000",
                           }));
  }
}

TEST(ScaledPicture, OnlyTheRowsAskedForArePainted) {
  struct Case {
    int first, last;
    TargetRows painted;
    std::vector<std::string> picture;
  } cases[] = {
      // Laid out by hand; the formatter would pack the rows unevenly.
      // clang-format off
      {1, 1, {4, 6}, {"...........", "...........", "...........", "...........",
                      "..555666777", "..555666777", "..555666777", "...........", "..........."}},
      {2, 9, {7, 8}, {"...........", "...........", "...........", "...........",
                      "...........", "...........", "...........", "..999aaabbb", "..999aaabbb"}},
      // clang-format on
  };
  const Source source({"123", "567", "9ab"});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rows " << c.first << ".." << c.last);
    Target t(11, 9, 4);
    // Three times across but not quite three times down: rows repeat unevenly.
    const TargetRows rows =
        PaintRows(source.View(), c.first, c.last, TargetArea{2, 1, 9, 8}, t.palette, t.View());
    EXPECT_EQ(rows.first, c.painted.first);
    EXPECT_EQ(rows.last, c.painted.last);
    EXPECT_EQ(t.Picture(), c.picture);
  }
}

TEST(ScaledPicture, ASmallerAreaTakesThePixelEachTargetPixelFallsOn) {
  const Source source({
      "01234567",
      "89abcdef",
      "76543210",
      "fedcba98",
      "00001111",
      "22223333",
  });
  Target t(4, 3, 4);
  const TargetArea area{0, 0, 4, 3};
  // Row 1 is not shown at half size: nothing to paint.
  const TargetRows none = PaintRows(source.View(), 1, 1, area, t.palette, t.View());
  EXPECT_GT(none.first, none.last);
  EXPECT_EQ(t.Picture(), (std::vector<std::string>{"....", "....", "...."}));

  const TargetRows all = PaintRows(source.View(), 0, 5, area, t.palette, t.View());
  EXPECT_EQ(all.first, 0);
  EXPECT_EQ(all.last, 2);
  EXPECT_EQ(t.Picture(), (std::vector<std::string>{"0246", "7531", "0011"}));
}

// The whole screen at each scale a desktop gets, every pixel checked against the block it
// belongs to: the wide rows go through the fast paths that small fixtures never reach.
TEST(ScaledPicture, FullScreenIsExactBlocksAtEveryScale) {
  constexpr int kW = 640, kH = 480;
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      screen[static_cast<std::size_t>(y) * kW + x] =
          static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) | 0x30);
  for (const int scale : {1, 2, 3, 4}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    const int tw = kW * scale + 6, th = kH * scale + 2;
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(tw) * th, 0xDEADBEEF);
    const PixelTarget target{memory.data(), tw, th, tw * 4, 4};
    TargetPalette palette{};
    for (unsigned n = 0; n < 16; ++n) palette[n] = 0xFF000000u | (n * 0x0A0B0Cu);
    const TargetArea area{3, 1, kW * scale, kH * scale};
    PaintRows(IndexedPicture{screen.data(), kW, kH}, 0, kH - 1, area, palette, target);
    FillAround(area, 0xFF000000u, target);
    int wrong = 0;
    for (int y = 0; y < th && wrong < 5; ++y) {
      for (int x = 0; x < tw && wrong < 5; ++x) {
        const bool inside =
            x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
        const std::uint32_t want =
            inside ? palette[screen[static_cast<std::size_t>((y - area.y) / scale) * kW +
                                    (x - area.x) / scale] &
                             15u]
                   : 0xFF000000u;
        const std::uint32_t got = memory[static_cast<std::size_t>(y) * tw + x];
        if (got != want) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                        << ", expected " << want;
          ++wrong;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
