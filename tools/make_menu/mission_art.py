#!/usr/bin/env python3
"""Renders the mission cards' pictures from our own maps: each mission's
first map seen from the player's post with the interface hidden, rendered
under Xvfb at the card's size. Needs a built game.

    tools/make_menu/mission_art.py build/release/brackmoor
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
# Mission k's card shows this level's map.
CARD_LEVELS = {0: 1, 1: 6, 2: 8}
SHOT = "520x260"


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/brackmoor")
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(ROOT, content)
        scene_path = os.path.join(content, "scenes", "assult_scene.json")
        with open(scene_path, encoding="utf-8") as f:
            scene = json.load(f)
        for o in scene["objects"]:
            if o["name"] == "Canvas":
                o["active"] = False
        with open(scene_path, "w", encoding="utf-8") as f:
            json.dump(scene, f)
        env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
        for k, level in CARD_LEVELS.items():
            shot = os.path.join(ROOT, "ui", "menu", f"mission_{k}.png")
            subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {SHOT}x24", binary, "--content-dir", content,
                            "--data-dir", os.path.join(tmp, "data"), "--size", SHOT, "--level", str(level),
                            "--seed", "7", "--fixed-dt", "0.0166667", "--frames", "30", "--screenshot", shot],
                           check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            print(shot)


if __name__ == "__main__":
    main()
