#!/usr/bin/env python3
# Building blocks of the adventure's level generators: walls, ramps, props, lights, monsters and
# the two game camera rigs (third-person orbit with the touch stick, top-down with taps), and
# the writer every adventure scene and prefab goes through, so the files look alike.
import json
import math
import os

SCENES = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(SCENES)


def box(name, pos, size, color, rot=None, solid=True, tag=None):
    """A coloured box; solid boxes collide (ground, walls, ramps, crates)."""
    o = {"name": name, "position": pos, "shape": {"mesh": "box", "size": size, "color": color}}
    if solid:
        o["collider"] = {"type": "box", "size": size}
    if rot:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    return o


def shape(name, mesh, pos, size, color, rot=None, collider=None):
    """A primitive of any mesh; `collider` is a collider entry or None (decoration)."""
    o = {"name": name, "position": pos, "shape": {"mesh": mesh, "size": size, "color": color}}
    if collider:
        o["collider"] = collider
    if rot:
        o["rotation"] = rot
    return o


def ramp(name, foot, rise, length, width, color, facing="north"):
    """A walkable slope from `foot` (its low end on the ground) rising `rise` over `length`
    towards `facing`: a thin box tilted about X (north/south) or Z (east/west)."""
    angle = math.degrees(math.atan2(rise, length))
    slope = math.hypot(rise, length)
    d = {"north": (0, 1), "south": (0, -1), "east": (1, 0), "west": (-1, 0)}[facing]
    cx = foot[0] + d[0] * length / 2
    cz = foot[2] + d[1] * length / 2
    cy = foot[1] + rise / 2 - 0.08
    if d[1]:
        size, rot = [width, 0.3, slope], [-angle * d[1], 0, 0]
    else:
        size, rot = [slope, 0.3, width], [0, 0, angle * d[0]]
    return box(name, [round(cx, 3), round(cy, 3), round(cz, 3)], size, color,
               rot=[round(r, 3) for r in rot])


def walls(prefix, center, width, depth, height, color, thickness=1.0, gaps=()):
    """Four walls round a rectangle; `gaps` names sides ("north", ...) left open in the middle
    (a 4-unit doorway) so doors and corridors can pass."""
    x0, z0 = center[0], center[2]
    hw, hd = width / 2, depth / 2
    y = center[1] + height / 2
    out = []
    for side, (cx, cz, sx, sz) in {
        "north": (x0, z0 + hd + thickness / 2, width + 2 * thickness, thickness),
        "south": (x0, z0 - hd - thickness / 2, width + 2 * thickness, thickness),
        "east": (x0 + hw + thickness / 2, z0, thickness, depth),
        "west": (x0 - hw - thickness / 2, z0, thickness, depth),
    }.items():
        name = "%s %s" % (prefix, side.capitalize())
        if side not in gaps:
            out.append(box(name, [cx, y, cz], [sx, height, sz], color))
            continue
        # Two halves either side of a 4-unit opening.
        along_x = sx > sz
        full = sx if along_x else sz
        half = (full - 4) / 2
        for k, sign in (("A", -1), ("B", 1)):
            off = sign * (2 + half / 2)
            pos = [cx + off, y, cz] if along_x else [cx, y, cz + off]
            size = [half, height, sz] if along_x else [sx, height, half]
            out.append(box("%s %s" % (name, k), pos, size, color))
    return out


def tree(name, pos, trunk="#6b4a2b", leaves="#3f7f3a", height=3.0):
    return {"name": name, "position": pos,
            "collider": {"type": "box", "size": [0.6, height, 0.6], "center": [0, height / 2, 0]},
            "children": [
                shape("Trunk", "cylinder", [0, height * 0.3, 0], [0.45, height * 0.6, 0.45], trunk),
                shape("Crown", "sphere", [0, height * 0.75, 0], [2.0, 1.8, 2.0], leaves)]}


def house(name, pos, size, wall, roof, rot=0):
    """A house: solid walls, a gable roof and a dark door on its south face."""
    w, h, d = size
    return {"name": name, "position": pos, "rotation": [0, rot, 0],
            "collider": {"type": "box", "size": [w, h, d], "center": [0, h / 2, 0]},
            "children": [
                shape("Walls", "box", [0, h / 2, 0], [w, h, d], wall),
                shape("Roof", "wedge", [0, h + 0.8, 0], [w + 0.4, 1.6, d + 0.4], roof),
                shape("Door", "box", [0, 0.9, -d / 2 - 0.02], [1.0, 1.8, 0.05], "#3b2a1a")]}


def torch(name, pos, flame="#ffb347", glow=False):
    """A post with a flame in a bowl (the light is the scene's: the flame is bright colour);
    `glow` adds sparkles, for the dungeon's uncanny fires."""
    parts = [
        shape("Post", "cylinder", [0, 0.9, 0], [0.15, 1.8, 0.15], "#4a3a2a",
              collider={"type": "box", "size": [0.2, 1.8, 0.2], "center": [0, 0.9, 0]}),
        shape("Bowl", "cone", [0, 1.85, 0], [0.45, 0.25, 0.45], "#2f2f33", rot=[180, 0, 0]),
        shape("Flame", "cone", [0, 2.2, 0], [0.32, 0.55, 0.32], flame),
        shape("Core", "sphere", [0, 2.05, 0], [0.25, 0.25, 0.25], "#fff6c8")]
    if glow:
        parts.append({"prefab": "fx/magic", "name": "Glow", "position": [0, 2.1, 0]})
    return {"name": name, "position": pos, "children": parts}


def light(color="#ffffff", intensity=1.0, ambient="#59596a", rot=(50, -30, 0)):
    return {"name": "Light", "rotation": list(rot),
            "light": {"color": color, "intensity": intensity, "ambient": ambient}}


def marker(name, pos, tag=None, components=None):
    """A named empty object: a spawn point, an NPC's place, a door's arrival point."""
    o = {"name": name, "position": pos}
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = components
    return o


def monster(kind, name, pos, facing=180, **ai):
    """A monster of monsters/KIND; keyword values tune its AI (DistanceMoveTo, PatrolRange)."""
    o = {"prefab": "monsters/" + kind, "name": name, "position": pos, "rotation": [0, facing, 0]}
    if ai:
        o["overrides"] = {"AICharacterController." + k: v for k, v in ai.items()}
    return o


# ------------------------------------------------------------------ the game camera rigs

# The minimap's markers (MiniMapPoint) live in layer 8: the map camera sees them, game views
# leave them out (every layer but 8, as a signed 32-bit mask).
MINIMAP_LAYER = 8
GAME_VIEW_LAYERS = -1 & ~(1 << MINIMAP_LAYER)


def _camera_child(background):
    return {"name": "Main Camera", "tag": "MainCamera",
            "camera": {"fieldOfView": 55, "backgroundColor": background, "farClip": 300,
                       "cullingMask": GAME_VIEW_LAYERS},
            "components": [{"type": "AudioListener"}]}


# The radar's blips: monsters red, the town's people yellow, heroes green (the table of
# pictures is assets/tables/gui_textures.json). It reaches 32 units round the hero (0.4 units a
# pixel, 80 pixels to its rim), farther than the map's 18: what comes from beyond the map.
RADAR = {"type": "RadarSystem", "Size": 160, "Distance": 80, "Scale": 0.4, "Alpha": 0.9,
         "EnemyTag": ["Enemy", "NPC", "Player"],
         "Navtexture": ["radar_enemy", "radar_npc", "radar_hero"],
         "NavBG": "radar_screen", "NavCompass": "radar_compass",
         "PositionAlignment": "RightBot", "PositionOffset": [-10, -90]}


def minimap_camera():
    """The map camera the game camera's MiniMaper spawns: it sits at the hero, looks straight
    down from 40 units up on the ground and the markers, north up, in the screen's top-left
    corner under the pause button; the radar rides along, centred on the hero too."""
    return {"name": "MiniMap Camera", "components": [RADAR], "children": [
        {"name": "Map Camera", "position": [0, 40, 0], "rotation": [90, 0, 0],
         "camera": {"orthographic": True, "orthographicSize": 18, "nearClip": 1, "farClip": 80,
                    "backgroundColor": "#1b2620", "depth": 1},
         "components": [{"type": "MiniMapScaler", "Size": [10, 80, 200, 200]}]}]}


def _minimap():
    return {"type": "MiniMaper", "MiniMapCamera": "adventure/minimap_camera",
            "GameCamera": "@./Main Camera"}


def _ring(name, color, size):
    # A flat ring on the ground; no collider, so taps pass through it.
    return {"name": name, "active": False,
            "shape": {"mesh": "torus", "size": [size, 0.08, size], "color": color}}


def third_person_camera(background="#7fa8cf", length=-9, zenith=-0.3):
    """The orbit camera behind and above the hero, pulled in by walls, with the touch stick
    (left half), attack (lower right) and skill attack (upper right) and the arrow keys."""
    return {"name": "Game Camera", "components": [
        {"type": "OrbitGameObject", "CameraObject": "@./Main Camera", "CameraLength": length,
         "AngleOffset": [0, zenith], "TargetOffset": [0, 1.2, 0]},
        {"type": "PlayerCharacterController"}, _minimap()],
        "children": [_camera_child(background)]}


def top_down_camera(background="#7fa8cf", length=-14):
    """The camera high above the hero, with tap-to-walk and tap-to-attack."""
    return {"name": "Game Camera", "components": [
        {"type": "OrbitGameObject", "CameraObject": "@./Main Camera", "CameraLength": length,
         "AngleOffset": [0, -0.62], "TargetOffset": [0, 0.5, 0]},
        {"type": "PlayerCharacterTopdownController", "Indicator": "@./Tap Marker",
         "Indicator_Attack": "@./Enemy Marker"}, _minimap()],
        "children": [_camera_child(background), _ring("Tap Marker", "#7dff7a", 1.0),
                     _ring("Enemy Marker", "#ff4a3a", 1.6)]}


def write_json(path, obj):
    """Writes a scene or prefab: one object a line at the top level, so diffs stay readable."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if "objects" in obj:
        lines = ['{"objects": [', ",\n".join("  " + json.dumps(o) for o in obj["objects"]), "]}"]
        text = "\n".join(lines) + "\n"
    else:
        text = json.dumps(obj, indent=1) + "\n"
    with open(path, "w") as f:
        f.write(text)


def out_dir(argv):
    """The assets folder to write into: `--out DIR` (the generated-assets check) or the repo's."""
    if len(argv) >= 3 and argv[1] == "--out":
        return argv[2]
    return ASSETS


def write_cameras(assets):
    write_json(os.path.join(assets, "prefabs/adventure/game_camera.json"), third_person_camera())
    write_json(os.path.join(assets, "prefabs/adventure/game_camera_topdown.json"),
               top_down_camera())
    write_json(os.path.join(assets, "prefabs/adventure/minimap_camera.json"), minimap_camera())
