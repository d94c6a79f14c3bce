#!/usr/bin/env python3
"""Writes the tutorial's two battles and their loading scene from the campaign battle that
make_battle.py writes (run that first): "battle_tutorial", where six Swordsmen raid an
undefended camp, "battle_tutorial2", where the player's own trained army meets a few
defenders, and "load_battle_tutorial", which opens the one the tutorial's step asks for.
Each battle keeps the campaign battle's field, HUD and rules; only its title, its hint, its
defenders and the marker that moves the tutorial on differ. Edit this script, then rerun it.

Usage: make_tutorial_battles.py [ASSET_ROOT]   (default: the assets folder next to this script)
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


with open(os.path.join(ROOT, "scenes", "battle.json")) as f:
    CAMPAIGN = json.load(f)["objects"]


def is_defender(o):
    return o.get("overrides", {}).get("tag") == "Enemy"


def hint(text):
    """The tutorial's advice for the whole battle, in the left-hand column under the deploying
    hint: clear of the units line, the opponent's base and its health bars."""
    return {"name": "Tutorial hint", "rect": {"anchor": [0, 0], "pivot": [0, 0],
                                               "position": [10, 300], "size": [320, 96]},
            "image": {"color": "#17202ed8", "sprite": "panel"},
            "children": [{"name": "Text", "rect": {"anchor": [0, 0], "pivot": [0, 0],
                                                    "position": [12, 6], "size": [296, 84]},
                          "text": {"text": text, "fontSize": 18, "color": "#ffe9a8"}}]}


def flattened(objects):
    """The campaign's objects with its level maps replaced by level 1's base, shown."""
    out = []
    for o in objects:
        if o.get("name") == "Level maps":
            out += next(m for m in o["children"] if m["name"] == "Level 1")["children"]
        else:
            out.append(o)
    return out


def battle(title, start_hint, advice, marker, keep_defenders):
    objects = []
    kept = 0
    for o in flattened(copy.deepcopy(CAMPAIGN)):
        if is_defender(o):
            if kept >= keep_defenders:
                continue
            kept += 1
        if o.get("prefab") == "battle/battle_hud":
            # The campaign's result screens and rewards stay out of the tutorial's battles.
            o["overrides"] = {k: v for k, v in o.get("overrides", {}).items()
                              if not k.startswith(("Victory panel/", "Game over panel/"))}
            o["overrides"]["Start panel/Title/text"] = {"text": title, "fontSize": 40}
            o["overrides"]["Start panel/Hint/text"] = {"text": start_hint, "fontSize": 20}
        objects.append(o)
    # The marker starts with the scene: the army was already counted when the scene was made.
    objects.append({"name": "Tutorial step", "components": [{"type": marker}]})
    # The tutorial's battles are level 0: they loot the tutorial's own pools.
    objects.append({"name": "Tutorial level", "components": [{"type": "tutorial_level", "level_goblin": 0}]})
    objects.append(hint(advice))
    return {"objects": objects}


write("scenes/battle_tutorial.json", battle(
    "Raid the raiders' camp", "Six troops are yours to command",
    "Press Deploy units, then tap the green ground to send in your six troops.",
    "passartutorial", 0))
write("scenes/battle_tutorial2.json", battle(
    "The raiders' chief", "Your eighteen troops against his guard",
    "Deploy units, then tap the green ground: send your troops in groups!",
    "encerratutorial", 1))
write("scenes/load_battle_tutorial.json", {"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -20], "rotation": [25, 0, 0],
     "camera": {"backgroundColor": "#1e2433"}},
    {"name": "Scene loader", "components": [{"type": "TutorialBattleLoader", "tempo": 3}]},
    {"name": "Loading", "rect": {"anchor": [0.5, 0.5], "size": [400, 40]},
     "text": {"text": "Marching to battle...", "fontSize": 28}}]})
