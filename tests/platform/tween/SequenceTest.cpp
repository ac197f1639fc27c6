/*
 * Builds tween sequences, plays them frame by frame and checks the values and the order of the
 * events. A frame of the fixture lasts 0.25 s, so frame counts translate directly into places on
 * the timeline. Pieces are placed before the first frame, since a sequence that has started takes
 * no more, and a placed piece is driven by its sequence alone. Callbacks log to one shared list,
 * many with the time of their frame, so an expected list can fix both order and moment.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "TweenFixture.h"
#include "platform/core/Log.h"

namespace ws::test {
namespace {

using Events = std::vector<std::string>;

struct SequenceTest : TweenTest {
  // Notes `what` with the real time of the frame it happened in ("b@2.5").
  std::function<void()> stamp(std::string what) {
    return [this, what = std::move(what)] {
      char buf[32];
      // %g drops trailing zeros, so 1.0 is written as 1. The time is that of the frame: a callback
      // at 0 on the timeline reads 0.25 because the first frame runs it.
      std::snprintf(buf, sizeof buf, "@%g", engine.time().unscaledTime());
      events.push_back(what + buf);
    };
  }
};

TEST_F(SequenceTest, AppendIntervalJoinAndCallbacksPlayInTimelineOrder) {
  float a = 0, b = 0, c = 0;
  Sequence s = Tweens::sequence();
  s.append(linear(a, 1, 1).onComplete(stamp("a")))
      .appendInterval(0.5f)
      .append(linear(b, 1, 1).onComplete(stamp("b")))
      .join(linear(c, 1, 0.5f).onComplete(stamp("c")))
      .appendCallback(stamp("callback"));
  s.onComplete(stamp("sequence"));
  // The timeline is a at 0..1, a gap to 1.5, b at 1.5..2.5, and c joined to b's start at 1.5..2. c
  // ends before b and adds no length.
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);

  frames(5);  // 1.25 s: inside the interval
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0);
  frames(2);  // 1.75 s
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  frames(4);
  EXPECT_EQ(events, (Events{"a@1", "c@2", "b@2.5", "callback@2.5", "sequence@2.5"}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, EachPieceReadsItsStartWhenTheTimelineReachesIt) {
  // A tip slides in, waits, and slides out from where the first move left it.
  GameObject* tip = engine.createObject("Tip");
  tip->transform().setLocalPosition(Vec3(-1844, 0, 0));
  Sequence s = Tweens::sequence();
  s.append(Tweens::localMoveX(tip->transform(), 0, 0.5f).setEase(Ease::Linear))
      .appendInterval(2)
      .append(Tweens::localMoveX(tip->transform(), 1382, 1).setEase(Ease::Linear))
      .appendCallback([tip] { tip->setActive(false); });
  frames(1);
  EXPECT_FLOAT_EQ(tip->transform().localPosition().x, -922);
  // At 3 s the last move is half done: (0 + 1382) / 2 = 691. Had it read its start while the
  // sequence was built, it would go from -1844 and stand at -231.
  frames(11);  // 0.5 s in, 2 s waiting, half of the way out
  EXPECT_FLOAT_EQ(tip->transform().localPosition().x, 691);
  frames(2);
  EXPECT_FLOAT_EQ(tip->transform().localPosition().x, 1382);
  EXPECT_FALSE(tip->activeSelf());
}

TEST_F(SequenceTest, InsertPrependAndDelaysPlaceThePieces) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = Tweens::sequence();
  s.append(linear(a, 1, 1).onComplete(stamp("a")))             // 0..1, later moved to 1.5..2.5
      .insert(0.25f, linear(b, 1, 0.5f).onComplete(stamp("b")))  // 0.25..0.75, later 1.75..2.25
      .append(linear(c, 1, 0.5f).setDelay(0.5f).onComplete(stamp("c")))  // delay moves it: 1.5..2
      .prepend(linear(d, 1, 1).onComplete(stamp("d")))           // 0..1, the rest moves by 1
      .prependInterval(0.5f);                                    // everything moves by 0.5
  // The append of c with its delay brings the length from 1 to 2, prepend adds 1 and the interval
  // 0.5. The insert lies inside the first piece and adds nothing. c ends up at 3..3.5.
  EXPECT_FLOAT_EQ(s.duration(), 3.5f);
  frames(14);
  EXPECT_EQ(events, (Events{"d@1.5", "b@2.25", "a@2.5", "c@3.5"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsPiecesSilently) {
  float a = 0, b = 0;
  Tween pa = linear(a, 1, 1).onUpdate(stamp("a")).onComplete(stamp("a done"));
  Tween pb = linear(b, 1, 1).onComplete(stamp("b done"));
  Sequence s = Tweens::sequence();
  s.append(pa).append(pb).appendCallback(stamp("callback"));
  s.onComplete(stamp("sequence"));
  frames(1);
  events.clear();
  s.kill();
  frames(12);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(pa.isActive());
  EXPECT_FALSE(pb.isActive());
  // Killing leaves the value where the first frame put it and does not jump to the end.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, PiecesAreControlledOnlyThroughTheirSequence) {
  float a = 0;
  Tween piece = linear(a, 1, 1);
  Sequence s = Tweens::sequence();
  s.append(piece);
  frames(1);
  piece.kill();
  piece.complete();
  piece.pause();
  frames(1);
  // Two frames give 0.5, so none of the three calls did anything: a kill or pause would leave
  // 0.25, a complete would give 1.
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(piece.isActive());
}

TEST_F(SequenceTest, DestroyedTargetOfAPieceStopsTheWholeSequence) {
  GameObject* star = engine.createObject("Star");
  float a = 0;
  Sequence s = Tweens::sequence();
  s.append(Tweens::scale(star->transform(), 2, 1).onComplete(stamp("scaled")))
      .append(linear(a, 1, 1).onComplete(stamp("a")))
      .appendCallback(stamp("callback"));
  s.onComplete(stamp("sequence"));
  frames(1);
  engine.destroy(star);
  frames(12);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(s.isActive());
  EXPECT_FLOAT_EQ(a, 0);
}

TEST_F(SequenceTest, SequenceTargetDestroyedStopsIt) {
  GameObject* panel = engine.createObject("Panel");
  Sequence s = Tweens::sequence();
  s.appendInterval(1).appendCallback(stamp("callback"));
  // An interval and a callback have no target of their own, so this is the one link to the panel.
  s.setTarget(panel);
  engine.destroy(panel);
  frames(6);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, RestartLoopsReplayPiecesAndCallbacksEveryLoop) {
  float a = 0;
  Sequence s = Tweens::sequence();
  s.appendCallback(stamp("begin")).append(linear(a, 1, 0.5f)).appendCallback(stamp("end"));
  s.setLoops(3, LoopType::Restart);
  s.onComplete(stamp("done"));
  frames(5);  // 1.25 s: halfway through the third loop of 0.5 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  frames(1);
  // A loop that ends on a frame lets the next one begin in that same frame.
  EXPECT_EQ(events, (Events{"begin@0.25", "end@0.5", "begin@0.5", "end@1", "begin@1", "end@1.5", "done@1.5"}));
  EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBack) {
  float a = 0, b = 0;
  Sequence s = Tweens::sequence();
  s.append(linear(a, 1, 1)).append(linear(b, 1, 1));
  // A loop is one pass in one direction, so two loops are 2 s out and 2 s back.
  s.setLoops(2, LoopType::Yoyo);
  frames(10);  // 2.5 s: the way back has undone half of b
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  frames(6);  // 4 s: back at the start
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineAtOnce) {
  float a = 0, b = 0;
  Sequence s = Tweens::sequence();
  s.append(linear(a, 1, 1).onComplete(note("a"))).appendCallback(note("callback")).append(linear(b, 1, 1));
  s.onComplete(note("sequence"));
  frames(1);
  // No frame follows: the remaining pieces and callbacks run inside this call, in timeline order.
  s.complete();
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(events, (Events{"a", "callback", "sequence"}));
}

TEST_F(SequenceTest, UnscaledSequenceRunsAtTimeScaleZero) {
  // The bullet-camera shot: time stands still while the shot's own tweens play.
  float countdown = 1, flight = 0;
  engine.time().setTimeScale(0);
  Sequence s = Tweens::sequence();
  s.append(linear(countdown, 0, 1)).join(linear(flight, 10, 1).setEase(Ease::InCubic).setDelay(0.2f));
  s.onComplete([this] { engine.time().setTimeScale(1); });
  // Switches the sequence to real time; the tween on `frozen` keeps the default and stands still
  // with the game.
  s.setUpdate(true);
  float frozen = 0;
  linear(frozen, 1, 1);
  frames(2);
  EXPECT_FLOAT_EQ(countdown, 0.5f);
  EXPECT_FLOAT_EQ(frozen, 0);
  // The delay puts flight at 0.2..1.2, so the fifth frame, at 1.25 s, ends it and the completion
  // restores the time scale.
  frames(3);
  EXPECT_FLOAT_EQ(flight, 10);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
}

TEST_F(SequenceTest, PiecesThatCannotBePlacedAreRefusedWithAWarning) {
  float a = 0, b = 0, c = 0;
  Tween playing = linear(a, 1, 1);
  frames(1);
  Tween inOther = linear(b, 1, 1);
  Sequence other = Tweens::sequence();
  other.append(inOther);
  Sequence s = Tweens::sequence();
  Log::startCapture();
  // Four refusals with a warning each: already playing, owned by another sequence, empty, and the
  // sequence itself. The endless tween and the late append below bring the count to six.
  s.append(playing).append(inOther).append(Tween()).append(s);
  Tween endless = linear(c, 1, 1).setLoops(-1);
  s.append(endless);  // accepted, played once
  frames(1);
  s.append(linear(c, 1, 1));  // too late: the sequence has started
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_FLOAT_EQ(s.duration(), 1);
  frames(4);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_FALSE(s.isActive());
  EXPECT_FLOAT_EQ(a, 1);  // the refused tween plays on by itself
}

TEST_F(SequenceTest, NestedSequencePlaysAsOnePiece) {
  float a = 0, b = 0;
  Sequence inner = Tweens::sequence();
  inner.append(linear(a, 1, 0.5f)).appendCallback(stamp("inner"));
  Sequence outer = Tweens::sequence();
  // The inner sequence occupies 0.5..1 like a tween of that length, so at 0.75 s a is half way,
  // and b follows at 1..1.5.
  outer.appendInterval(0.5f).append(inner).append(linear(b, 1, 0.5f));
  outer.onComplete(stamp("outer"));
  frames(3);
  EXPECT_FLOAT_EQ(a, 0.5f);
  frames(3);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(events, (Events{"inner@1", "outer@1.5"}));
}

}  // namespace
}  // namespace ws::test
