#pragma once
// What a host has on show and what changed since: the colour numbers of the last picture,
// the surface version it was taken at and the pointer's visibility. Plain memory, so both
// hosts share it and tests run it without a window.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"

namespace platform {

// Screen rows first..last.
struct RowRun {
  int first, last;
  friend bool operator==(const RowRun&, const RowRun&) = default;
};

class ScreenTracker {
 public:
  // A screen of width by height colour numbers, one byte each, row after row.
  explicit ScreenTracker(int width = kScreenWidth, int height = kScreenHeight);

  // Whether the screen may differ from what is on show: nothing shown yet, a version of the
  // pixels not taken yet, or the pointer shown or hidden since.
  bool Behind(std::uint64_t version, bool pointerVisible) const;

  // Takes the pixels into the picture on show and gives the runs of rows that differ from
  // it, top to bottom; the first picture is every row. When version is the one on show the
  // pixels are not even compared: a screen that was not drawn on has not changed.
  const std::vector<RowRun>& TakeRows(const std::uint8_t* pixels, std::uint64_t version);

  // Takes the pointer's visibility; true when it differs from what was on show. The pointer
  // starts hidden.
  bool TakePointer(bool visible);

  // The colour numbers on show, row after row.
  const std::uint8_t* shown() const { return shown_.get(); }
  bool pointerShown() const { return pointerShown_; }

 private:
  int width_, height_;
  std::unique_ptr<std::uint8_t[]> shown_;
  bool shownOnce_ = false;
  std::uint64_t version_ = 0;
  bool pointerShown_ = false;
  std::vector<RowRun> changed_;
};

// The first changed row to the last, as one run; the runs must not be empty.
inline RowRun Span(const std::vector<RowRun>& runs) {
  return RowRun{runs.front().first, runs.back().last};
}

}  // namespace platform
