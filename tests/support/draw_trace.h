#pragma once
// A record of how the game draws: every call the screen's draw observer is told of, folded
// into one FNV-1a hash for the whole run and one for each step of input, so two builds
// played with the same input can be compared and the first step where they part found.
// The calls of chosen steps can also be kept as text, to see which call differs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace draw_trace {

// A kept line: a call, or a note on the input (not part of any hash).
struct TextLine {
  std::size_t step = 0;  // the index into steps()
  bool note = false;
  std::string text;  // "event.part: call args", or "event.part: -- note"
};

// What was drawn from the moment one step of input was given until the next.
struct StepRecord {
  std::int64_t event = -1;  // the input step it belongs to; -1 before the first
  int part = 0;             // the piece of that step, when it was given in pieces
  std::uint64_t calls = 0;
  std::uint64_t hash = 0;
  friend bool operator==(const StepRecord&, const StepRecord&) = default;
};

class DrawTrace : public platform::DrawObserver {
 public:
  DrawTrace();

  void Drew(platform::DrawCall call, std::span<const int> args, std::string_view data) override;

  // The calls from now on belong to this step.
  void BeginStep(std::int64_t event, int part = 0);
  // Keeps the calls of the events first..last (inclusive) as lines of text.
  void KeepText(std::int64_t first, std::int64_t last) {
    textFirst_ = first;
    textLast_ = last;
  }
  // Adds a note to the text kept for the current step, if it is kept.
  void Note(std::string_view note);

  std::uint64_t hash() const { return hash_; }
  std::uint64_t calls() const { return calls_; }
  const std::vector<StepRecord>& steps() const { return steps_; }
  const std::vector<TextLine>& text() const { return text_; }
  bool Kept(std::int64_t event) const { return event >= textFirst_ && event <= textLast_; }

 private:
  std::uint64_t hash_;
  std::uint64_t calls_ = 0;
  std::vector<StepRecord> steps_;
  std::int64_t textFirst_ = 0;
  std::int64_t textLast_ = -1;
  std::vector<TextLine> text_;
};

// A call as text: its machine name, its arguments, and its text (or its block's size and
// hash).
std::string CallText(platform::DrawCall call, std::span<const int> args, std::string_view data);

// Where two traces first part: the step (an index into both steps()), and when both kept
// that step as text, the call within it (its index among the step's calls).
struct Divergence {
  std::size_t step = 0;
  std::optional<std::size_t> call;
};
std::optional<Divergence> FirstDivergence(const DrawTrace& a, const DrawTrace& b);

}  // namespace draw_trace
