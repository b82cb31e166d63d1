// What auto swipe asks of the disk for the player record: writes, fsyncs and renames per second
// of play with the record written at most once a second, against the same play with every change
// saved at once (the contrast), in one run on the real game scene. Counted by the record
// writer's own counters, not by tracing. The label says whether the target (at least 20 times
// fewer writes and fsyncs) is met.
#include "GameBenchWorld.h"

#include "game/core/DataManager.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr float FrameStep = GameBenchWorld::Step;
constexpr int SecondsOfPlay = 20;

// The game scene with auto swipe kept on.
class AutoSwipeGame : public GameBenchWorld {
 public:
  AutoSwipeGame() : GameBenchWorld("noteswipe-save-bench") {}
  void Frame() {
    KeepAutoSwipeOn();
    world.RunFrame(FrameStep);
  }
};

struct DiskPerSecond {
  double swipes = 0;
  double handOvers = 0;  // records given to the writer (a slow disk merges some into one write)
  double writes = 0;
  double fsyncs = 0;
  double renames = 0;
};

// Plays SecondsOfPlay of auto swipe and flushes at the end, as a pause would.
DiskPerSecond Play(AutoSwipeGame& game, bool writeAtOnce) {
  DataManager& data = DataManager::Instance();
  data.SetWriteAtOnce(writeAtOnce);
  data.Flush();
  const Engine::AtomicFile::DiskOps before = data.DiskUse();
  const std::uint64_t handOversBefore = data.FileWrites();
  const int moneyBefore = data.playerInfo.moneySum;
  for (int frame = 0; frame < SecondsOfPlay * 60; ++frame) game.Frame();
  data.Flush();
  const Engine::AtomicFile::DiskOps after = data.DiskUse();
  data.SetWriteAtOnce(false);
  return {static_cast<double>(data.playerInfo.moneySum - moneyBefore) / SecondsOfPlay,  // level 1: one per swipe
          static_cast<double>(data.FileWrites() - handOversBefore) / SecondsOfPlay,
          static_cast<double>(after.files - before.files) / SecondsOfPlay,
          static_cast<double>(after.fsyncs - before.fsyncs) / SecondsOfPlay,
          static_cast<double>(after.renames - before.renames) / SecondsOfPlay};
}

void BM_AutoSwipeDiskUse(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  AutoSwipeGame game;
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  for (int i = 0; i < 300; ++i) game.Frame();  // auto swipe under way
  DiskPerSecond paced;
  DiskPerSecond atOnce;
  for (auto _ : state) {
    paced = Play(game, false);
    atOnce = Play(game, true);
  }
  if (paced.swipes == 0) {
    state.SkipWithError("auto swipe made no swipe");
    return;
  }
  const auto ratio = [](double baseline, double now) { return now == 0 ? baseline : baseline / now; };
  state.counters["swipes_per_s"] = paced.swipes;
  state.counters["handovers_per_s"] = paced.handOvers;
  state.counters["writes_per_s"] = paced.writes;
  state.counters["fsyncs_per_s"] = paced.fsyncs;
  state.counters["renames_per_s"] = paced.renames;
  state.counters["at_once_writes_per_s"] = atOnce.writes;
  state.counters["at_once_fsyncs_per_s"] = atOnce.fsyncs;
  state.counters["fewer_writes_x"] = ratio(atOnce.writes, paced.writes);
  state.counters["fewer_fsyncs_x"] = ratio(atOnce.fsyncs, paced.fsyncs);
  const bool met = ratio(atOnce.writes, paced.writes) >= 20 && ratio(atOnce.fsyncs, paced.fsyncs) >= 20 &&
                   paced.handOvers * SecondsOfPlay <= SecondsOfPlay + 1.5;  // one a second, and the first at once
  state.SetLabel(met ? "target >=20x fewer, <=1 write/s: ok" : "target >=20x fewer, <=1 write/s: FAIL");
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_AutoSwipeDiskUse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
