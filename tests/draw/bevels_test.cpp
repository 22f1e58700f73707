/*
 * Draws bevels, button faces and number fields on a scripted 640 by 480 screen and reads the
 * pixels back, with one plain check of number formatting. The screen is first flooded with a
 * colour that no drawing uses, so untouched pixels stand out from painted ones. Line style,
 * colour, fill and text size live on the screen and carry over from one call to the next, so the
 * tests set them before drawing and also check what is left afterwards. The pointer's hide counter
 * is compared in the same way, since drawing must leave it balanced.
 */
#include "draw/bevels.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "draw/number_text.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "tests/draw/paint_checks.h"
#include "tests/support/pixel_check.h"

namespace {

using drawtest::Box;
using drawtest::InkBox;
using drawtest::Shifted;
using drawtest::Snapshot;
using drawtest::TextInk;
using test_support::CountColour;
using test_support::RegionIs;

constexpr int kBlack = 0, kBlue = 1, kLightGrey = 7, kDarkGrey = 8, kWhite = 15;
constexpr int kUnused = 5;  // a colour the game never paints: shows what was left alone

// GoogleTest builds a new fixture for each test, so the machine, its screen state and the hide
// counter start fresh. Within one test they carry over between loop passes.
class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sm.machine.InitGraph();
    Clear();
  }
  // Resets pixels only. The fill style stays solid kUnused, while line style, text size and
  // drawing colour keep their last values, so loops that depend on those set them again.
  void Clear() {
    Screen().setfillstyle(platform::SOLID_FILL, kUnused);
    Screen().bar(0, 0, 639, 479);
  }
  platform::Surface& Screen() { return sm.Screen(); }
  int Pixel(int x, int y) { return Screen().getpixel(x, y); }
  int HideCounter() { return sm.machine.mouse().hideCounter(); }

  platform::ScriptedMachine sm;
};

// The cut keeps the first five characters, sign included. 32767 just fits, while -12345 has six
// characters and loses its last digit, giving "-1234".
TEST(NumberText, DecimalFormCutToFiveCharacters) {
  const struct {
    std::int16_t value;
    const char* text;
  } cases[] = {{0, "0"},         {7, "7"},          {-5, "-5"},
               {10, "10"},       {12345, "12345"},  {32767, "32767"},
               {-1234, "-1234"}, {-12345, "-1234"}, {-32768, "-3276"}};
  for (const auto& c : cases) EXPECT_EQ(draw::NumberText(c.value), c.text) << c.value;
}

// ---- DrawBevel

using BevelPaint = PaintTest;

// Ring i lies i pixels inside the rectangle, so depth 3 covers x = 100, 101 and 102 on the left.
// The top-right and bottom-left corners belong to both colours' edges and must end up in the
// second one.
TEST_F(BevelPaint, EveryRingIsLightTopLeftAndDarkBottomRightWithTheSecondColourOnTwoCorners) {
  const struct {
    int depth;
    bool sunken;
  } cases[] = {{1, false}, {1, true}, {3, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "depth " << c.depth << " sunken " << c.sunken);
    Clear();
    // DrawBevel uses whatever line style is current, so a dotted one would leave gaps at the
    // probed pixels.
    Screen().setlinestyle(platform::SOLID_LINE, 0, 1);
    draw::DrawBevel(100, 50, 140, 80, static_cast<std::int16_t>(c.depth), c.sunken);
    const int first = c.sunken ? kDarkGrey : kWhite;
    const int second = c.sunken ? kWhite : kDarkGrey;
    for (int i = 0; i < c.depth; ++i) {
      EXPECT_EQ(Pixel(100 + i, 50 + i), first) << "top-left, ring " << i;
      EXPECT_EQ(Pixel(140 - i, 50 + i), second) << "top-right, ring " << i;
      EXPECT_EQ(Pixel(100 + i, 80 - i), second) << "bottom-left, ring " << i;
      EXPECT_EQ(Pixel(140 - i, 80 - i), second) << "bottom-right, ring " << i;
      EXPECT_EQ(Pixel(120, 50 + i), first) << "top edge, ring " << i;
      EXPECT_EQ(Pixel(100 + i, 65), first) << "left edge, ring " << i;
      EXPECT_EQ(Pixel(140 - i, 65), second) << "right edge, ring " << i;
      EXPECT_EQ(Pixel(120, 80 - i), second) << "bottom edge, ring " << i;
    }
    // The first pixel past the innermost ring, (103, 53) at depth 3, must keep the filler: a bevel
    // does not fill its inside.
    EXPECT_EQ(Pixel(100 + c.depth, 50 + c.depth), kUnused) << "inside the rings";
    EXPECT_EQ(Pixel(99, 49), kUnused) << "outside the rectangle";
    EXPECT_EQ(Screen().getcolor(), second) << "colour left for the caller";
  }
}

// The snapshots reach 10 pixels beyond the rectangle, so rings growing outwards from a negative
// depth would be caught too. Colour 12 is neither of the bevel's colours, so a stray colour change
// shows.
TEST_F(BevelPaint, ZeroOrNegativeDepthDrawsNothingAndKeepsTheColour) {
  for (const std::int16_t depth : std::initializer_list<std::int16_t>{0, -1, -5}) {
    Screen().setcolor(12);
    const auto before = Snapshot(Screen(), 90, 40, 150, 90);
    draw::DrawBevel(100, 50, 140, 80, depth, false);
    EXPECT_EQ(Snapshot(Screen(), 90, 40, 150, 90), before) << depth;
    EXPECT_EQ(Screen().getcolor(), 12) << depth;
  }
}

TEST_F(BevelPaint, DrawsInTheCurrentLineStyleAndLeavesThePointerAlone) {
  const int counter = HideCounter();
  // The pattern 0xAAAA has every other bit set. The 39 pixels from x = 101 to 139 therefore split
  // 19 to 20, and the limit of 15 holds whichever phase the pattern starts in.
  Screen().setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);
  draw::DrawBevel(100, 50, 140, 80, 1, false);
  // Dotted: the top edge alternates between white and what was there.
  EXPECT_GT(CountColour(Screen(), 101, 50, 139, 50, kWhite), 15);
  EXPECT_GT(CountColour(Screen(), 101, 50, 139, 50, kUnused), 15);
  EXPECT_EQ(Screen().linestyle(), platform::USERBIT_LINE);
  EXPECT_EQ(HideCounter(), counter);
}

// ---- DrawButtonFace

using ButtonFacePaint = PaintTest;

// With characters 8 pixels wide and high, the offsets follow (w - 8 * length) / 2 + 1 and (h - 8)
// / 2 + 1. For "OK" in 40 by 20 that is 12 + 1 = 13 and 6 + 1 = 7. For the seven-letter caption,
// -41 / 2 is -20 and gives -19; rounding down instead would give -20.
TEST_F(ButtonFacePaint, CaptionIsCentredWithTruncatingDivisions) {
  const struct {
    int w, h;  // x2 - x1, y2 - y1
    const char* caption;
    int dx, dy;  // where the caption's top-left corner lands, from (x1, y1)
  } cases[] = {
      {14, 12, "x", 4, 2},       // the close button's "x" sits one pixel higher
      {14, 12, "X", 4, 3},       // ... but only the lower-case one-letter "x"
      {50, 10, "Custom", 2, 2},  // the window's Custom button
      {40, 20, "OK", 13, 7},
      {15, 5, "ABCDEFG", -19, 0},  // wider than the face: -41 / 2 and -3 / 2 toward zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const Box glyphs = TextInk(Screen(), c.caption);
    Clear();
    const int x1 = 200, y1 = 100;
    // Depth 0 draws no black outline, so the only black ink in the searched area is the caption,
    // even where it sticks out past the face.
    draw::DrawButtonFace(x1, y1, static_cast<std::int16_t>(x1 + c.w),
                         static_cast<std::int16_t>(y1 + c.h), 0, c.caption, false);
    EXPECT_EQ(InkBox(Screen(), kBlack, 100, 50, 400, 200), Shifted(glyphs, x1 + c.dx, y1 + c.dy));
  }
}

// Pressing swaps the bevel's colours and moves the caption by one pixel each way, from (123, 112)
// to (124, 113). The ink search stops at the face's edge because the black outline lies one pixel
// outside it.
TEST_F(ButtonFacePaint, PressedFaceIsSunkenWithItsCaptionMovedDownRight) {
  const Box glyphs = TextInk(Screen(), "Go");
  draw::DrawButtonFace(100, 100, 160, 130, 2, "Go", true);
  EXPECT_EQ(Pixel(100, 100), kDarkGrey);
  EXPECT_EQ(Pixel(160, 130), kWhite);
  EXPECT_EQ(Pixel(130, 115), kLightGrey);
  // Unpressed the caption would start at (100 + 23, 100 + 12).
  EXPECT_EQ(InkBox(Screen(), kBlack, 100, 100, 160, 130), Shifted(glyphs, 124, 113));
  EXPECT_TRUE(RegionIs(Screen(), 99, 99, 161, 99, kBlack)) << "outline";
  EXPECT_TRUE(RegionIs(Screen(), 161, 99, 161, 131, kBlack)) << "outline";
}

// The compared area includes a one-pixel margin, so an outline, a bevel or a shifted caption in
// the pressed case would all break the match.
TEST_F(ButtonFacePaint, DepthZeroIsFlatWithoutOutlineAndIgnoresPressed) {
  draw::DrawButtonFace(100, 100, 160, 130, 0, "Go", false);
  const auto unpressed = Snapshot(Screen(), 99, 99, 161, 131);
  EXPECT_EQ(Pixel(99, 99), kUnused);
  EXPECT_EQ(Pixel(161, 131), kUnused);
  EXPECT_EQ(Pixel(100, 100), kLightGrey);
  EXPECT_EQ(Pixel(160, 130), kLightGrey);
  Clear();
  draw::DrawButtonFace(100, 100, 160, 130, 0, "Go", true);
  EXPECT_EQ(Snapshot(Screen(), 99, 99, 161, 131), unpressed);
}

// The outline depends on the depth being non-zero, but the bevel and the pressed shift need a
// positive depth. The snapshots leave out the margin so that the outline does not count as a
// difference.
TEST_F(ButtonFacePaint, NegativeDepthHasOutlineButNoBevelAndDoesNotMoveTheCaption) {
  draw::DrawButtonFace(100, 100, 160, 130, 0, "Go", false);
  const auto flat = Snapshot(Screen(), 100, 100, 160, 130);
  Clear();
  draw::DrawButtonFace(100, 100, 160, 130, -1, "Go", true);
  EXPECT_EQ(Snapshot(Screen(), 100, 100, 160, 130), flat);
  EXPECT_EQ(Pixel(99, 99), kBlack);
  EXPECT_EQ(Pixel(161, 131), kBlack);
}

// The cut has to come before the centring. All 43 characters would start at 10 + (590 - 344) / 2 +
// 1 = 134, the 40 kept ones at 146, so centring by the full length would shift the picture.
TEST_F(ButtonFacePaint, CaptionIsCutToFortyCharacters) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  ASSERT_EQ(forty.size(), 40u);
  draw::DrawButtonFace(10, 100, 600, 130, 1, forty + "EFG", false);
  const auto cut = Snapshot(Screen(), 0, 90, 639, 140);
  Clear();
  draw::DrawButtonFace(10, 100, 600, 130, 1, forty, false);
  EXPECT_EQ(Snapshot(Screen(), 0, 90, 639, 140), cut);
}

// The bevel takes the outermost ring of the face, which leaves 101..159 by 101..129 plain grey
// when there is no text.
TEST_F(ButtonFacePaint, EmptyCaptionDrawsFaceBevelAndOutlineOnly) {
  draw::DrawButtonFace(100, 100, 160, 130, 1, "", false);
  EXPECT_EQ(CountColour(Screen(), 100, 100, 160, 130, kBlack), 0);
  EXPECT_EQ(Pixel(99, 99), kBlack);
  EXPECT_EQ(Pixel(100, 100), kWhite);
  EXPECT_TRUE(RegionIs(Screen(), 101, 101, 159, 129, kLightGrey));
}

TEST_F(ButtonFacePaint, LeavesBlackSolidGreyAndSolidLinesAndBalancesThePointer) {
  // The order matters: the counter starts at -1, hidden, and the single MouseShow before the
  // second pass raises it to 0.
  for (int start : {-1, 0}) {
    SCOPED_TRACE(start);
    if (start == 0) input::MouseShow();
    ASSERT_EQ(HideCounter(), start);
    // Dotted lines and fill colour 3 differ from the expected end state, so the checks below prove
    // that the call set its own styles.
    Screen().setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);
    Screen().setfillstyle(platform::SOLID_FILL, 3);
    draw::DrawButtonFace(100, 100, 160, 130, 2, "Go", true);
    EXPECT_EQ(Screen().getcolor(), kBlack);
    EXPECT_EQ(Screen().fillpattern(), platform::SOLID_FILL);
    EXPECT_EQ(Screen().fillcolour(), kLightGrey);
    EXPECT_EQ(Screen().linestyle(), platform::SOLID_LINE);
    EXPECT_EQ(HideCounter(), start);
  }
}

TEST_F(ButtonFacePaint, BevelAndOutlineAreSolidEvenWhenDottedLinesWereCurrent) {
  Screen().setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);
  draw::DrawButtonFace(100, 100, 160, 130, 1, "", false);
  // Stops at 159 because the top-right corner takes the bevel's second colour.
  EXPECT_TRUE(RegionIs(Screen(), 100, 100, 159, 100, kWhite));
  EXPECT_TRUE(RegionIs(Screen(), 99, 131, 161, 131, kBlack));
}

// ---- DrawNumberField

using NumberFieldPaint = PaintTest;

// The bar runs from (x, y) to its far corner inclusive. The value 9 gives one character plus one
// spare, so it ends at x = 116 and y = 108, and column 117 must be untouched. The value 11 also
// ends at 116, but without a spare character.
TEST_F(NumberFieldPaint, BarIsOneCharacterWiderForValuesEndingInZeroOrNine) {
  const struct {
    std::int16_t value;
    const char* text;
    bool wider;
    int size;
  } cases[] = {
      {9, "9", true, 0},          {10, "10", true, 0},   {0, "0", true, 0},
      {-10, "-10", true, 0},      {-19, "-19", true, 0}, {11, "11", false, 0},
      {-5, "-5", false, 0},       {-1, "-1", false, 0},  {-32768, "-3276", false, 0},
      {32767, "32767", false, 0}, {10, "10", true, 2},   {-5, "-5", false, 2},
  };
  const int x = 100, y = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " size " << c.size);
    const Box glyphs = TextInk(Screen(), c.text, c.size);
    Clear();
    // The field takes its character size from the current text style, so size 2 doubles both the
    // text and the bar.
    Screen().settextstyle(platform::DEFAULT_FONT, 0, c.size);
    const int charWidth = c.size == 2 ? 16 : 8;
    const int right = x + charWidth * (static_cast<int>(std::string(c.text).size()) + c.wider);
    const int bottom = y + charWidth;  // one row below the text
    draw::DrawNumberField(x, y, c.value, kBlue, kLightGrey);
    EXPECT_EQ(InkBox(Screen(), kBlue, x - 10, y - 10, x + 150, y + 40), Shifted(glyphs, x, y));
    EXPECT_NE(Pixel(right, y), kUnused);
    EXPECT_NE(Pixel(right, bottom), kUnused);
    EXPECT_EQ(Pixel(right + 1, y), kUnused);
    EXPECT_EQ(Pixel(x, bottom + 1), kUnused);
    EXPECT_EQ(Pixel(x - 1, y), kUnused);
    EXPECT_EQ(Pixel(x, y - 1), kUnused);
    Screen().settextstyle(platform::DEFAULT_FONT, 0, 0);
  }
}

// A number gets shorter when it steps to one ending in 9 or 0, such as 10 to 9 or -1 to 0. The
// spare character of the new bar then covers the old last digit. Both draws use the same ink, so
// any leftover would widen the ink box.
TEST_F(NumberFieldPaint, ValueLosingACharacterLeavesNoStaleDigit) {
  const struct {
    std::int16_t before, after;
    const char* text;
  } cases[] = {{10, 9, "9"}, {100, 99, "99"}, {-10, -9, "-9"}, {-1, 0, "0"}};
  for (int size : {0, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.after << " size " << size);
      const Box glyphs = TextInk(Screen(), c.text, size);
      Clear();
      Screen().settextstyle(platform::DEFAULT_FONT, 0, size);
      draw::DrawNumberField(100, 100, c.before, 4, kLightGrey);
      draw::DrawNumberField(100, 100, c.after, 4, kLightGrey);
      EXPECT_EQ(InkBox(Screen(), 4, 90, 90, 250, 140), Shifted(glyphs, 100, 100));
      Screen().settextstyle(platform::DEFAULT_FONT, 0, 0);
    }
  }
}

TEST_F(NumberFieldPaint, LeavesTextColourAndBackgroundFillAndThePointerAlone) {
  const int counter = HideCounter();
  draw::DrawNumberField(100, 100, 42, 4, 3);
  EXPECT_EQ(Screen().getcolor(), 4);
  EXPECT_EQ(Screen().fillpattern(), platform::SOLID_FILL);
  EXPECT_EQ(Screen().fillcolour(), 3);
  // Row 108 is the bar's extra row below the 8-pixel text, so it shows pure background.
  EXPECT_EQ(Pixel(100, 108), 3);
  EXPECT_EQ(HideCounter(), counter);
}

}  // namespace
