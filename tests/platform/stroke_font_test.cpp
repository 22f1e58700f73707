/*
 * Tests the reader of Hershey-style stroke fonts and the text a surface draws with them. The
 * parsing tests build 96 small records as text, then wrap, damage or cut them and look at the
 * glyphs that come out, or at the refusal. The real script font is read from the installed
 * package, so the tests that use it need that file. The surface tests pass in a loader function
 * that counts its calls in a global, which the fixture sets back to zero before each test.
 */
#include "platform/stroke_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "tests/support/pixel_check.h"

namespace {

using platform::StrokeFont;
using platform::Surface;
using test_support::CountColour;

// Installed by the hershey-fonts-data package, a build dependency.
const char* const kScriptFontPath = "/usr/share/hershey-fonts/scriptc.jhf";

// A file that can't be opened gives an empty string, so callers have to check the size before they
// rely on the text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The format writes a number as its distance from the letter R: 0 is 'R', -9 is 'I' and 9 is '['.
char Coord(int v) { return static_cast<char>('R' + v); }

// One record: number, count, the left/right pair, then points where {99, 99} is a pen-up.
std::string Record(int number, int left, int right,
                   const std::vector<std::pair<int, int>>& points) {
  char header[32];
  // The header takes five columns for the number and three for the count. The count is in pairs
  // and includes the left/right pair, hence the 1 added: eight points give 9, and record 3000
  // starts with " 3000  9".
  std::snprintf(header, sizeof header, "%5d%3d", number, static_cast<int>(points.size()) + 1);
  std::string r = header;
  r += Coord(left);
  r += Coord(right);
  for (const auto& [x, y] : points) {
    if (x == 99) {
      r += " R";
    } else {
      r += Coord(x);
      r += Coord(y);
    }
  }
  return r;
}

// 96 records; glyph i is a two-stroke shape whose numbers depend on i.
std::vector<std::string> SyntheticRecords() {
  std::vector<std::string> records;
  for (int i = 0; i < 96; ++i) {
    // The half width runs from 3 to 9 and repeats every seven glyphs, while the height of the
    // second stroke repeats every five, so neighbouring glyphs differ and a shift by one record is
    // noticed.
    const int w = 3 + i % 7;
    records.push_back(Record(3000 + i, -w, w,
                             {{-w + 1, -9},
                              {0, 9},
                              {w - 1, -9},
                              {99, 99},
                              {-2, i % 5},
                              {2, i % 5},
                              {99, 99},
                              {0, -12}}));
  }
  return records;
}

std::string Join(const std::vector<std::string>& records, const char* lineEnd = "\n") {
  std::string text;
  for (const auto& r : records) text += r + lineEnd;
  return text;
}

// Wraps every record at `width` characters, as some font files are.
std::string Wrapped(const std::vector<std::string>& records, std::size_t width) {
  std::string text;
  // Each record starts on a new line and only its continuation is cut. A synthetic record is 26
  // characters long, so at width 9 it becomes lines of 9, 9 and 8, and the first cut falls between
  // the left and right letters.
  for (const auto& r : records)
    for (std::size_t at = 0; at < r.size(); at += width) text += r.substr(at, width) + "\n";
  return text;
}

void ExpectSameGlyphs(const StrokeFont& a, const StrokeFont& b) {
  ASSERT_EQ(a.size(), b.size());
  // These are the 95 codes from space to tilde. The font's 96th glyph belongs to code 127, for
  // which GlyphOf gives null.
  for (int c = 32; c < 127; ++c) {
    const auto* ga = a.GlyphOf(static_cast<char>(c));
    const auto* gb = b.GlyphOf(static_cast<char>(c));
    // A failed ASSERT leaves only this helper, not the test that called it; the caller's trace
    // names the variant.
    ASSERT_TRUE(ga && gb) << c;
    EXPECT_EQ(ga->left, gb->left) << c;
    EXPECT_EQ(ga->right, gb->right) << c;
    ASSERT_EQ(ga->strokes.size(), gb->strokes.size()) << c;
    for (std::size_t s = 0; s < ga->strokes.size(); ++s) {
      ASSERT_EQ(ga->strokes[s].size(), gb->strokes[s].size());
      for (std::size_t p = 0; p < ga->strokes[s].size(); ++p) {
        EXPECT_EQ(ga->strokes[s][p].x, gb->strokes[s][p].x);
        EXPECT_EQ(ga->strokes[s][p].y, gb->strokes[s][p].y);
      }
    }
  }
}

// ---- parsing ----

TEST(StrokeFontParse, ReadsExtentsAndPenUpSeparatedStrokes) {
  const auto font = StrokeFont::Parse(Join(SyntheticRecords()));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->size(), 96u);
  // '#' is code 35, three after the space. Record 3 has half width 3 + 3 % 7 = 6 and its second
  // stroke at height 3 % 5 = 3, which are the numbers expected below.
  const StrokeFont::Glyph* g = font->GlyphOf('#');  // record 3
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->left, -6);
  EXPECT_EQ(g->right, 6);
  ASSERT_EQ(g->strokes.size(), 3u);
  ASSERT_EQ(g->strokes[0].size(), 3u);
  EXPECT_EQ(g->strokes[0][1].x, 0);
  EXPECT_EQ(g->strokes[0][1].y, 9);
  ASSERT_EQ(g->strokes[1].size(), 2u);
  EXPECT_EQ(g->strokes[1][0].y, 3);
  ASSERT_EQ(g->strokes[2].size(), 1u) << "a single point is a stroke of its own";
  EXPECT_EQ(g->strokes[2][0].y, -12);

  // Codes 31 and 127 lie just outside the range on either side, and '~' is the last one inside it.
  EXPECT_EQ(font->GlyphOf('\x1f'), nullptr);
  EXPECT_EQ(font->GlyphOf('\x7f'), nullptr);
  EXPECT_NE(font->GlyphOf('~'), nullptr);
}

TEST(StrokeFontParse, WrappedLinesAndLineEndsGiveTheSameFont) {
  const auto records = SyntheticRecords();
  const auto plain = StrokeFont::Parse(Join(records));
  ASSERT_TRUE(plain);
  std::string blankLines = Join(records, "\n\n");
  // Dropping two characters removes the whole "\n\n" after the last record, so the text ends right
  // behind its final coordinate.
  blankLines.resize(blankLines.size() - 2);
  blankLines.insert(blankLines.begin(), '\n');
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"wrapped at 72", Wrapped(records, 72)},
           {"wrapped at 9", Wrapped(records, 9)},  // splits pen-ups and pairs across lines
           {"CRLF", Join(records, "\r\n")},
           {"blank lines and no final line end", blankLines}}) {
    SCOPED_TRACE(name);
    const auto other = StrokeFont::Parse(text);
    ASSERT_TRUE(other);
    ExpectSameGlyphs(*plain, *other);
  }
}

TEST(StrokeFontParse, RejectsDamagedText) {
  const auto records = SyntheticRecords();
  const std::string good = Join(records);
  // Replaces one record in a copy and leaves the other 95 intact, so a refusal can come only from
  // that record or from its effect on the next.
  auto withRecord = [&](std::size_t index, const std::string& replacement) {
    auto copy = records;
    copy[index] = replacement;
    return Join(copy);
  };
  // In a record, characters 0 to 4 are the number, 5 to 7 the count, 8 and 9 the left/right pair,
  // and points follow from 10. The cuts below rely on these places: "ZJ" at 8 means left 8 and
  // right -8, and position 12 is the x of the second point.
  const std::string first = records[0];
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"only blanks", "   \n\n  \n"},
      {"too few glyphs", Join(std::vector<std::string>(records.begin(), records.begin() + 95))},
      {"count too large", withRecord(5, first.substr(0, 5) + " 10" + first.substr(8))},
      {"count too large in the last record",
       withRecord(95, first.substr(0, 5) + " 10" + first.substr(8))},
      {"count too small", withRecord(5, first.substr(0, 5) + "  5" + first.substr(8))},
      {"count zero", withRecord(5, first.substr(0, 5) + "  0" + first.substr(8))},
      {"count not a number", withRecord(5, first.substr(0, 5) + " x9" + first.substr(8))},
      {"glyph number not a number", withRecord(7, "  3a7" + first.substr(5))},
      {"header cut short", withRecord(95, "  30")},
      {"control character as a coordinate",
       withRecord(9, first.substr(0, 12) + '\x01' + first.substr(13))},
      {"high byte as a coordinate", withRecord(9, first.substr(0, 12) + '\xe9' + first.substr(13))},
      {"blank not followed by R", withRecord(9, first.substr(0, 12) + " Q" + first.substr(14))},
      {"left beyond right", withRecord(3, first.substr(0, 8) + "ZJ" + first.substr(10))},
      {"garbage after the font", good + "not a glyph\n"},
  };
  for (const auto& [name, text] : cases) {
    EXPECT_FALSE(StrokeFont::Parse(text)) << name;
  }
  // Without this check the loop above would also pass with a parser that refuses everything.
  EXPECT_TRUE(StrokeFont::Parse(good)) << "the undamaged text parses";
}

TEST(StrokeFontParse, ScriptFontFileLoads) {
  const auto font = StrokeFont::Load(kScriptFontPath);
  ASSERT_TRUE(font) << kScriptFontPath;
  EXPECT_EQ(font->size(), 96u);
  const StrokeFont::Glyph* space = font->GlyphOf(' ');
  ASSERT_NE(space, nullptr);
  // A space draws nothing but still needs a width, or words would run together.
  EXPECT_TRUE(space->strokes.empty());
  EXPECT_GT(space->right, space->left);
  for (const char c : std::string("SapperfildoDO")) {
    const StrokeFont::Glyph* g = font->GlyphOf(c);
    ASSERT_NE(g, nullptr) << c;
    EXPECT_FALSE(g->strokes.empty()) << c;
  }
  EXPECT_FALSE(StrokeFont::Load("/nonexistent/scriptc.jhf"));
}

TEST(StrokeFontParse, TruncatedOrMutatedScriptFontNeverMisparses) {
  const std::string text = ReadFile(kScriptFontPath);
  // Stops here if the font file is missing, and keeps the size - 2 below from wrapping around on
  // an empty text.
  ASSERT_GT(text.size(), 1000u);
  // Cut anywhere before the last record: always rejected.
  const std::size_t lastRecord = text.rfind('\n', text.size() - 2);
  // The search for lastRecord starts before the file's final line end, so it finds the one in
  // front of the last line. Every cut in this loop therefore loses at least that line.
  for (std::size_t cut = 0; cut < lastRecord; cut += 53) {
    EXPECT_FALSE(StrokeFont::Parse(text.substr(0, cut))) << "cut at " << cut;
  }
  EXPECT_FALSE(StrokeFont::Parse(text.substr(0, lastRecord + 10)));
  // Random damage may or may not be detected, but never yields a broken font.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    std::string copy = text;
    // The generator starts from a fixed seed, so a failing round comes back the same on the next
    // run. Two of the three hits may fall on one byte, or write the value already there.
    for (int i = 0; i < 3; ++i) copy[rng() % copy.size()] = static_cast<char>(rng() % 256);
    const auto font = StrokeFont::Parse(copy);
    // A refusal is a good outcome too. What does parse must be complete: 96 glyphs, no left beyond
    // right and no empty stroke.
    if (!font) continue;
    ASSERT_EQ(font->size(), 96u);
    for (int c = 32; c < 127; ++c) {
      const auto* g = font->GlyphOf(static_cast<char>(c));
      ASSERT_NE(g, nullptr);
      EXPECT_LE(g->left, g->right);
      for (const auto& stroke : g->strokes) EXPECT_FALSE(stroke.empty());
    }
  }
}

// ---- the surface's use of it ----

int g_loads = 0;
// Counts the call before loading, so failed attempts count as well. A failed load becomes a null
// pointer, the same answer MissingLoader gives.
std::shared_ptr<const StrokeFont> CountingRealLoader() {
  ++g_loads;
  auto font = StrokeFont::Load(kScriptFontPath);
  return font ? std::make_shared<const StrokeFont>(std::move(*font)) : nullptr;
}
std::shared_ptr<const StrokeFont> MissingLoader() {
  ++g_loads;
  return nullptr;
}

class StrokeTextTest : public ::testing::Test {
 protected:
  // The counter is shared by all tests in the process, so without this the result would depend on
  // which ran earlier.
  void SetUp() override { g_loads = 0; }
  Surface s;
};

TEST_F(StrokeTextTest, FontIsLoadedOnceWhenFirstSelected) {
  s.SetStrokeFontLoader(&CountingRealLoader);
  // Setting the loader must not call it; the first selection of the script font does.
  EXPECT_EQ(g_loads, 0);
  s.settextstyle(platform::SCRIPT_FONT, 0, 0);
  s.settextstyle(platform::DEFAULT_FONT, 0, 0);
  s.settextstyle(platform::SCRIPT_FONT, 0, 0);
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(s.textfont(), platform::SCRIPT_FONT);
}

TEST_F(StrokeTextTest, MissingFontFallsBackToTheBitmapFontAtNormalSize) {
  s.SetStrokeFontLoader(&MissingLoader);
  s.setusercharsize(100, 55, 100, 45);
  s.settextstyle(platform::SCRIPT_FONT, 0, 0);
  s.settextstyle(platform::SCRIPT_FONT, 0, 0);
  EXPECT_EQ(g_loads, 1) << "a failed load is not retried";
  EXPECT_EQ(s.textfont(), platform::DEFAULT_FONT);
  // The user character size set above must not stretch the fallback: 11 characters of 8 pixels
  // make 88.
  EXPECT_EQ(s.textwidth("Sapperfield"), 88);
  EXPECT_EQ(s.textheight("Sapperfield"), 8);

  Surface bitmap;
  s.setcolor(14);
  bitmap.setcolor(14);
  s.outtextxy(1, 395, "Sapperfield for DOS");
  bitmap.outtextxy(1, 395, "Sapperfield for DOS");
  // The second surface never asked for the script font, so equal pixels show that the fallback
  // draws exactly as the bitmap font does.
  EXPECT_FALSE(test_support::FirstDifference(bitmap, s));

  Surface noLoader;
  noLoader.settextstyle(platform::SCRIPT_FONT, 0, 0);
  EXPECT_EQ(noLoader.textfont(), platform::DEFAULT_FONT);
}

TEST_F(StrokeTextTest, ScaledTextStaysInsideItsMeasuredBox) {
  s.SetStrokeFontLoader(&CountingRealLoader);
  s.settextstyle(platform::SCRIPT_FONT, 0, 0);
  const std::string title = "Sapperfield for DOS";
  s.setusercharsize(1, 1, 1, 1);
  const int w1 = s.textwidth(title), h1 = s.textheight(title);
  s.setusercharsize(100, 55, 100, 45);
  const int w = s.textwidth(title), h = s.textheight(title);
  // One pixel of tolerance allows for rounding the total. Rounding each of the 19 characters by
  // itself could drift further.
  EXPECT_NEAR(w, w1 * 100.0 / 55, 1.0);
  EXPECT_NEAR(h, h1 * 100.0 / 45, 1.0);
  EXPECT_NEAR(s.textwidth(title + title), 2 * w, 1.0);

  s.setcolor(14);
  s.setlinestyle(platform::USERBIT_LINE, 0xAAAA, 1);  // strokes are solid regardless
  const int x = 1, y = 395;
  s.outtextxy(x, y, title);
  const int drawn = CountColour(s, 0, 0, 639, 479, 14);
  EXPECT_GT(drawn, 500);
  // Left and right within the measured width; descenders may reach below the box.
  EXPECT_EQ(CountColour(s, x, y, x + w, 479, 14), drawn);
  // Ink in the left, right and lower halves shows that the text fills its box and isn't bunched in
  // one corner of it.
  EXPECT_GT(CountColour(s, x, y, x + w / 2, y + h, 14), 0);
  EXPECT_GT(CountColour(s, x + w / 2, y, x + w, y + h, 14), 0);
  EXPECT_GT(CountColour(s, x, y + h / 2, x + w, y + h, 14), 0);
  // A pattern would leave most stroke pixels without a neighbour.
  int lonely = 0;
  for (int py = y; py < 480; ++py)
    for (int px = x; px <= x + w; ++px) {
      if (s.getpixel(px, py) != 14) continue;
      int n = 0;
      // Looks at the eight pixels around this one; the test on dx and dy leaves out the pixel
      // itself, which would otherwise always count.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && s.getpixel(px + dx, py + dy) == 14;
      lonely += n == 0;
    }
  EXPECT_LT(lonely, drawn / 50);
}

// The corner textinkcorner gives is where drawing the text puts its first ink, in both
// fonts and at any size.
TEST_F(StrokeTextTest, InkCornerIsWhereTheTextsInkBegins) {
  const struct {
    const char* what;
    bool script;
    int size;
    const char* text;
  } cases[] = {
      {"script title", true, 0, "Sapperfield for DOS"}, {"script, leading space", true, 0, "  y"},
      {"8x8", false, 1, "Sapperfield for DOS"},         {"8x8 double", false, 2, "-10"},
      {"8x8, leading space", false, 1, " _"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new surface, so ink from the one before can't be taken for the first.
    Surface t;
    t.SetStrokeFontLoader(&CountingRealLoader);
    t.setusercharsize(100, 55, 100, 45);
    t.settextstyle(c.script ? platform::SCRIPT_FONT : platform::DEFAULT_FONT, 0, c.size);
    t.setcolor(14);
    t.outtextxy(100, 200, c.text);
    // Starting just past the screen's last column and row lets any ink lower them. The two minima
    // are taken separately, so the corner found may itself hold no ink.
    int firstX = 640, firstY = 480;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (t.getpixel(x, y) == 14) firstX = std::min(firstX, x), firstY = std::min(firstY, y);
    int dx = -1, dy = -1;
    ASSERT_TRUE(t.textinkcorner(c.text, dx, dy));
    // The offsets count from the position the text is drawn at: with the first ink in column 103,
    // dx has to be 3.
    EXPECT_EQ(100 + dx, firstX);
    EXPECT_EQ(200 + dy, firstY);
  }
  int dx = -1, dy = -1;
  EXPECT_FALSE(s.textinkcorner("   ", dx, dy)) << "spaces leave no ink";
  // Both offsets started at -1, so the call has to set them to 0 even when it returns false.
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

}  // namespace
