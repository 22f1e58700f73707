// Records how the game draws under seeded random play, to compare two builds of it.
//   sapper_trace [--natural] [--whole-steps] SEEDS EVENTS OUTPUT
//     plays seeds 1..SEEDS for EVENTS steps each; writes a line per seed to OUTPUT
//     (seed, events, passes, calls, hash) and a line per step that drew to OUTPUT.steps
//     (seed, event, part, calls, hash)
//   sapper_trace [--natural] [--whole-steps] --dump SEED FIRST [LAST]
//     prints every call of the events FIRST..LAST of a seed
//   sapper_trace --compare BEFORE.steps AFTER.steps
//     names, for each seed, the first step where the two differ; fails if any does
// --natural gives the generator's steps as they come (see tests/support/trace_play.h);
// --whole-steps does not give a move and a change of the buttons as two steps.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/random_play.h"
#include "tests/support/trace_play.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: sapper_trace [--natural] [--whole-steps] SEEDS EVENTS OUTPUT\n"
               "       sapper_trace [--natural] [--whole-steps] --dump SEED FIRST [LAST]\n"
               "       sapper_trace --compare BEFORE.steps AFTER.steps\n");
  return 2;
}

bool Number(const std::string& text, std::uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

std::string Hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

int Record(const random_play::TracePlay::Options& options, std::uint64_t seeds,
           std::uint64_t events, const std::string& path) {
  std::ofstream out(path);
  std::ofstream steps(path + ".steps");
  if (!out || !steps) {
    std::fprintf(stderr, "sapper_trace: cannot write %s\n", path.c_str());
    return 1;
  }
  out << "# seed events passes calls hash\n";
  steps << "# seed event part calls hash\n";
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  std::uint64_t holds = 0;
  std::uint64_t leftOut = 0;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    random_play::SeededEntropy entropy(seed);
    random_play::TracePlay play(entropy, options);
    const std::string failure = play.Run(events);
    if (!failure.empty()) {
      std::fprintf(stderr, "sapper_trace: seed %" PRIu64 ": %s\n", seed, failure.c_str());
      status = 1;
    }
    holds += play.holds();
    leftOut += play.holdsLeftOut();
    const draw_trace::DrawTrace& t = play.trace();
    out << seed << " " << play.events() << " " << play.passes() << " " << t.calls() << " "
        << Hex(t.hash()) << "\n";
    for (const draw_trace::StepRecord& s : t.steps()) {
      if (s.calls == 0) continue;
      steps << seed << " " << s.event << " " << s.part << " " << s.calls << " " << Hex(s.hash)
            << "\n";
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "sapper_trace: %" PRIu64 " seeds x %" PRIu64 " events in %.1f s\n", seeds,
               events, seconds);
  if (!options.natural) {
    std::fprintf(stderr,
                 "sapper_trace: %" PRIu64 " Right Shift holds, %" PRIu64
                 " left out inside a loop waiting for input\n",
                 holds, leftOut);
  }
  return status;
}

int Dump(const random_play::TracePlay::Options& options, std::uint64_t seed, std::uint64_t first,
         std::uint64_t last) {
  random_play::SeededEntropy entropy(seed);
  random_play::TracePlay play(entropy, options);
  play.trace().KeepText(static_cast<std::int64_t>(first), static_cast<std::int64_t>(last));
  const std::string failure = play.Run(last + 1);
  for (const draw_trace::TextLine& line : play.trace().text()) std::cout << line.text << "\n";
  if (failure.empty()) return 0;
  std::fprintf(stderr, "sapper_trace: %s\n", failure.c_str());
  return 1;
}

// The lines of a steps file by seed.
bool ReadSteps(const std::string& path, std::map<std::string, std::vector<std::string>>& bySeed) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    bySeed[line.substr(0, line.find(' '))].push_back(line);
  }
  return true;
}

int Compare(const std::string& before, const std::string& after) {
  std::map<std::string, std::vector<std::string>> a;
  std::map<std::string, std::vector<std::string>> b;
  if (!ReadSteps(before, a) || !ReadSteps(after, b)) {
    std::fprintf(stderr, "sapper_trace: cannot read %s or %s\n", before.c_str(), after.c_str());
    return 1;
  }
  for (const auto& [seed, lines] : b) a[seed];  // a seed in one file only is a difference too
  int differing = 0;
  for (const auto& [seed, la] : a) {
    const std::vector<std::string>& lb = b[seed];
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size() && i == lb.size()) continue;
    ++differing;
    std::cout << "seed " << seed << ": step line " << i + 1 << " of the seed differs\n  "
              << (i < la.size() ? la[i] : "(no more steps)") << "\n  "
              << (i < lb.size() ? lb[i] : "(no more steps)") << "\n";
  }
  std::cout << a.size() - static_cast<std::size_t>(differing) << " of " << a.size()
            << " seeds draw the same\n";
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  random_play::TracePlay::Options options;
  std::vector<std::string> args;
  bool dump = false;
  bool compare = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--natural") {
      options.natural = true;
    } else if (a == "--whole-steps") {
      options.wholeSteps = true;
    } else if (a == "--dump") {
      dump = true;
    } else if (a == "--compare") {
      compare = true;
    } else if (a.starts_with("--")) {
      return Usage();
    } else {
      args.push_back(a);
    }
  }
  if (compare) return args.size() == 2 && !dump ? Compare(args[0], args[1]) : Usage();
  std::uint64_t n[3] = {0, 0, 0};
  if (dump) {
    if (args.size() < 2 || args.size() > 3 || !Number(args[0], n[0]) || !Number(args[1], n[1]) ||
        (args.size() == 3 && !Number(args[2], n[2])))
      return Usage();
    return Dump(options, n[0], n[1], args.size() == 3 ? n[2] : n[1]);
  }
  if (args.size() != 3 || !Number(args[0], n[0]) || !Number(args[1], n[1])) return Usage();
  return Record(options, n[0], n[1], args[2]);
}
