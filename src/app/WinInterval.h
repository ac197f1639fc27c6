#pragma once
// How sure a win rate is: the 95 % interval (Wilson's) around wins out of hunts. Twenty hunts
// that win half the time give 30 % to 70 %; a rate is only called different from another when
// their intervals do not meet.
namespace ws {

struct WinInterval {
  double rate = 0;
  double low = 0;
  double high = 1;

  static WinInterval of(double wins, double hunts);
  // Neither interval reaches the other.
  bool apartFrom(const WinInterval& other) const { return low > other.high || high < other.low; }
};

}  // namespace ws
