#!/usr/bin/env python3
"""Kill test: the demo hunt is killed (SIGKILL) at random moments, headless and offscreen in turn,
again and again on one profile, and no finished hunt may be lost.

    kills.py BIN_DIR [KILLS] [SEED]     (default 100 kills)

Every run plays on the same demo folder, so progress builds up from run to run. The game writes a
hunt's result the moment it is decided and says so in its log, line by line; after each kill the
profile must load as it is, and it must hold every win the log has told of (its Level is one more
than the wins, as each demo hunt plays the profile's own level). Runs that end by themselves before
their kill count as finished hunts too.
"""
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

RESULT = re.compile(r"result panel: score (\d+) of (\d+), ")


def profile(game, folder):
    shown = subprocess.run([game, "--data-dir", folder, "profile", "show"], capture_output=True, text=True)
    if shown.returncode != 0:
        sys.exit(f"kills: the profile no longer loads: {shown.stderr.strip()}")
    if "would correct" in shown.stderr:
        sys.exit(f"kills: the profile needed correcting: {shown.stderr.strip()}")
    return json.loads(shown.stdout)


def wins_logged(folder):
    wins = 0
    for name in ("wildscope.log.old", "wildscope.log"):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, errors="replace") as log:
                for line in log:
                    m = RESULT.search(line)
                    if m and int(m.group(1)) >= int(m.group(2)):
                        wins += 1
    return wins


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game = os.path.join(sys.argv[1], "wildscope")
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    folder = tempfile.mkdtemp(prefix="wildscope-kills-")
    killed = finished = 0
    started = time.time()
    run = 0
    while killed < kills:
        run += 1
        mode = "--headless" if run % 2 else "--offscreen"
        # A demo hunt takes some seconds; kills land anywhere in it, the start and the end included.
        after = rng.uniform(0.2, 12.0 if mode == "--headless" else 25.0)
        args = [game, "--data-dir", folder, mode, "play", "--autoplay", "--shots", folder]
        child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            status = child.wait(timeout=after)
            finished += status == 0
        except subprocess.TimeoutExpired:
            child.send_signal(signal.SIGKILL)
            child.wait()
            killed += 1
        level = profile(game, folder)["Level"]
        wins = wins_logged(folder)
        if level < 1 + wins:
            sys.exit(f"kills: after run {run} ({mode}) the profile is at Level {level}, "
                     f"but the log tells of {wins} wins: a finished hunt was lost")
        print(f"\rkills: {killed}/{kills} kills, {finished} runs to the end, Level {level}, {wins} wins logged",
              end="", flush=True)
    print(f"\nkills: {kills} kills in {run} runs ({time.time() - started:.0f} s), no finished hunt lost; "
          f"folder {folder}")


if __name__ == "__main__":
    main()
