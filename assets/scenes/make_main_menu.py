#!/usr/bin/env python3
# Writes the hero adventure's main menus ("MainMenu_casual", "MainMenu_creator") and the two
# small levels a game starts in ("adventure_camp", joined by a door to "adventure_glade"; its
# road south leads to "adventure_town").
# A menu is a camp scene with the camera rig "Main Menu" (Mainmenu, CharacterCreator), one
# camera pose per page, the hidden hero class templates, the launcher on the pedestal where
# the preview stands, and the game frame (multiplayer manager and its chat log, game manager)
# that goes along into the game. Usage: make_main_menu.py [--out ASSETS_DIR]
import json
import math
import os
import sys

SCENES = os.path.dirname(os.path.abspath(__file__))
START_LEVEL = "adventure_camp"
# Game views leave out layer 8, the minimap's markers over heroes and monsters
# (adventure_kit.py's GAME_VIEW_LAYERS).
GAME_VIEW_LAYERS = -1 & ~(1 << 8)
CLASSES = [("swordsman", "Swordsman"), ("archer", "Berserker"), ("mage", "Wizard")]
# The screen styles by number (tables/gui_skins.json): heroes made or spawned here take the
# first.
STYLES = {"name": "Styles", "components": [{"type": "StyleManager",
                                            "Skins": ["hero", "popup", "menu"]}]}


def out_dir():
    if len(sys.argv) >= 3 and sys.argv[1] == "--out":
        return os.path.join(sys.argv[2], "scenes")
    return SCENES


def write(name, objects):
    path = os.path.join(out_dir(), name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('{"objects": [\n' + ",\n".join("  " + json.dumps(o) for o in objects) + "\n]}\n")


def shape(name, mesh, pos, size, color, rot=None, solid=False):
    o = {"name": name, "position": pos, "shape": {"mesh": mesh, "size": size, "color": color}}
    if rot:
        o["rotation"] = rot
    if solid:
        o["collider"] = {"type": "box", "size": size}
    return o


def look_at(eye, target):
    """Euler degrees [pitch, yaw, 0] of a camera at `eye` looking at `target` (+Z forward)."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def tree(name, pos, height, leaves):
    x, _, z = pos
    return [shape(name + " Trunk", "cylinder", [x, height * 0.25, z], [0.35, height * 0.5, 0.35],
                  "#6b4a2e"),
            shape(name + " Crown", "cone", [x, height * 0.5 + height * 0.3, z],
                  [height * 0.55, height * 0.75, height * 0.55], leaves)]


def tent(name, pos, color, yaw):
    return [shape(name, "pyramid", [pos[0], 0.9, pos[2]], [2.6, 1.8, 2.6], color, rot=[0, yaw, 0])]


def campfire(pos):
    x, _, z = pos
    return [shape("Fire Stones", "torus", [x, 0.1, z], [1.3, 0.2, 1.3], "#7d7a74"),
            shape("Fire Log A", "cylinder", [x, 0.15, z], [0.16, 0.9, 0.16], "#5a3b22",
                  rot=[90, 30, 0]),
            shape("Fire Log B", "cylinder", [x, 0.15, z], [0.16, 0.9, 0.16], "#5a3b22",
                  rot=[90, -40, 0]),
            shape("Flame", "cone", [x, 0.55, z], [0.55, 0.8, 0.55], "#ffb03a"),
            {"prefab": "fx/magic", "name": "Embers", "position": [x, 0.6, z]}]


def scenery(palette):
    """The camp around the pedestal at the origin: ground, trees, tents and the fire."""
    p = palette
    objs = [{"name": "Light", "rotation": [48, -35, 0], "light": {}},
            shape("Ground", "box", [0, -0.5, 6], [80, 1, 80], p["ground"], solid=True),
            shape("Pedestal", "cylinder", [0, 0.15, 0], [2.2, 0.3, 2.2], p["stone"], solid=True),
            shape("Pedestal Rim", "torus", [0, 0.3, 0], [2.3, 0.12, 2.3], p["trim"])]
    for i, (x, z, h) in enumerate([(-7, 6, 5), (-10, 12, 6.5), (8, 9, 5.5), (11, 16, 7),
                                   (-4, 18, 6), (4, 22, 7.5), (-14, 3, 4.5), (14, 4, 5)]):
        objs += tree("Tree %d" % (i + 1), [x, 0, z], h, p["leaves"][i % len(p["leaves"])])
    objs += tent("Tent West", [-5, 0, 9], p["tent"][0], 20)
    objs += tent("Tent East", [5.5, 0, 11], p["tent"][1], -25)
    objs += campfire([2.5, 0, 5])
    for i, (x, z, s) in enumerate([(-2.5, 3, 0.6), (3.8, 2.4, 0.45), (-3.5, 6.5, 0.8)]):
        objs.append(shape("Rock %d" % (i + 1), "sphere", [x, s * 0.35, z], [s, s * 0.7, s],
                          p["stone"]))
    return objs


# Camera poses by page: 0 start (wide), 1 the character screen (the hero on the right of the
# screen, clear of the list), 2-7 the network pages (by the fire).
HERO = [0, 1.2, 0]
POSES = [([-3.5, 3.2, -9.5], [1.5, 1.6, 4]),
         ([-1.7, 2.0, -6.2], [-1.7, 1.1, 0])] + [([6.5, 2.6, -4.5], [2.5, 0.8, 5])] * 6


def menu(name, palette):
    objs = scenery(palette)
    eye0, at0 = POSES[0]
    objs.append({"name": "Main Menu", "position": eye0, "rotation": look_at(eye0, at0),
                 "components": [
                     {"type": "Mainmenu", "LogoGame": "Quillmoor", "skin": "menu",
                      "TargetLookat": ["@/Camera Poses/Page %d" % i for i in range(len(POSES))]},
                     {"type": "CharacterCreator", "CharacterLauncher": "@/Hero Launcher",
                      "skin": "menu",
                      "CharacterBase": ["@/%s Template" % c[1] for c in CLASSES],
                      "CharacterBaseIcon": ["portrait_" + c[0] for c in CLASSES]}],
                 "children": [{"name": "Main Camera", "tag": "MainCamera",
                               "camera": {"fieldOfView": 50,
                                          "backgroundColor": palette["sky"],
                                          "cullingMask": GAME_VIEW_LAYERS}}]})
    objs.append(STYLES)
    objs.append({"name": "Camera Poses", "children": [
        {"name": "Page %d" % i, "position": eye, "rotation": look_at(eye, at)}
        for i, (eye, at) in enumerate(POSES)]})
    objs.append({"name": "Hero Launcher", "position": [0, 0.3, 0], "rotation": [0, 180, 0],
                 "components": [{"type": "CharacterSelector", "SceneNameStart": START_LEVEL,
                                 "skin": "menu",
                                 "Text": "Play"}]})
    # The class templates wait hidden; the character screen previews and starts copies.
    for prefab, label in CLASSES:
        objs.append({"prefab": "heroes/" + prefab,
                     "overrides": {"name": label + " Template", "active": False}})
    objs += [{"prefab": "items/item_manager", "name": "Item Manager"},
             {"prefab": "skills/skill_table", "name": "Skill Table"},
             # The chat log rides on the co-op manager's object: its lines go through the
             # manager's networked identity and it travels with the manager into the levels.
             # It comes first, so the manager's plain component reference finds it. The
             # manager's pop-up tells a joining player that the host is not ready.
             {"name": "Multiplayer", "components": [
                 {"type": "ChatLog", "multiplayerManage": "@/Multiplayer"},
                 {"type": "MultiplayerManager", "logManager": "@/Multiplayer"},
                 {"type": "Popup"}]},
             {"name": "Game Manager", "components": [{"type": "GameManager", "Skin": "hero"},
                                                     {"type": "BlackFade"}]}]
    write(name, objs)


def camera_rig(sky):
    """The orbit camera behind the hero, with the touch stick, attack corners and arrow keys."""
    return {"name": "Game Camera", "components": [
        {"type": "OrbitGameObject", "CameraObject": "@./Main Camera", "CameraLength": -9,
         "AngleOffset": [0, -0.3], "TargetOffset": [0, 1.2, 0]},
        {"type": "PlayerCharacterController"}],
        "children": [{"name": "Main Camera", "tag": "MainCamera",
                      "camera": {"fieldOfView": 55, "backgroundColor": sky,
                                 "cullingMask": GAME_VIEW_LAYERS}}]}


def door(name, pos, to, door_id, offset, color):
    """A stone arch whose zone offers "Enter - " + name; arrivals stand at pos + offset."""
    x, _, z = pos
    # The door stands on the ground (its zone raised by the collider's centre), so a hero
    # arriving at pos + offset lands on its feet.
    return [{"name": name, "position": [x, 0, z],
             "collider": {"type": "box", "size": [3, 2.4, 2], "center": [0, 1.2, 0],
                          "isTrigger": True},
             "components": [{"type": "Teleporter", "DoorName": name, "SceneNameToGo": to,
                             "DoorID": door_id, "SpawnOffset": offset}]},
            shape(name + " Post L", "box", [x - 1.6, 1.5, z], [0.5, 3, 0.5], color, solid=True),
            shape(name + " Post R", "box", [x + 1.6, 1.5, z], [0.5, 3, 0.5], color, solid=True),
            shape(name + " Lintel", "box", [x, 3.2, z], [3.8, 0.5, 0.6], color)]


def level(name, palette, doors, extra):
    objs = [{"name": "Light", "rotation": [50, -30, 0], "light": {}},
            shape("Ground", "box", [0, -0.5, 0], [60, 1, 60], palette["ground"], solid=True),
            {"prefab": "items/item_manager", "name": "Item Manager"},
            {"prefab": "skills/skill_table", "name": "Skill Table"},
            STYLES,
            {"name": "Hero Spawn", "position": [0, 0, 0],
             "components": [{"type": "CharacterSpawner"}]},
            camera_rig(palette["sky"])]
    for side, (x, z) in (("North", (0, 30)), ("South", (0, -30)), ("East", (30, 0)),
                         ("West", (-30, 0))):
        size = [60, 3, 1] if side in ("North", "South") else [1, 3, 60]
        objs.append(shape("Wall " + side, "box", [x, 1.5, z], size, palette["stone"], solid=True))
    for d in doors:
        objs += door(*d)
    objs += extra
    write(name, objs)


CASUAL = {"ground": "#5d8a3a", "stone": "#9a958a", "trim": "#d8b23a", "sky": "#8fbfe8",
          "leaves": ["#3f7a32", "#4e8f3a", "#356b2b"], "tent": ["#c8553d", "#3d7ac8"]}
CREATOR = {"ground": "#3f4a5a", "stone": "#6f6a80", "trim": "#b070ff", "sky": "#2a2f4a",
           "leaves": ["#2f5a4a", "#3a6a5a", "#27483d"], "tent": ["#7a4ab0", "#4a7ab0"]}

menu("MainMenu_casual", CASUAL)
menu("MainMenu_creator", CREATOR)

camp = scenery(CASUAL)[1:]  # the menu's camp, lit by the level's own light
level("adventure_camp", CASUAL,
      [("Forest Path", [0, 0, 16], "adventure_glade", "D1", [0, 0, -3], "#8a7a5a"),
       ("Town Road", [0, 0, -18], "adventure_town", "camp-town", [0, 0, 3], "#7b746a")],
      [o for o in camp if o["name"] not in ("Ground", "Pedestal", "Pedestal Rim")] +
      [{"prefab": "items/pickup_gold", "name": "Gold Pickup", "position": [-3, 0.2, 12]},
       {"prefab": "items/pickup_potion", "name": "Potion Pickup", "position": [3, 0.2, 14]}])
glade = []
for i, (x, z, h) in enumerate([(-9, -4, 6), (-12, 8, 7), (10, -2, 5.5), (12, 10, 6.5),
                               (-5, 15, 5), (6, 18, 7), (0, -12, 6)]):
    glade += tree("Tree %d" % (i + 1), [x, 0, z], h, CASUAL["leaves"][i % 3])
glade += [{"prefab": "items/crate", "name": "Crate", "position": [4, 0, 4]},
          {"prefab": "items/pickup_iron_helmet", "name": "Helmet Pickup", "position": [0, 0.2, -15]},
          {"name": "Wolf Den", "position": [0, 0.5, 12],
           "collider": {"type": "box", "size": [8, 2, 4], "isTrigger": True},
           "components": [{"type": "SpawnerTrigger", "ObjectSpawn": "monsters/wolf",
                           "SpawnNum": 2, "radius": 2, "Duration": 0}]}]
level("adventure_glade", CASUAL,
      [("Camp Path", [0, 0, -24], "adventure_camp", "D1", [0, 0, 3], "#8a7a5a")], glade)
