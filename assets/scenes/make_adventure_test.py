#!/usr/bin/env python3
# Writes adventure_test.json: the adventure's test level. A walled field with a ramp up to a
# ledge, the three hero classes at the hero spawn, monsters of three kinds, the boss and spawn
# points. The skeleton stands within the swordsman's reach so a headless script can fight it.
import json
import os


def box(name, pos, size, color, rot=None):
    o = {"name": name, "position": pos, "shape": {"mesh": "box", "size": size, "color": color},
         "collider": {"type": "box", "size": size}}
    if rot:
        o["rotation"] = rot
    return o


objs = [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -9.5],
     "rotation": [34, 0, 0], "camera": {"fieldOfView": 55, "backgroundColor": "#7fa8cf"}},
    {"name": "Light", "rotation": [50, -30, 0], "light": {}},
    {"prefab": "skills/skill_table", "name": "Skill Table"},
    box("Ground", [0, -0.5, 6], [40, 1, 44], "#5d7f3a"),
    box("Wall North", [0, 1.5, 28.5], [40, 3, 1], "#8a8378"),
    box("Wall South", [0, 1.5, -16.5], [40, 3, 1], "#8a8378"),
    box("Wall East", [20.5, 1.5, 6], [1, 3, 44], "#8a8378"),
    box("Wall West", [-20.5, 1.5, 6], [1, 3, 44], "#8a8378"),
    # A ramp (about 17 degrees) up to a ledge 1.5 units high in the north-east corner.
    box("Ramp", [12, 0.72, 13.4], [4, 0.3, 5.3], "#a08a62", rot=[-17, 0, 0]),
    box("Ledge", [12, 0.75, 20], [8, 1.5, 8], "#8f7a55"),
]

# Spawn points: where the game manager puts heroes and where monsters come back.
for i, p in enumerate([[0, 0, 0], [-3, 0, -2], [3, 0, -2]], 1):
    objs.append({"name": "Hero Spawn %d" % i, "tag": "Respawn", "position": p})
for i, p in enumerate([[8, 0, 10], [-8, 0, 12], [12, 1.5, 20]], 1):
    objs.append({"name": "Monster Spawn %d" % i, "tag": "MonsterSpawn", "position": p})

objs += [
    {"prefab": "heroes/swordsman", "name": "Hero", "position": [0, 0, 0]},
    {"prefab": "heroes/archer", "name": "Archer", "position": [-3, 0, -1]},
    {"prefab": "heroes/mage", "name": "Mage", "position": [3, 0, -1]},
    {"prefab": "monsters/skeleton", "name": "Skeleton", "position": [0, 0, 1.6],
     "rotation": [0, 180, 0]},
    {"prefab": "monsters/wolf", "name": "Wolf", "position": [-3, 0, 6], "rotation": [0, 180, 0]},
    {"prefab": "monsters/goblin_archer", "name": "Goblin Archer", "position": [4, 0, 7],
     "rotation": [0, 200, 0]},
    {"prefab": "monsters/ogre_boss", "name": "Ogre King", "position": [12, 1.5, 20],
     "rotation": [0, 200, 0]},
]

# The item table, and loot to try: pickups of gold, a potion, a key and a helmet, a locked chest
# (the key opens it), an unlocked one, and props that break and may drop loot.
objs += [
    {"prefab": "items/item_manager", "name": "Item Manager"},
    {"prefab": "items/pickup_gold", "name": "Gold Pickup", "position": [-1.5, 0.2, 4]},
    {"prefab": "items/pickup_potion", "name": "Potion Pickup", "position": [1.5, 0.2, 4]},
    {"prefab": "items/pickup_key", "name": "Key Pickup", "position": [-6, 0.2, -3]},
    {"prefab": "items/pickup_iron_helmet", "name": "Helmet Pickup", "position": [-6, 0.2, 1]},
    {"prefab": "items/chest_locked", "name": "Locked Chest", "position": [-9, 0, -4],
     "rotation": [0, 90, 0]},
    {"prefab": "items/chest", "name": "Chest", "position": [7, 0, -4], "rotation": [0, -90, 0]},
    {"prefab": "items/barrel", "name": "Barrel", "position": [-10, 0, 3]},
    {"prefab": "items/crate", "name": "Crate", "position": [9, 0, 3]},
]

lines = ['{"objects": [', ",\n".join("  " + json.dumps(o) for o in objs), "]}"]
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "adventure_test.json"), "w") as f:
    f.write("\n".join(lines) + "\n")
