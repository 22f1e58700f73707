/*
 * Keeps a copy of the last picture taken and finds the rows in which a new one differs. Behind
 * compares just the version and the pointer flag, while TakeRows compares bytes and updates the
 * copy.
 */
#include "platform/screen_tracker.h"

#include <cstring>

namespace platform {

ScreenTracker::ScreenTracker(int width, int height)
    : width_(width),
      height_(height),
      shown_(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height))) {}

bool ScreenTracker::Behind(std::uint64_t version, bool pointerVisible) const {
  return !shownOnce_ || version != version_ || pointerVisible != pointerShown_;
}

const std::vector<RowRun>& ScreenTracker::TakeRows(const std::uint8_t* pixels,
                                                   std::uint64_t version) {
  // The caller gets a reference to this vector, so the next call overwrites the earlier result.
  changed_.clear();
  if (shownOnce_ && version == version_) return changed_;
  const auto width = static_cast<std::size_t>(width_);
  for (int y = 0; y < height_; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    if (shownOnce_ && std::memcmp(pixels + at, shown_.get() + at, width) == 0) continue;
    // Changed rows 3, 4 and 7 become the runs 3..4 and 7..7.
    if (!changed_.empty() && changed_.back().last == y - 1) {
      changed_.back().last = y;
    } else {
      changed_.push_back(RowRun{y, y});
    }
  }
  for (const RowRun& run : changed_) {
    const std::size_t at = static_cast<std::size_t>(run.first) * width;
    std::memcpy(shown_.get() + at, pixels + at,
                static_cast<std::size_t>(run.last - run.first + 1) * width);
  }
  // Stored even when no row differed, so the same version is not compared again.
  version_ = version;
  shownOnce_ = true;
  return changed_;
}

bool ScreenTracker::TakePointer(bool visible) {
  if (visible == pointerShown_) return false;
  pointerShown_ = visible;
  return true;
}

}  // namespace platform
