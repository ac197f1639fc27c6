// The recorded mix's last stage: nothing reaches the 16-bit rail, nothing under the ceiling is
// changed, and every frame comes out where it went in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/PeakLimiter.h"

namespace ws::test {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a 220 Hz sine at `amplitude`, 0.1 s of silence first.
std::vector<float> toneAfterSilence(float amplitude, float seconds) {
  std::vector<float> mix(static_cast<size_t>(0.1 * kRate) * 2, 0.0f);
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
    float v = amplitude * std::sin(6.2831853f * 220 * static_cast<float>(i) / kRate);
    mix.push_back(v);
    mix.push_back(-v);
  }
  return mix;
}

// Through the limiter in uneven pieces, as the frames of a game come.
std::vector<int16_t> limit(const std::vector<float>& mix) {
  PeakLimiter limiter(2, kRate);
  std::vector<int16_t> out;
  size_t at = 0;
  for (size_t piece = 1; at < mix.size(); piece = piece * 3 % 1499 + 2) {
    const size_t n = std::min(piece * 2, mix.size() - at);
    limiter.process(std::span<const float>(mix).subspan(at, n), out);
    at += n;
  }
  limiter.finish(out);
  return out;
}

int16_t asShort(float v) { return static_cast<int16_t>(std::lround(std::min(v * 32768.0f, 32767.0f))); }

TEST(PeakLimiterTest, AMixUnderTheCeilingComesOutUnchangedFrameForFrame) {
  for (float amplitude : {0.0f, 0.3f, 0.98f}) {
    const std::vector<float> mix = toneAfterSilence(amplitude, 0.5f);
    const std::vector<int16_t> out = limit(mix);
    ASSERT_EQ(out.size(), mix.size()) << "amplitude " << amplitude;
    for (size_t i = 0; i < mix.size(); ++i) ASSERT_EQ(out[i], asShort(mix[i])) << "sample " << i << ", amplitude " << amplitude;
  }
}

struct LoudCase {
  const char* name;
  float amplitude;
};
void PrintTo(const LoudCase& c, std::ostream* os) { *os << c.name; }

class LoudMixTest : public ::testing::TestWithParam<LoudCase> {};

// A shot starts at full strength on its first sample: the limiter is down before it arrives,
// keeps it loud, and lets the mix after it through as it was once the shot has passed.
TEST_P(LoudMixTest, IsHeldUnderTheCeilingButStaysLoud) {
  std::vector<float> mix = toneAfterSilence(GetParam().amplitude, 0.2f);
  const std::vector<float> after = toneAfterSilence(0.25f, 1.0f);
  mix.insert(mix.end(), after.begin() + static_cast<long>(0.1 * kRate) * 2, after.end());
  const std::vector<int16_t> out = limit(mix);
  ASSERT_EQ(out.size(), mix.size());
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LE(peak, static_cast<int>(PeakLimiter::kCeiling * 32768) + 1) << "no sample at the rail";
  EXPECT_GE(peak, static_cast<int>(0.97f * 32768)) << "turned down no more than it needs";
  const size_t tail = mix.size() - static_cast<size_t>(0.2 * kRate) * 2;
  for (size_t i = tail; i < mix.size(); ++i) ASSERT_EQ(out[i], asShort(mix[i])) << "sample " << i << " after the shot";
}

INSTANTIATE_TEST_SUITE_P(Mixes, LoudMixTest,
                         ::testing::Values(LoudCase{"JustOverFullScale", 1.02f}, LoudCase{"FourTimesFullScale", 4.0f},
                                           LoudCase{"FiftyTimesFullScale", 50.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeakLimiterTest, AStreamShorterThanItLooksAheadStillComesOutWhole) {
  for (size_t frames : {size_t{1}, size_t{5}, size_t{64}}) {
    std::vector<float> mix(frames * 2, 0.5f);
    mix[0] = 3.0f;
    const std::vector<int16_t> out = limit(mix);
    ASSERT_EQ(out.size(), mix.size()) << frames << " frames";
    EXPECT_LE(std::abs(static_cast<int>(out[0])), static_cast<int>(PeakLimiter::kCeiling * 32768) + 1);
    EXPECT_GT(out[0], 0);
  }
}

}  // namespace
}  // namespace ws::test
