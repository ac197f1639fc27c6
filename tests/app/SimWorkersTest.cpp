// The simulator's workers called from code, as the sweep benchmark calls them: every hunt comes
// back in its place whether or not anyone watches the progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "app/SimWorkers.h"

namespace ws::test {

TEST(SimWorkersTest, EveryHuntCountsWithOrWithoutAProgressReport) {
  SimOptions sim;
  sim.level = 1;
  sim.hunts = 2;
  SimCommand command(AppOptions{}, sim);
  std::string why;
  const std::vector<HuntSpec> hunts = command.plan(&why);
  ASSERT_EQ(hunts.size(), 2u) << why;

  SimWorkers::Outcome quiet = SimWorkers::run(hunts, 2, {});
  EXPECT_TRUE(quiet.complete) << quiet.problem;
  EXPECT_EQ(quiet.problem, "");

  std::vector<int> reported;
  SimWorkers::Outcome watched = SimWorkers::run(hunts, 2, [&](int done) { reported.push_back(done); });
  EXPECT_TRUE(watched.complete) << watched.problem;
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
  ASSERT_EQ(quiet.results.size(), 2u);
  for (size_t i = 0; i < hunts.size(); ++i) {
    EXPECT_EQ(quiet.results[i].job, hunts[i].job);
    EXPECT_TRUE(quiet.results[i].finished) << "hunt " << i;
    EXPECT_EQ(quiet.results[i].toLine(), watched.results[i].toLine()) << "hunt " << i;
  }
  EXPECT_GT(quiet.peakKilobytesPerWorker, 0);
}

}  // namespace ws::test
