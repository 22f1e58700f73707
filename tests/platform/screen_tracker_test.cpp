/*
 * Feeds small hand-written pictures to a ScreenTracker and checks which rows it reports as
 * changed. The tracker holds the picture on show, the version it was taken at and whether the
 * pointer is shown. Behind asks whether a version and pointer state are news, TakeRows takes over
 * the pixels and returns the runs that differ, and TakePointer takes over the pointer state. Rows
 * and pointer are taken separately, so a caller that finds itself behind has to offer both.
 */
#include "platform/screen_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Lets a failed expectation print runs readably. GoogleTest finds it by argument-dependent lookup,
// so it has to stay in the namespace of RowRun, outside the unnamed one. Both ends belong to the
// run: 2..2 is one row.
void PrintTo(const RowRun& run, std::ostream* os) {
  *os << "rows " << run.first << ".." << run.last;
}

namespace {

// A small screen of colour numbers written as hex digits, one string a row.
using Picture = std::vector<std::string>;

// One byte a pixel, rows packed without padding, as TakeRows reads them: "2a2" becomes 2, 10, 2.
std::vector<std::uint8_t> Pixels(const Picture& rows) {
  std::vector<std::uint8_t> pixels;
  for (const std::string& row : rows)
    for (const char c : row)
      pixels.push_back(static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
  return pixels;
}

// What the tracker holds as on show, in the same digits.
Picture Shown(const ScreenTracker& tracker, int width, int height) {
  Picture rows;
  // The tracker's pixels are read as packed rows too, so one pointer walks through them all.
  const std::uint8_t* p = tracker.shown();
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += "0123456789abcdef"[*p++ & 15];
    rows.push_back(row);
  }
  return rows;
}

constexpr int kWidth = 3;
constexpr int kHeight = 6;
// Each row has a colour of its own, so a row compared with or copied to the wrong place shows up.
const Picture kBefore = {"000", "111", "222", "333", "444", "555"};

TEST(ScreenTracker, GivesTheRunsOfRowsThatDifferFromThePictureOnShow) {
  struct Case {
    const char* name;
    Picture after;
    std::vector<RowRun> runs;
    RowRun span;  // the first changed row to the last, as the web page takes them
  };
  const Case cases[] = {
      {"nothing differs", kBefore, {}, {}},
      {"one pixel in a middle row", {"000", "111", "2a2", "333", "444", "555"}, {{2, 2}}, {2, 2}},
      {"the last pixel of a row", {"000", "111", "222", "33f", "444", "555"}, {{3, 3}}, {3, 3}},
      {"neighbouring rows are one run",
       {"000", "1f1", "f22", "333", "444", "555"},
       {{1, 2}},
       {1, 2}},
      {"separate runs", {"000", "111", "2f2", "33f", "444", "f55"}, {{2, 3}, {5, 5}}, {2, 5}},
      {"the first and the last row",
       {"00f", "111", "222", "333", "444", "f55"},
       {{0, 0}, {5, 5}},
       {0, 5}},
      {"every row", {"fff", "fff", "fff", "fff", "fff", "fff"}, {{0, 5}}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker tracker(kWidth, kHeight);
    // The first picture is reported whole whatever it holds, so it is taken here and its runs
    // ignored; only the second call is under test. That one needs a new version, or the pixels
    // would not be compared.
    tracker.TakeRows(Pixels(kBefore).data(), 1);
    const std::vector<std::uint8_t> after = Pixels(c.after);
    EXPECT_EQ(tracker.TakeRows(after.data(), 2), c.runs);
    EXPECT_EQ(Shown(tracker, kWidth, kHeight), c.after) << "the new picture is the one on show";
    // Span is asked only when there is a run to span. It may cover unchanged rows: runs 2..3 and
    // 5..5 give 2..5, row 4 included.
    if (!c.runs.empty()) {
      EXPECT_EQ(Span(c.runs), c.span);
    }
  }
}

TEST(ScreenTracker, ChangesCountFromThePictureOnShowNotFromTheFirst) {
  ScreenTracker tracker(kWidth, kHeight);
  const Picture changed = {"000", "1f1", "222", "333", "444", "555"};
  tracker.TakeRows(Pixels(kBefore).data(), 1);
  // Row 1 goes from 111 to 1f1, stays, then goes back. A tracker comparing with the first picture
  // would report row 1 at version 3 and nothing at version 4.
  EXPECT_EQ(tracker.TakeRows(Pixels(changed).data(), 2), (std::vector<RowRun>{{1, 1}}));
  EXPECT_EQ(tracker.TakeRows(Pixels(changed).data(), 3), std::vector<RowRun>{})
      << "drawn again the same";
  EXPECT_EQ(tracker.TakeRows(Pixels(kBefore).data(), 4), (std::vector<RowRun>{{1, 1}}))
      << "drawn back as it was first";
  // The pixels handed in were temporaries, gone by now, so the tracker must have kept a copy of
  // its own.
  EXPECT_EQ(Shown(tracker, kWidth, kHeight), kBefore);
}

TEST(ScreenTracker, TheFirstPictureIsWholeWhateverItHolds) {
  // Blank pixels at the version a new surface starts at: still every row, once.
  const Picture blank = {"000", "000", "000", "000", "000", "000"};
  ScreenTracker tracker(kWidth, kHeight);
  // Version 0 counts as news as long as nothing has been taken, so a fresh tracker cannot mistake
  // it for one already on show.
  EXPECT_TRUE(tracker.Behind(0, false));
  EXPECT_EQ(tracker.TakeRows(Pixels(blank).data(), 0), (std::vector<RowRun>{{0, kHeight - 1}}));
  EXPECT_FALSE(tracker.Behind(0, false));
  EXPECT_EQ(tracker.TakeRows(Pixels(blank).data(), 0), std::vector<RowRun>{});

  ScreenTracker full;
  const std::vector<std::uint8_t> screen(std::size_t{kScreenWidth} * kScreenHeight, 7);
  EXPECT_EQ(full.TakeRows(screen.data(), 5), (std::vector<RowRun>{{0, kScreenHeight - 1}}))
      << "a screen-sized tracker by default";
}

TEST(ScreenTracker, ARedrawOfTheSamePixelsIsNewsButNoPicture) {
  ScreenTracker tracker(kWidth, kHeight);
  tracker.TakeRows(Pixels(kBefore).data(), 1);
  EXPECT_FALSE(tracker.Behind(1, false));
  EXPECT_TRUE(tracker.Behind(2, false)) << "a new version may hold new pixels";
  // An empty result still records version 2; otherwise the tracker would stay behind and compare
  // the same pixels again and again.
  EXPECT_EQ(tracker.TakeRows(Pixels(kBefore).data(), 2), std::vector<RowRun>{});
  EXPECT_FALSE(tracker.Behind(2, false)) << "taken, though nothing was to show";
}

TEST(ScreenTracker, AVersionOnShowIsNotComparedAgain) {
  // Only the surface's drawing moves its version; pixels under an old one are not read.
  ScreenTracker tracker(kWidth, kHeight);
  tracker.TakeRows(Pixels(kBefore).data(), 1);
  const Picture other = {"fff", "fff", "fff", "fff", "fff", "fff"};
  // All six rows differ, yet version 1 is already on show, so no run comes back and the held
  // picture stays. Whoever changes pixels must therefore bring a new version with them.
  EXPECT_EQ(tracker.TakeRows(Pixels(other).data(), 1), std::vector<RowRun>{});
  EXPECT_EQ(Shown(tracker, kWidth, kHeight), kBefore);
}

TEST(ScreenTracker, ThePointerShownOrHiddenAloneIsNews) {
  ScreenTracker tracker(kWidth, kHeight);
  EXPECT_FALSE(tracker.pointerShown()) << "hidden to begin with";
  // The result tells whether the state changed, so hiding a hidden pointer gives false.
  EXPECT_FALSE(tracker.TakePointer(false));
  tracker.TakeRows(Pixels(kBefore).data(), 1);
  ASSERT_FALSE(tracker.Behind(1, false));

  // The version is still 1; the pointer state alone puts the tracker behind.
  EXPECT_TRUE(tracker.Behind(1, true));
  EXPECT_EQ(tracker.TakeRows(Pixels(kBefore).data(), 1), std::vector<RowRun>{})
      << "no rows to show for it";
  // Taking the pointer is what settles this news, as the rows had nothing to give.
  EXPECT_TRUE(tracker.TakePointer(true));
  EXPECT_TRUE(tracker.pointerShown());
  EXPECT_FALSE(tracker.Behind(1, true));
  EXPECT_FALSE(tracker.TakePointer(true)) << "shown already";

  // Hiding is news in the same way as showing, again with the version unmoved.
  EXPECT_TRUE(tracker.Behind(1, false));
  EXPECT_TRUE(tracker.TakePointer(false));
  EXPECT_FALSE(tracker.pointerShown());
  EXPECT_FALSE(tracker.Behind(1, false));
}

}  // namespace
}  // namespace platform
