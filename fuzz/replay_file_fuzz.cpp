// Any text handed to the replay file's reader: a replay, or a message and nothing. A replay
// it takes writes back to the same records, and one whose end is near is played through
// the whole game without a window, which must end, as recorded or with status 2.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/program.h"
#include "app/version.h"
#include "hosts/scripted/scripted_host.h"
#include "platform/replay_file.h"
#include "platform/replayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Replay replay;
  const std::string why = platform::ParseReplay(text, app::Version(), replay);
  if (!why.empty()) return 0;
  if (replay.records.empty() || replay.records.back().kind != platform::ReplayRecord::Kind::kEnd) {
    __builtin_trap();  // a replay without its end was taken
  }
  std::string again = platform::ReplayHeader(replay.version, replay.mousePresent);
  for (const auto& r : replay.records) again += platform::ReplayLine(r);
  platform::Replay reread;
  if (!platform::ParseReplay(again, app::Version(), reread).empty() ||
      reread.records != replay.records) {
    __builtin_trap();
  }
  // A short game: the scripted host closes a game that polls on for long, so every replay
  // ends, but a far end takes seconds to reach.
  if (replay.records.back().moment > 20000) return 0;
  platform::ScriptedMachine sm;
  sm.machine.SetMousePresent(replay.mousePresent);
  platform::Replayer replayer(std::move(replay), /*paced=*/false);
  sm.machine.Replay(&replayer);
  try {
    app::RunProgram();
  } catch (const platform::ProgramExit& e) {
    if (e.status != 2 && !replayer.failure().empty()) __builtin_trap();
  }
  return 0;
}
