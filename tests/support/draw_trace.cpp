/*
 * Folds each draw call it is told of into a hash for the whole run and another for the current
 * step, then compares two such records. Drew updates both hashes, and BeginStep closes the current
 * step simply by appending a new one. Kept text plays no part in the hashes; FirstDivergence uses
 * it only to narrow a differing step down to a call.
 */
#include "tests/support/draw_trace.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace draw_trace {

namespace {

constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

void Fold(std::uint64_t& h, std::uint8_t byte) { h = (h ^ byte) * kPrime; }

// Shifts the word out low byte first, so the hash does not depend on the host's byte order: 0x0102
// folds as 02 01 00 00.
void FoldWord(std::uint64_t& h, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) Fold(h, static_cast<std::uint8_t>(v >> (8 * i)));
}

// The call's code, its arguments and the length and bytes of its data: no two different
// calls give the same bytes.
void FoldCall(std::uint64_t& h, platform::DrawCall call, std::span<const int> args,
              std::string_view data) {
  Fold(h, static_cast<std::uint8_t>(call));
  // The two counts mark where arguments end and data begins. Without them, the argument 65 with no
  // data would fold like the four data bytes 41 00 00 00 with no arguments.
  Fold(h, static_cast<std::uint8_t>(args.size()));
  for (const int a : args) FoldWord(h, static_cast<std::uint32_t>(a));
  FoldWord(h, static_cast<std::uint32_t>(data.size()));
  for (const char c : data) Fold(h, static_cast<std::uint8_t>(c));
}

const char* Name(platform::DrawCall call) {
  using platform::DrawCall;
  switch (call) {
    case DrawCall::kSetColor: return "setcolor";
    case DrawCall::kSetFillStyle: return "setfillstyle";
    case DrawCall::kSetLineStyle: return "setlinestyle";
    case DrawCall::kSetTextStyle: return "settextstyle";
    case DrawCall::kSetUserCharSize: return "setusercharsize";
    case DrawCall::kPutPixel: return "putpixel";
    case DrawCall::kLine: return "line";
    case DrawCall::kRectangle: return "rectangle";
    case DrawCall::kBar: return "bar";
    case DrawCall::kCircle: return "circle";
    case DrawCall::kEllipse: return "ellipse";
    case DrawCall::kFillEllipse: return "fillellipse";
    case DrawCall::kOutTextXY: return "outtextxy";
    case DrawCall::kGetImage: return "getimage";
    case DrawCall::kPutImage: return "putimage";
    case DrawCall::kClear: return "Clear";
    case DrawCall::kMouseShow: return "MouseShow";
    case DrawCall::kMouseHide: return "MouseHide";
  }
  return "?";
}

}  // namespace

DrawTrace::DrawTrace() : hash_(kOffsetBasis) {}

void DrawTrace::BeginStep(std::int64_t event, int part) {
  steps_.push_back(StepRecord{event, part, 0, kOffsetBasis});
}

void DrawTrace::Drew(platform::DrawCall call, std::span<const int> args, std::string_view data) {
  ++calls_;
  FoldCall(hash_, call, args, data);
  // A call drawn before any BeginStep opens a step for event -1, so back() below has an element to
  // return.
  if (steps_.empty()) BeginStep(-1);
  StepRecord& step = steps_.back();
  ++step.calls;
  FoldCall(step.hash, call, args, data);
  if (Kept(step.event)) {
    std::ostringstream os;
    os << step.event << "." << step.part << ": " << CallText(call, args, data);
    text_.push_back(TextLine{steps_.size() - 1, false, os.str()});
  }
}

void DrawTrace::Note(std::string_view note) {
  // Unlike Drew, a note opens no step: one made before the first step is dropped.
  if (steps_.empty() || !Kept(steps_.back().event)) return;
  std::ostringstream os;
  os << steps_.back().event << "." << steps_.back().part << ": -- " << note;
  text_.push_back(TextLine{steps_.size() - 1, true, os.str()});
}

std::string CallText(platform::DrawCall call, std::span<const int> args, std::string_view data) {
  std::ostringstream os;
  os << Name(call);
  for (const int a : args) os << " " << a;
  if (call == platform::DrawCall::kOutTextXY) {
    os << " \"" << data << "\"";
  } else if (!data.empty()) {
    std::uint64_t h = kOffsetBasis;
    for (const char c : data) Fold(h, static_cast<std::uint8_t>(c));
    os << " [" << data.size() << " bytes " << std::hex << std::setw(16) << std::setfill('0') << h
       << "]";
  }
  return os.str();
}

std::optional<Divergence> FirstDivergence(const DrawTrace& a, const DrawTrace& b) {
  const auto& sa = a.steps();
  const auto& sb = b.steps();
  // Stops at the end of the shorter list. If a has 3 steps and b has the same 3 plus 2 more, the
  // step reported is 3, one past the end of a.
  const auto [ia, ib] = std::mismatch(sa.begin(), sa.end(), sb.begin(), sb.end());
  if (ia == sa.end() && ib == sb.end() && a.hash() == b.hash()) return std::nullopt;
  Divergence d{static_cast<std::size_t>(ia - sa.begin()), std::nullopt};
  // The step's kept lines in each trace, compared line by line.
  const auto lines = [&](const DrawTrace& t) {
    std::vector<std::string_view> out;
    // Notes are skipped so that positions in the list count calls alone.
    for (const TextLine& line : t.text())
      if (line.step == d.step && !line.note) out.emplace_back(line.text);
    return out;
  };
  // The size check must come first, since d.step may lie past the end of either trace.
  const bool keptA = d.step < sa.size() && a.Kept(sa[d.step].event);
  const bool keptB = d.step < sb.size() && b.Kept(sb[d.step].event);
  if (keptA && keptB) {
    const auto la = lines(a);
    const auto lb = lines(b);
    const auto [ca, cb] = std::mismatch(la.begin(), la.end(), lb.begin(), lb.end());
    d.call = static_cast<std::size_t>(ca - la.begin());
  }
  return d;
}

}  // namespace draw_trace
