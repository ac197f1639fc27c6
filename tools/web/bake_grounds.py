#!/usr/bin/env python3
"""Bakes the navigation of every hunting ground with the desktop game, into the generated
content the site ships: a page then loads each ground's baked mesh instead of baking it on
the phone's one thread. One picture (`wildscope shot`) of the first level of each ground does
it; grounds whose mesh is in the cache already load it in a moment."""
import json
import os
import subprocess
import sys
import tempfile


def first_level_of_each_ground(data_file):
    levels = json.load(open(data_file, encoding="utf-8"))["levels"]
    grounds = {}
    for level in levels:
        grounds.setdefault(level["SceneName"], level["ID"])
    return grounds


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: bake_grounds.py <desktop wildscope> <assets folder>")
    game, assets = sys.argv[1:]
    grounds = first_level_of_each_ground(os.path.join(assets, "Resources", "AssetsBundle", "Data.json"))
    with tempfile.TemporaryDirectory(prefix="wildscope-bake-") as folder:
        for scene, level in sorted(grounds.items(), key=lambda item: item[1]):
            shot = subprocess.run([game, "--headless", "--data-dir", folder, "shot", "--level", str(level),
                                   "--width", "64", "--height", "64", "--out", os.path.join(folder, "ground.png")],
                                  capture_output=True, text=True)
            if shot.returncode != 0:
                sys.exit(f"bake_grounds: level {level} ({scene}) did not load:\n{shot.stdout}{shot.stderr}")
    print(f"bake_grounds: the navigation of {len(grounds)} grounds is baked")


if __name__ == "__main__":
    main()
