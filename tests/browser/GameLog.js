// What the game writes to the page's console, kept in order; waits for a line since a mark
// (the last page load).
'use strict';

class GameLog {
  constructor(page) {
    this.lines = [];
    this.from = 0;
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.lines.push('page error: ' + error.message));
  }

  mark() { this.from = this.lines.length; }

  text() { return this.lines.slice(this.from).join('\n'); }

  // True once a line since the mark holds `text` (`count` times), false after `seconds`.
  async waitFor(text, seconds, count = 1) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      if (this.lines.slice(this.from).filter((l) => l.includes(text)).length >= count) return true;
      if (Date.now() >= until) return false;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async expect(text, seconds, failure) {
    if (!(await this.waitFor(text, seconds))) {
      throw new Error(`${failure} (no "${text}" in ${seconds} s). The game said:\n` + this.lines.slice(this.from).slice(-60).join('\n'));
    }
  }
}

module.exports = { GameLog };
