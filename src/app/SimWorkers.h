#pragma once
// Runs hunts on worker processes, one engine at a time in each (the engine has singletons, so
// a process of its own per worker keeps them apart). Each worker takes the next hunt no other has
// taken; the results come back keyed by their place, so the run's order never depends on which
// worker was quicker or which took what.
#include <functional>
#include <string>
#include <vector>

#include "app/HuntResult.h"
#include "app/SimHunt.h"

namespace ws {

class SharedCounter;

class SimWorkers {
 public:
  struct Outcome {
    std::vector<HuntResult> results;  // in the order of the hunts given
    long peakKilobytesPerWorker = 0;   // the largest resident size a worker reached
    bool complete = false;
    std::string problem;  // why not complete
    bool huntFailed = false;  // a hunt threw (broken content, most likely)
  };

  static Outcome run(const std::vector<HuntSpec>& hunts, int jobs, const std::function<void(int done)>& progress);

  // Any work cut into `count` jobs (`what` names them: "hunts", "careers"): a worker runs
  // `job(i, send)` for each job it takes, and every line the job sends reaches `take` in this
  // process as it comes. `results` stays empty.
  using Send = std::function<bool(const std::string& line)>;
  using Job = std::function<void(size_t index, const Send& send)>;
  static Outcome runJobs(size_t count, const std::string& what, int jobs, const Job& job, const std::function<void(const std::string& line)>& take);

 private:
  static void work(size_t count, const Job& job, SharedCounter& queue, int fd);
};

}  // namespace ws
