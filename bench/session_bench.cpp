// A scripted session of the real game on the headless backend: a new game
// and a minute of play, with 200 or 20,000 input events pending on the
// timeline. The events are mouse moves of no distance, so the game does the
// same work either way and the difference is the backend's event queue.
#include <benchmark/benchmark.h>

#include <sstream>

#include "program_copy.h"
#include "tools/session_runner/session.h"

namespace {

void BM_SessionPendingEvents(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  std::ostringstream tl;
  tl << "limit 60000\n"
        "at 500 move 252 182\nat 1000 click left 100\nat 2000 click left 100\n"
        "at 3000 key press 28 150\nat 4000 key press 28 150\nat 5000 key press 28 150\n";
  for (int i = 0; i < events; ++i)
    tl << "at " << 6000 + static_cast<int64_t>(i) * 54000 / events << " move 0 0\n";
  kel::session::Script script;
  std::string error;
  if (!kel::session::ParseTimeline(tl.str(), script, error)) state.SkipWithError(error.c_str());
  kel::session::Options opt;
  opt.programDir = kel::bench::ProgramCopy().string();
  for (auto _ : state) benchmark::DoNotOptimize(kel::session::Run(script, opt).flips);
}
BENCHMARK(BM_SessionPendingEvents)
    ->Arg(200)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
