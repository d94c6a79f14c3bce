#!/usr/bin/env python3
"""Writes anim_showcase.json: every figure clip playing side by side, plus a unit and a hero
driven by their animator controllers. Rerun after changing the layout:
python3 assets/scenes/make_anim_showcase.py"""
import json
import os

objs = [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9.5, -9.5], "rotation": [40, 0, 0],
     "camera": {"fieldOfView": 55, "backgroundColor": "#8fb8de"}},
    {"name": "Light", "rotation": [50, -30, 0], "light": {}},
    {"name": "Ground", "shape": {"mesh": "plane", "size": [40, 0, 30], "color": "#6b8e3a"}},
]


def figure(prefab, clip, x, z, yaw, label_y):
    name = prefab.split("/")[-1].capitalize() + " " + clip
    objs.append({"prefab": prefab, "name": name, "position": [x, 0, z], "rotation": [0, yaw, 0],
                 "overrides": {"Animation.play": clip}})
    objs.append({"name": "Label " + name, "position": [x, label_y, z],
                 "textMesh": {"text": clip, "characterSize": 0.3}})


rows = [["idle", "walk", "run", "attack1", "attack2", "attack3"],
        ["shoot", "cast", "hit", "die", "spawn"]]
for r, clips in enumerate(rows):
    for i, c in enumerate(clips):
        figure("figures/humanoid", c, (i - (len(clips) - 1) / 2) * 2.3, r * 3.0, 215, 2.45)
for i, c in enumerate(["idle", "walk", "run", "attack", "hit", "die"]):
    figure("figures/quadruped", c, (i - 2.5) * 2.6, 6.5, 235, 1.9)

# Animator-driven figures: a battle unit and a hero (red body).
objs.append({"prefab": "figures/humanoid", "name": "Unit", "position": [-2, 0, -3.2],
             "rotation": [0, 200, 0],
             "overrides": {"Animation.enabled": False, "Animation.play": ""},
             "components": [{"type": "Animator", "controller": "unit"}]})
objs.append({"prefab": "figures/humanoid", "name": "Hero", "position": [2, 0, -3.2],
             "rotation": [0, 160, 0],
             "overrides": {"Animation.enabled": False, "Animation.play": "",
                           "Body/shape": {"mesh": "box", "size": [0.6, 0.7, 0.34],
                                          "offset": [0, 1.25, 0], "color": "#b5443f"}},
             "components": [{"type": "Animator", "controller": "hero"}]})

lines = ['{"objects": [', ",\n".join("  " + json.dumps(o) for o in objs), "]}"]
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "anim_showcase.json"), "w") as f:
    f.write("\n".join(lines) + "\n")
