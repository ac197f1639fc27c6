// The balance simulator's full sweep: every level hunted 20 times by the average bot, on every
// core, as `wildscope sim --sweep 1..100 --hunts 20` runs it. The goal is under a minute on a
// 15-core machine. Reports hunts per second per core and the peak memory of a worker.
// WILDSCOPE_BENCH_JOBS sets the number of workers (default: the number of cores).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/SimCommand.h"
#include "app/SimWorkers.h"
#include "platform/core/Log.h"

namespace {

// Seconds of CPU used by the finished worker processes so far.
double workersCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SimSweep1To100(benchmark::State& state) {
  ws::Log::init("warn");  // as the command shows it: warnings and errors only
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
  double seconds = 0, cpuSeconds = 0, load = 0;
  for (auto _ : state) {
    getloadavg(&load, 1);
    const double cpuBefore = workersCpuSeconds();
    auto started = std::chrono::steady_clock::now();
    outcome = ws::SimWorkers::run(hunts, jobs, {});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    cpuSeconds = workersCpuSeconds() - cpuBefore;
  }
  if (!outcome.complete) state.SkipWithError(outcome.problem.c_str());
  state.counters["hunts"] = static_cast<double>(hunts.size());
  state.counters["workers"] = jobs;
  state.counters["hunts_per_s_per_core"] = static_cast<double>(hunts.size()) / seconds / jobs;
  state.counters["cpu_s"] = cpuSeconds;
  state.counters["hunts_per_cpu_s"] = cpuSeconds > 0 ? static_cast<double>(hunts.size()) / cpuSeconds : 0;
  state.counters["load_at_start"] = load;
  state.counters["peak_MB_per_worker"] = static_cast<double>(outcome.peakKilobytesPerWorker) / 1024.0;
}
BENCHMARK(BM_SimSweep1To100)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
