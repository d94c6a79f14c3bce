#!/usr/bin/env python3
# Writes the adventure's three levels, joined by doors: "adventure_town" (a walled market town
# with the places where its people stand), "adventure_field" (open country with hills, woods,
# a pond and wandering monsters, played from above with taps) and "adventure_dungeon" (dark
# halls up to the Ogre King's throne). A door and the door it leads to share a DoorID; a hero
# arriving through one stands SpawnOffset in front of it, clear of its trigger. Each level has
# its item table and loot: pickups, chests (a key for the locked one lies in the same level)
# and props that break.
import os
import sys

from adventure_kit import (box, house, light, marker, monster, out_dir, ramp, shape, top_down_camera,
                           third_person_camera, torch, tree, walls, write_json)

TOWN, FIELD, DUNGEON = "adventure_town", "adventure_field", "adventure_dungeon"
# The screen styles (tables/gui_skins.json) by number; the hero's screen takes the first.
SKINS = ["hero", "popup", "menu"]
CAMP = "adventure_camp"  # the small level the adventure menu starts in (make_main_menu.py)


def door(name, pos, to, door_id, offset, color, rot=0, walk_in=False):
    """A doorway: an arch of posts and a lintel, a glowing floor plate and the trigger zone
    the hero walks into. `offset` is where an arriving hero stands, from the door."""
    kind = "TeleporterHitEnter" if walk_in else "Teleporter"
    return {"name": name, "position": pos, "rotation": [0, rot, 0],
            "collider": {"type": "box", "size": [3, 3, 2], "center": [0, 1.5, 0], "isTrigger": True},
            "components": [{"type": kind, "DoorName": name, "SceneNameToGo": to, "DoorID": door_id,
                            "SpawnOffset": offset, "skin": "hero"}],
            "children": [
                shape("Post L", "box", [-1.8, 1.6, 0], [0.5, 3.2, 0.5], color,
                      collider={"type": "box", "size": [0.5, 3.2, 0.5]}),
                shape("Post R", "box", [1.8, 1.6, 0], [0.5, 3.2, 0.5], color,
                      collider={"type": "box", "size": [0.5, 3.2, 0.5]}),
                shape("Lintel", "box", [0, 3.4, 0], [4.1, 0.5, 0.6], color,
                      collider={"type": "box", "size": [4.1, 0.5, 0.6]}),
                shape("Plate", "box", [0, 0.03, 0], [3, 0.06, 2], "#9fe8ff")]}


def loot(*entries):
    """The level's item and skill tables and its loot: (prefab under items/, name,
    position[, yaw])."""
    out = [{"prefab": "items/item_manager", "name": "Item Manager"},
           {"prefab": "skills/skill_table", "name": "Skill Table"}]
    for e in entries:
        o = {"prefab": "items/" + e[0], "name": e[1], "position": e[2]}
        if len(e) > 3:
            o["rotation"] = [0, e[3], 0]
        out.append(o)
    return out


def hero_spawn(pos):
    """Where the hero appears when the level is started directly (no door to arrive at)."""
    return marker("Hero Spawn", pos, tag="Respawn", components=[{"type": "CharacterSpawner"}])


def game_manager(style):
    """The level's own game manager, for a level started by name: the one that came with the
    game from the menu stays instead. Its respawn brings the (hidden) swordsman template to the
    hero spawn, so a script can start playing here at once. The template goes along through the
    doors, as the character screen's does, for respawns in the next levels. The screen fade
    sits with it, so it goes along through the doors too."""
    return [{"name": "Game Manager", "components": [
                {"type": "GameManager", "GameView": style, "GameCamera": "adventure/game_camera",
                 "GameCameraTopDown": "adventure/game_camera_topdown",
                 "PlayCharacter": "@/Hero", "Skin": "hero"},
                {"type": "BlackFade"},
                {"type": "StyleManager", "Skins": SKINS}]},
            {"prefab": "heroes/swordsman", "name": "Hero", "active": False, "dontDestroy": True,
             "position": [0, -50, 0]}]


# ------------------------------------------------------------------------------------ town

# The town's people: robe, sleeves, trousers and skin colours, what they sell (indices of the
# item table in items/make_items.py) and the quests they give (components on child objects).
POTIONS_AND_MISC = [4, 10, 7, 11]
ARMS_AND_ARMOUR = [1, 8, 0, 5, 2, 3, 6, 9]
PEOPLE = {
    "Merchant": (("#2e7d4f", "#d4ac0d", "#4a3b2a", "#e8c098"), POTIONS_AND_MISC, []),
    "Blacksmith": (("#4a3a30", "#8a5a3a", "#2a2a2a", "#c89070"), ARMS_AND_ARMOUR, []),
    "Quest Giver": (("#5a3f8a", "#7a5aaa", "#3a2f4a", "#f0d0b0"), [],
                    [("Kill the Zombies", "TestQuest1"), ("Collect Potion", "TestQuest2")]),
    "Innkeeper": (("#a0522d", "#e6d8b8", "#5a4630", "#f0c8a0"), [4], []),
    "Priest": (("#f2efe6", "#c9a227", "#d8d2c0", "#e8c8a8"), [4, 10], []),
}


def person(name):
    """One of the town's people: a humanoid figure in its colours with the NPC component (its
    name button, menu, shop and quests) and a body to bump into."""
    (robe, sleeves, legs, skin), shop, quests = PEOPLE[name]
    looks = {"Body/shape.color": robe, "Body/ArmL/shape.color": sleeves,
             "Body/ArmR/shape.color": sleeves, "Body/LegL/shape.color": legs,
             "Body/LegR/shape.color": legs, "Body/Head/shape.color": skin,
             "Body/ArmR/Weapon/active": name == "Blacksmith"}
    if name == "Blacksmith":  # the smith holds a hammer
        looks["Body/ArmR/Weapon/shape"] = {"mesh": "box", "size": [0.14, 0.14, 0.5],
                                           "offset": [0, 0, 0.22], "color": "#6a6a72"}
    npc = {"type": "NPC", "Text": name, "ItemShopIndex": shop, "skin": "hero",
           "Quest": ["@./" + q for q, _ in quests], "DistanceAvirable": 3.5}
    point = {"type": "MiniMapPoint", "Scale": [2, 1, 2], "PointColor": "#ffd020"}
    return {"name": name, "tag": "NPC", "rotation": [0, 180, 0],
            "collider": {"type": "box", "size": [0.8, 1.8, 0.6], "center": [0, 0.9, 0]},
            "components": [npc, point],
            "children": [{"prefab": "figures/humanoid", "name": "Figure", "overrides": looks}] +
                        [{"name": q, "components": [{"type": kind}]} for q, kind in quests]}


def town():
    o = game_manager("ThirdPerson") + [
         third_person_camera("#9cc3e6"), light("#fff4dc", 1.0, "#6a6a78"),
         box("Ground", [0, -0.5, 0], [60, 1, 60], "#7d9a55"),
         box("Square", [0, 0.02, 0], [18, 0.04, 18], "#c2b594", solid=False),
         box("Road East", [19, 0.02, 0], [22, 0.04, 5], "#a89878", solid=False),
         box("Road North", [0, 0.02, 12], [4, 0.04, 6], "#a89878", solid=False)]
    o += walls("Town Wall", [0, 0, 0], 60, 60, 4, "#7b746a")
    # Houses round the square, each a different colour.
    for i, (pos, size, wall, roof, rot) in enumerate([
            ([-14, 0, 14], [7, 4, 6], "#d9c7a0", "#8a3b2a", 0),
            ([-2, 0, 18], [8, 4.5, 6], "#c9d3d9", "#3a5a8a", 0),
            ([7, 0, 18], [6, 3.5, 6], "#e0b98a", "#6a4a2a", 0),
            ([-19, 0, -4], [6, 4, 8], "#b8c9a0", "#5a3a6a", 90),
            ([-12, 0, -18], [8, 4, 6], "#d0a0a0", "#4a4a4a", 180),
            ([6, 0, -19], [7, 5, 6], "#e6e0c8", "#2a6a4a", 180)], 1):
        o.append(house("House %d" % i, pos, size, wall, roof, rot))
    # The well in the middle of the square, market stalls and crates.
    o += [shape("Well", "cylinder", [0, 0.5, 0], [2.2, 1.0, 2.2], "#8f8f96",
                collider={"type": "box", "size": [2.2, 1.0, 2.2]}),
          shape("Well Water", "cylinder", [0, 1.0, 0], [1.7, 0.05, 1.7], "#3f7fbf"),
          shape("Well Post W", "box", [-1.0, 1.5, 0], [0.15, 2.0, 0.15], "#5a3f28"),
          shape("Well Post E", "box", [1.0, 1.5, 0], [0.15, 2.0, 0.15], "#5a3f28"),
          shape("Well Roof", "pyramid", [0, 2.9, 0], [2.6, 0.9, 2.6], "#7a3b2a")]
    for i, (x, z, cloth) in enumerate([(-6, 6, "#c0392b"), (6, 6, "#2e86c1"), (-6, -6, "#d4ac0d")],
                                      1):
        o += [box("Stall %d" % i, [x, 0.5, z], [3, 1, 1.6], "#8a6a4a"),
              shape("Stall %d Post W" % i, "box", [x - 1.4, 1.4, z + 0.7], [0.12, 1.8, 0.12],
                    "#5a3f28"),
              shape("Stall %d Post E" % i, "box", [x + 1.4, 1.4, z + 0.7], [0.12, 1.8, 0.12],
                    "#5a3f28"),
              shape("Stall %d Awning" % i, "wedge", [x, 2.5, z], [3.4, 0.6, 2.0], cloth)]
    for i, p in enumerate([[8, 0.4, -4], [9, 0.4, -3], [8.5, 1.2, -3.5]], 1):
        o.append(box("Crate %d" % i, p, [0.8, 0.8, 0.8], "#a0784a"))
    # The temple terrace up a ramp in the north-east corner.
    o += [box("Terrace", [20, 0.75, 20], [12, 1.5, 12], "#a7a09a"),
          ramp("Terrace Ramp", [20, 0, 9.5], 1.5, 4.5, 4, "#9a938c"),
          box("Temple", [21, 2.9, 22], [7, 2.8, 5], "#e8e4dc"),
          shape("Temple Roof", "wedge", [21, 5.0, 22], [7.6, 1.4, 5.6], "#c9a227")]
    for i, p in enumerate([[-4, 0, -3], [4, 0, -3], [17, 1.5, 15], [23, 1.5, 15]], 1):
        o.append(torch("Torch %d" % i, p))
    # The town's people at their places, facing the square.
    for name, p in [("NPC Merchant", [-6, 0, 4.6]), ("NPC Blacksmith", [6, 0, 4.6]),
                    ("NPC Quest Giver", [0, 0, -2.5]), ("NPC Innkeeper", [-2, 0, 14.5]),
                    ("NPC Priest", [21, 1.5, 18.5])]:
        place = marker(name, p, tag="NPC place")
        place["children"] = [person(name[len("NPC "):])]
        o.append(place)
    # A pen of monsters behind the houses in the south-west, for a first fight.
    o += [box("Pen Fence West", [-27, 0.6, -22], [0.3, 1.2, 8], "#6b4a2b"),
          box("Pen Fence North", [-23, 0.6, -18], [8, 1.2, 0.3], "#6b4a2b"),
          monster("wolf", "Stray Wolf", [-24, 0, -23], 90, PatrolRange=3),
          monster("skeleton", "Crypt Skeleton", [-22, 0, -25], 45, PatrolRange=3)]
    # A raid on the town waits switched off for the story to call it (the switch hides every
    # wave spawner of the level until it is told otherwise).
    o += [{"name": "Raid Spawner", "components": [
              {"type": "EnemySpawner", "enemies": ["monsters/skeleton", "monsters/goblin_archer"],
               "startEnemyCount": 2, "spawnWait": 1.5, "waveWait": 30, "startWait": 3}]},
          {"name": "Raid Switch", "components": [{"type": "DisableSpawner"}]},
          marker("Raid Point", [-25, 0, 25], tag="Enemy spawn position")]
    o += loot(("pickup_gold", "Gold by the Well", [2.5, 0.2, -1.5]),
              ("pickup_healing_potion", "Potion at the Inn", [-4, 0.2, 13.5]),
              ("chest", "Inn Chest", [2.5, 0, 13.8], 180),
              ("barrel", "Barrel 1", [-9, 0, 8]), ("barrel", "Barrel 2", [-10, 0, 9]),
              ("crate", "Market Crate", [9, 0, 7]))
    o += [hero_spawn([0, 0, -8]),
          door("Gate East", [27, 0, 0], FIELD, "town-field", [-3.5, 0, 0], "#6a5a4a", rot=90),
          door("Camp Road", [0, 0, -27], CAMP, "camp-town", [0, 0, 3.5], "#6a5a4a", rot=180)]
    return o


# ----------------------------------------------------------------------------------- field

def field():
    o = game_manager("TopDown") + [
         top_down_camera("#a7d3f0"), light("#fff8e0", 1.1, "#62705a"),
         box("Ground", [0, -0.5, 0], [90, 1, 90], "#6a9440")]
    o += walls("Cliff", [0, 0, 0], 90, 90, 5, "#7a6a55", thickness=2)
    # Two hills with ramps, a pond, woods and rocks.
    o += [box("Hill West", [-25, 1, 15], [14, 2, 12], "#628a3c"),
          ramp("Hill West Ramp", [-25, 0, 2.5], 2, 6.5, 5, "#6a8f40"),
          box("Hill East", [24, 1.5, -18], [12, 3, 14], "#5a8236"),
          ramp("Hill East Ramp", [11.5, 0, -18], 3, 6.5, 5, "#6a8f40", facing="east"),
          box("Road", [-20, 0.02, 0], [44, 0.04, 3.5], "#b09a70", solid=False),
          box("Road Fence N", [-30, 0.45, 2.6], [16, 0.12, 0.12], "#7a5a3a", solid=False),
          box("Road Fence S", [-30, 0.45, -2.6], [16, 0.12, 0.12], "#7a5a3a", solid=False),
          box("Pond Bank", [10, 0.015, 14], [13, 0.03, 10], "#b8a878", solid=False),
          box("Pond", [10, 0.04, 14], [12, 0.04, 9], "#3f84c4", solid=False)]
    for i, p in enumerate([[-35, 0, -30], [-30, 0, -34], [-38, 0, -24], [30, 0, 30], [34, 0, 25],
                           [26, 0, 36], [-5, 0, 30], [0, 0, 36], [-12, 0, -30], [38, 0, 5],
                           [-31, 0, -7], [-39, 0, 9], [-29, 0, 6], [-22, 0, -6]], 1):
        o.append(tree("Tree %d" % i, p, leaves=["#3f7f3a", "#4f8f2f", "#2f6f3f"][i % 3],
                      height=2.6 + (i % 4) * 0.5))
    for i, (p, s) in enumerate([([5, 0.5, -8], 1.4), ([-12, 0.4, 4], 1.0), ([18, 0.6, 6], 1.6),
                                ([-6, 0.5, -22], 1.2)], 1):
        o.append(shape("Rock %d" % i, "sphere", p, [s * 1.4, s, s * 1.2], "#8d8d86",
                       collider={"type": "sphere", "radius": s * 0.55}))
    # Monsters roam in packs; the goblins keep to the hills.
    o += [monster("wolf", "Wolf 1", [-20, 0, -20], 30),
          monster("wolf", "Wolf 2", [-17, 0, -23], 60),
          monster("skeleton", "Skeleton 1", [15, 0, 20], 200),
          monster("skeleton", "Skeleton 2", [20, 0, 24], 220),
          monster("goblin_archer", "Goblin Archer 1", [-25, 2, 16], 180),
          monster("goblin_archer", "Goblin Archer 2", [24, 3, -16], 270),
          monster("wolf", "Wolf 3", [30, 0, 10], 270)]
    # Battle-style waves: one monster every 40 s from a far corner; walking into the north-east
    # woods springs an ambush of two wolves.
    o += [{"name": "Wave Spawner", "components": [
              {"type": "EnemySpawner", "enemies": ["monsters/wolf", "monsters/skeleton"],
               "startEnemyCount": 1, "spawnWait": 2, "waveWait": 40, "startWait": 20,
               "randomSpawnPositions": True}]},
          marker("Wave Point 1", [35, 0, 34], tag="Enemy spawn position"),
          marker("Wave Point 2", [-36, 0, -36], tag="Enemy spawn position"),
          {"name": "Ambush", "position": [30, 0, 28],
           "collider": {"type": "box", "size": [8, 3, 8], "center": [0, 1.5, 0],
                        "isTrigger": True},
           "components": [{"type": "SpawnerTrigger", "ObjectSpawn": "monsters/wolf",
                           "Duration": 0, "radius": 2, "SpawnNum": 2}]}]
    o += loot(("pickup_key", "Key by the Pond", [3, 0.2, 10]),
              ("chest_locked", "Hill Chest", [24, 3, -22], 270),
              ("pickup_potion", "Potion in the Woods", [-33, 0.2, -28]),
              ("pickup_iron_helmet", "Lost Helmet", [28, 0.2, 32]),
              ("crate", "Crate 1", [-2, 0, -12]), ("crate", "Crate 2", [-1, 0, -13.2]),
              ("barrel", "Barrel", [-24, 2, 19]))
    o += [hero_spawn([-36, 0, 0]),
          door("Road West", [-42, 0, 0], TOWN, "town-field", [3.5, 0, 0], "#6a5a4a", rot=90),
          door("Dungeon Gate", [0, 0, 42], DUNGEON, "field-dungeon", [0, 0, -3.5], "#3a3a44"),
          shape("Dungeon Skull", "sphere", [0, 4.4, 43], [1.6, 1.4, 1.2], "#d9d6c8")]
    return o


# --------------------------------------------------------------------------------- dungeon

def dungeon():
    stone, dark = "#5a5a66", "#3a3a44"
    o = game_manager("ThirdPerson") + [
         third_person_camera("#0b0b12", length=-8, zenith=-0.4),
         light("#9aa8ff", 0.75, "#3a3850", rot=(65, 20, 0)),
         box("Floor", [0, -0.5, 20], [40, 1, 64], "#4a4650")]
    # Entrance hall (south), a corridor, the crypt (middle), the throne room (north, raised).
    o += walls("Entrance", [0, 0, 0], 16, 14, 5, stone, gaps=("north",))
    o += [box("Corridor West", [-3, 2.5, 11], [1, 5, 8], dark),
          box("Corridor East", [3, 2.5, 11], [1, 5, 8], dark)]
    o += walls("Crypt", [0, 0, 25], 26, 20, 5, stone, gaps=("south", "north"))
    o += [box("Stair", [0, 0.5, 38], [6, 1, 4], "#55505a"),
          ramp("Stair Ramp", [0, 0, 34.5], 1, 2.5, 4, "#605a66"),
          box("Throne Floor", [0, 0.5, 46], [24, 1, 14], "#4e4858")]
    o += walls("Throne Room", [0, 1, 46], 24, 14, 6, stone, gaps=("south",))
    # Pillars, tombs, bones and torches with coloured flames.
    for i, (x, z) in enumerate([(-8, 20), (8, 20), (-8, 30), (8, 30)], 1):
        o.append(shape("Pillar %d" % i, "cylinder", [x, 2.5, z], [1.2, 5, 1.2], "#6e6a78",
                       collider={"type": "box", "size": [1.2, 5, 1.2]}))
    for i, x in enumerate([-4, 4], 1):
        o.append(box("Tomb %d" % i, [x, 0.45, 25], [1.6, 0.9, 2.8], "#77737f"))
    for i, (p, c) in enumerate([([-7, 0, 5], "#ff9a3a"), ([7, 0, 5], "#ff9a3a"),
                                ([-12, 0, 25], "#6affc8"), ([12, 0, 25], "#6affc8"),
                                ([-10, 1, 50], "#ff4a3a"), ([10, 1, 50], "#ff4a3a")], 1):
        o.append(torch("Torch %d" % i, p, flame=c, glow=True))
    o += [box("Throne", [0, 1.8, 51], [2.4, 1.6, 1.4], "#8a2f2f"),
          box("Throne Back", [0, 3.2, 51.8], [2.4, 2.4, 0.4], "#c9a227")]
    o += [monster("skeleton", "Skeleton Guard 1", [-4, 0, 4], 180, PatrolRange=3),
          monster("skeleton", "Skeleton Guard 2", [4, 0, 4], 180, PatrolRange=3),
          monster("skeleton", "Crypt Skeleton 1", [-6, 0, 24], 180),
          monster("goblin_archer", "Crypt Archer", [6, 0, 31], 200),
          monster("wolf", "Crypt Hound", [0, 0, 28], 180),
          monster("ogre_boss", "Ogre King", [0, 1, 48], 180, PatrolRange=3)]
    o += loot(("pickup_key", "Crypt Key", [-10, 0.2, 33]),
              ("chest_locked", "Throne Chest", [8, 1, 51], 180),
              ("pickup_battle_axe", "Guard's Axe", [10, 0.2, 17]),
              ("pickup_healing_potion", "Potion by the Tomb", [4, 0.2, 21.5]),
              ("barrel", "Barrel 1", [-6, 0, -5]), ("barrel", "Barrel 2", [6, 0, -5]),
              ("crate", "Crypt Crate", [11, 0, 18]))
    o += [hero_spawn([0, 0, -1]),
          door("Way Out", [0, 0, -6.2], FIELD, "field-dungeon", [0, 0, 3.5], "#3a3a44", rot=180,
               walk_in=True)]
    return o


assets = out_dir(sys.argv)
for name, objs in [(TOWN, town()), (FIELD, field()), (DUNGEON, dungeon())]:
    write_json(os.path.join(assets, "scenes", name + ".json"), {"objects": objs})
