#!/usr/bin/env python3
"""Renders the weapon cards' pictures from the guns' own models: each gun
seen from its side against the card's colour, under Xvfb at the picture's
size. Needs a built game; the output is committed.

    tools/make_shop/gun_pictures.py build/release/brackmoor
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))

from weapons import WEAPONS  # noqa: E402

SHOT = "640x300"
CARD = [0.16, 0.19, 0.14, 1]


def portrait(model, shift, distance):
    # The gun points right; the camera looks at its side, a little from above.
    return {"objects": [
        {"name": "Environment", "components": [{"type": "RenderSettings", "ambient_light": [0.75, 0.75, 0.72],
                                                "fog": False, "use_skybox": False}]},
        {"name": "Sun", "transform": {"rotation": [35, -30, 0]},
         "components": [{"type": "Light", "color": [1, 0.96, 0.9], "intensity": 1.1, "shadow_strength": 0}]},
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [shift, 0.12, -distance], "rotation": [6, 0, 0]},
         "components": [{"type": "Camera", "field_of_view": 40, "near_clip_plane": 0.05, "far_clip_plane": 20,
                         "clear_flags": 1, "background_color": CARD}]},
        {"name": "Gun", "transform": {"rotation": [0, 90, 0]},
         "components": [{"type": "ModelInstance", "model": f"models/{model}", "cast_shadows": False}]},
    ]}


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/brackmoor")
    out_dir = os.path.join(ROOT, "ui", "shop")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(ROOT, content)
        env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
        for w in WEAPONS:
            scene = f"gun_portrait_{w['no']}"
            with open(os.path.join(content, "scenes", scene + ".json"), "w", encoding="utf-8") as f:
                json.dump(portrait(w["model"], w["picture_shift"], w["picture_distance"]), f)
            shot = os.path.join(out_dir, f"gun_{w['no']}.png")
            subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {SHOT}x24", binary, "--content-dir", content,
                            "--data-dir", os.path.join(tmp, "data"), "--size", SHOT, "--scene", scene,
                            "--fixed-dt", "0.0166667", "--frames", "3", "--screenshot", shot],
                           check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            print(shot)


if __name__ == "__main__":
    main()
