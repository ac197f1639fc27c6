// The balance simulator's full sweep: every level hunted 20 times by the average bot, on every
// core, as `wildscope sim --sweep 1..100 --hunts 20` runs it. The goal is under a minute on a
// 15-core machine. Reports hunts per second per core and the peak memory of a worker.
// WILDSCOPE_BENCH_JOBS sets the number of workers (default: the number of cores).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/SimCommand.h"
#include "app/SimWorkers.h"

namespace {

void BM_SimSweep1To100(benchmark::State& state) {
  ws::SimOptions sim;
  sim.sweep = "1..100";
  sim.hunts = 20;
  ws::SimCommand command(ws::AppOptions{}, sim);
  std::string why;
  const std::vector<ws::HuntSpec> hunts = command.plan(&why);
  if (hunts.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const char* env = std::getenv("WILDSCOPE_BENCH_JOBS");
  const int jobs = env && std::atoi(env) > 0 ? std::atoi(env) : static_cast<int>(std::thread::hardware_concurrency());
  ws::SimWorkers::Outcome outcome;
  double seconds = 0;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    outcome = ws::SimWorkers::run(hunts, jobs, {});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  if (!outcome.complete) state.SkipWithError(outcome.problem.c_str());
  state.counters["hunts"] = static_cast<double>(hunts.size());
  state.counters["workers"] = jobs;
  state.counters["hunts_per_s_per_core"] = static_cast<double>(hunts.size()) / seconds / jobs;
  state.counters["peak_MB_per_worker"] = static_cast<double>(outcome.peakKilobytesPerWorker) / 1024.0;
}
BENCHMARK(BM_SimSweep1To100)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
