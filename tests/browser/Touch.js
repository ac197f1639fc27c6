// One finger on the page's screen through the DevTools protocol's touch events: taps and
// drags as a person makes them, at about sixty moves a second.
'use strict';

const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

class Touch {
  constructor(page) { this.page = page; }

  async send(type, points) {
    if (!this.client) this.client = await this.page.target().createCDPSession();
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  // A second finger that comes and goes while the first holds (the first stays where it is).
  async secondFinger(held, x, y) {
    await this.send('touchStart', [held, { x, y, id: 2 }]);
    for (let i = 1; i <= 6; ++i) {
      await this.send('touchMove', [held, { x: x - 10 * i, y, id: 2 }]);
      await pause(1 / 60);
    }
    // Chromium's touch end lifts the points it lists (the first stays down).
    await this.send('touchEnd', [{ x: x - 60, y, id: 2 }]);
  }

  async tap(x, y) {
    await this.send('touchStart', [{ x, y, id: 2 }]);
    await pause(0.08);
    await this.send('touchEnd', []);
  }

  // Press, hold while the scope comes up, move in `steps`, then lift. `whileHeld` runs before the lift.
  async drag(x0, y0, x1, y1, steps, whileHeld) {
    await this.send('touchStart', [{ x: x0, y: y0, id: 1 }]);
    await pause(0.6);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send('touchMove', [{ x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t, id: 1 }]);
      await pause(1 / 60);
    }
    await pause(0.5);
    if (whileHeld) await whileHeld({ x: x1, y: y1, id: 1 });
    await this.send('touchEnd', []);
  }
}

module.exports = { Touch };
