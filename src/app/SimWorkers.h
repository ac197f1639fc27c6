#pragma once
// Runs hunts on worker processes, one engine at a time in each (the engine has singletons, so
// a process of its own per worker keeps them apart). Worker w takes hunts w, w + jobs, ...; the
// results come back keyed by their place, so the run's order never depends on which worker was
// quicker.
#include <functional>
#include <string>
#include <vector>

#include "app/HuntResult.h"
#include "app/SimHunt.h"

namespace ws {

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

 private:
  static void work(const std::vector<HuntSpec>& hunts, int first, int jobs, int fd);
};

}  // namespace ws
