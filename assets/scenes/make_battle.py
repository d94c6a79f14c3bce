#!/usr/bin/env python3
"""Writes the campaign battle: the twelve unit templates and the skeleton
(assets/prefabs/units), the castles, stores, arrow, ruins and the battle HUD
(assets/prefabs/battle), the quadruped units' animator controller and the scene
assets/scenes/battle.json. Edit this script, then rerun it.

Usage: make_battle.py [ASSET_ROOT]   (default: the assets folder next to this script)
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE)
SOURCE = os.path.dirname(HERE)  # figures are read from the shipped assets


def load(rel):
    with open(os.path.join(SOURCE, rel)) as f:
        return json.load(f)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


HUMANOID = load("prefabs/figures/humanoid.json")
QUADRUPED = load("prefabs/figures/quadruped.json")

# ---- units -------------------------------------------------------------------------------
# Stats grow with the kind's training cost: life, damage per second, walking speed, reach.
# weapon: sword, bow, staff or heavy; figure: humanoid or quadruped.
KINDS = [
    # name,        figure,      colour,    scale, weapon,  lives, damage, speed, stop, engage
    ("swordsman",  "humanoid",  "#3f6fb5", 1.0,  "sword",   120,   14,   3.5,  1.6,  10),
    ("archer",     "humanoid",  "#4f9a4a", 0.95, "bow",     90,    12,   3.5,  7.0,  12),
    ("goblin",     "humanoid",  "#6fbf3a", 0.8,  "sword",   80,    12,   4.5,  1.4,  10),
    ("giant",      "humanoid",  "#b5823f", 1.6,  "heavy",   600,   30,   2.4,  2.4,  8),
    ("spearman",   "humanoid",  "#8a5fb5", 1.05, "sword",   200,   20,   3.6,  1.8,  10),
    ("wizard",     "humanoid",  "#6a3fb5", 1.0,  "staff",   220,   40,   3.0,  6.0,  12),
    ("wolf_rider", "quadruped", "#7a7a84", 1.2,  "heavy",   320,   28,   5.0,  1.8,  10),
    ("ranger",     "humanoid",  "#2f7a6a", 1.05, "bow",     260,   30,   3.8,  8.0,  14),
    ("dragon",     "quadruped", "#b5352f", 2.0,  "heavy",   1400,  70,   3.2,  3.0,  12),
    ("paladin",    "humanoid",  "#d0d4dc", 1.2,  "heavy",   900,   50,   3.0,  2.0,  10),
    ("golem",      "quadruped", "#6a6258", 2.2,  "heavy",   2200,  80,   2.2,  3.2,  10),
    ("warlock",    "humanoid",  "#2a2a3a", 1.1,  "staff",   700,   60,   3.0,  6.0,  12),
]

WEAPONS = {
    "sword": {"mesh": "box", "size": [0.07, 0.07, 0.95], "offset": [0, 0, 0.42], "color": "#c9ccd2"},
    "bow": {"mesh": "torus", "size": [0.7, 0.06, 0.7], "offset": [0, 0, 0.1], "color": "#7a5230"},
    "staff": {"mesh": "cylinder", "size": [0.08, 1.5, 0.08], "offset": [0, 0.3, 0.1], "color": "#d9c27a"},
    "heavy": {"mesh": "box", "size": [0.35, 0.35, 0.7], "offset": [0, 0, 0.35], "color": "#5a5a60"},
}


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def recolour(figure, colour):
    """Overrides that paint the figure's torso and limbs in `colour` (head and weapon kept)."""
    out = {}

    def walk(node, path):
        for child in node.get("children", []):
            p = path + [child["name"]]
            if "shape" in child and child["name"] not in ("Head", "Weapon", "Jaw"):
                s = copy.deepcopy(child["shape"])
                s["color"] = colour if len(p) == 1 else shade(colour, 0.8)
                out["/".join(p) + "/shape"] = s
            walk(child, p)

    walk(figure, [])
    return out


# The two sides at a glance: a disc in the side's colour under every unit, and the side's
# colour in its health bars.
PLAYER_SIDE, ENEMY_SIDE = "#2f7dff", "#e8322a"
PLAYER_LIFE, ENEMY_LIFE = "#46d04a", "#e0402a"


def team_disc(colour):
    return {"mesh": "cylinder", "size": [1.25, 0.03, 1.25], "color": colour}


def life_fill(colour, width=1.6):
    return {"mesh": "box", "size": [width, 0.24, 0.03], "offset": [width / 2, 0, 0], "color": colour}


def health_bar(height, fill=ENEMY_LIFE, width=1.6):
    """A bar readable from the battle camera: the fill (scaled by the unit) on a dark back."""
    return {"name": "Health", "position": [0, height, 0],
            "shape": {"mesh": "box", "size": [width + 0.14, 0.34, 0.04], "color": "#202020"},
            "children": [{"name": "Healthbar", "slider": {"minValue": 0, "maxValue": 100, "value": 100},
                          "children": [{"name": "Fill", "position": [-width / 2, 0, -0.03],
                                        "shape": life_fill(fill, width)}]}]}


def unit(kind, name, figure, colour, scale, weapon, lives, damage, speed, stop, engage,
         skeleton=False):
    fig = HUMANOID if figure == "humanoid" else QUADRUPED
    overrides = recolour(fig, colour)
    overrides["name"] = name.replace("_", " ").title()
    overrides["tag"] = "Knight"
    overrides["layer"] = 2  # rays for deploying and tapping go through units to the ground
    overrides["scale"] = [scale, scale, scale]
    if figure == "humanoid":
        overrides["Body/ArmR/Weapon/shape"] = WEAPONS[weapon]
    character = {"type": "Character", "lives": lives, "damage": damage,
                 "minAttackDistance": engage, "castleStoppingDistance": max(1.0, stop - 0.5),
                 "attackTag": "Enemy", "attackCastleTag": "Enemy Castle",
                 "dieParticles": "battle/death_big" if scale >= 1.6 else "battle/death",
                 "hitEffect": "battle/hit_bow" if weapon == "bow" else "battle/hit"}
    children = [health_bar(2.4, PLAYER_LIFE),
                {"name": "Team disc", "position": [0, 0.03, 0], "shape": team_disc(PLAYER_SIDE)},
                {"name": "selected object", "position": [0, 0.05, 0],
                 "shape": {"mesh": "torus", "size": [1.3, 0.08, 1.3], "color": "#ffe04a"}}]
    if weapon == "staff":
        character.update({"wizard": True, "spawnEffect": "@./Summon", "skeleton": "units/skeleton",
                          "skeletonAmount": 2 if kind == 5 else 4, "newSkeletonsWaitTime": 6})
        children.append({"prefab": "fx/magic", "overrides": {"name": "Summon"}})
    components = [
        {"type": "Animator", "controller": "unit" if figure == "humanoid" else "beast_unit"},
        character,
        {"type": "NavAgent", "speed": speed, "stoppingDistance": stop, "radius": 0.45 * scale,
         "acceleration": 12, "angularSpeed": 360},
        {"type": "Collider", "shape": "capsule", "center": [0, 1, 0], "radius": 0.45,
         "height": 2.0},
        {"type": "desativar_arma"},
    ]
    if weapon == "bow":
        components.append({"type": "archer", "arrow": "battle/arrow",
                           "arrowSpawner": "@./Body/ArmR", "animationArrow": "@./Body/ArmR/Held arrow"})
        overrides["Body/ArmR/children"] = [
            {"name": "Weapon", "position": [0, -0.62, 0.02], "shape": WEAPONS["bow"]},
            {"name": "Held arrow", "position": [0, -0.62, 0.1],
             "shape": {"mesh": "cylinder", "size": [0.04, 0.8, 0.04], "color": "#e8d8b0"}}]
    if skeleton:
        components = [c for c in components if c["type"] != "desativar_arma"]
    overrides["components"] = components
    return {"prefab": "figures/" + figure, "overrides": overrides, "children": children}


UNIT_PREFABS = []
for kind, row in enumerate(KINDS):
    UNIT_PREFABS.append("units/" + row[0])
    write("prefabs/units/%s.json" % row[0], unit(kind, *row))
write("prefabs/units/skeleton.json",
      unit(-1, "skeleton", "humanoid", "#e8e4d8", 0.85, "sword", 40, 8, 4.0, 1.4, 10,
           skeleton=True))

# The quadruped figures' clips have one attack clip; otherwise the same machine as "unit".
unit_ctrl = load("anims/controllers/unit.json")
beast = copy.deepcopy(unit_ctrl)
beast["clips"] = "quadruped"
for s in beast["states"]:
    if s["clip"] == "attack1":
        s["clip"] = "attack"
    if s["clip"] == "cast":
        s["clip"] = "idle"
write("anims/controllers/beast_unit.json", beast)

# ---- castles, stores, arrow, ruins ----------------------------------------------------------


def building(name, tag, tipo, lives, size, colour, roof):
    half = size * 0.8
    parts = [
        {"name": "Keep", "shape": {"mesh": "box", "size": [half * 2, 3.0, half * 2], "offset": [0, 1.5, 0],
                                   "color": colour}},
        {"name": "Roof", "position": [0, 3.0, 0],
         "shape": {"mesh": "pyramid", "size": [half * 2.2, 1.6, half * 2.2], "offset": [0, 0.8, 0],
                   "color": roof}},
    ]
    if tipo == 0:
        for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
            parts.append({"name": "Tower %d" % (i + 1), "position": [x * half, 0, z * half],
                          "shape": {"mesh": "cylinder", "size": [1.2, 4.5, 1.2], "offset": [0, 2.25, 0],
                                    "color": shade(colour, 0.9)},
                          "children": [{"name": "Cap", "position": [0, 4.5, 0],
                                        "shape": {"mesh": "cone", "size": [1.5, 1.4, 1.5],
                                                  "offset": [0, 0.7, 0], "color": roof}}]})
    return {"name": name, "tag": tag,
            "collider": {"type": "box", "center": [0, 1.5, 0], "size": [half * 2, 3, half * 2]},
            "components": [{"type": "Castle", "lives": lives, "size": size, "tipo": tipo,
                            "fracture": "battle/ruins"},
                           {"type": "NavObstacle"}],
            "children": parts + [health_bar(5.6 if tipo == 0 else 4.8, width=4.0 if tipo == 0 else 3.0)]}


write("prefabs/battle/castle.json", building("Castle", "Enemy Castle", 0, 1500, 3.5, "#9a8f80", "#8a2f2f"))
write("prefabs/battle/gold_store.json", building("Gold store", "Enemy Castle", 1, 400, 2.2, "#c9a640", "#7a5a20"))
write("prefabs/battle/elixir_store.json", building("Elixir store", "Enemy Castle", 2, 400, 2.2, "#b04ac9", "#5a2070"))
player_castle = building("Player castle", "Player Castle", 0, 1200, 3.5, "#8090a8", "#2f4f8a")
player_castle["children"][-1]["children"][0]["children"][0]["shape"] = life_fill(PLAYER_LIFE, 4.0)
write("prefabs/battle/player_castle.json", player_castle)
write("prefabs/battle/ruins.json", {
    "name": "Ruins",
    "children": [
        {"name": "Rubble %d" % i, "position": [x, 0, z], "rotation": [0, r, 0],
         "shape": {"mesh": "wedge", "size": [1.4, 0.7, 1.0], "offset": [0, 0.35, 0], "color": "#6e665c"}}
        for i, (x, z, r) in enumerate([(-1, -1, 20), (1.2, -0.4, 75), (-0.3, 1.1, 140), (0.8, 1.2, 200)])
    ] + [{"name": "Smoke", "prefab": "fx/explosion"}]})
write("prefabs/battle/arrow.json", {
    "name": "Arrow", "layer": 2,
    "shape": {"mesh": "cylinder", "size": [0.05, 0.9, 0.05], "color": "#e8d8b0"},
    "rotation": [0, 0, 0],
    "collider": {"type": "sphere", "radius": 0.2, "isTrigger": True},
    "components": [{"type": "Rigidbody", "mass": 1, "useGravity": True}, {"type": "Arrow"},
                   {"type": "AudioSource", "clip": "arrow", "volume": 0.25, "playOnAwake": True}]})

# ---- HUD ------------------------------------------------------------------------------------


def rect(x, y, w, h, ph=720):
    """A rectangle given from the bottom left of a parent `ph` high (UI rects run from the top)."""
    return {"anchor": [0, 0], "pivot": [0, 0], "position": [x, ph - y - h], "size": [w, h]}


def text(name, x, y, w, h, t, size=18, ph=720, colour=None, **extra):
    o = {"name": name, "rect": rect(x, y, w, h, ph), "text": {"text": t, "fontSize": size}}
    if colour:
        o["text"]["color"] = colour
    o.update(extra)
    return o


def button(name, x, y, w, h, label, calls, colour="#3a5fa8", ph=720, children=None):
    o = {"name": name, "rect": rect(x, y, w, h, ph), "image": {"color": colour},
         "button": {"label": label, "color": colour, "onClick": calls}}
    if children:
        o["children"] = children
    return o


def call(component, method, arg=None, target="@/Manager"):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def stars(prefix, x, y, ph=720):
    return [{"name": "Star %d%s" % (n, prefix), "active": False, "rect": rect(x + 60 * (n - 1), y, 50, 50, ph),
             "image": {"color": "#ffd23a", "sprite": "star"}} for n in (1, 2, 3)]


unit_buttons = []
for kind, row in enumerate(KINDS):
    label = row[0].replace("_", " ").title()
    unit_buttons.append(button(
        "Unit %d" % kind, 8 + 88 * kind, 8, 84, 84, "",
        [call("CharacterManager", "choose%d" % kind), call("CharacterManager", "selectUnit", str(kind))],
        colour=shade(row[2], 1.0), ph=100,
        children=[
            {"name": "Active", "rect": rect(0, 0, 84, 84, 84),
             "children": [text("Count", 0, 58, 84, 22, "x0", 16, 84), text("Name", 0, 4, 84, 20, label, 12, 84)]},
            {"name": "Exhausted", "rect": rect(0, 0, 84, 84, 84), "image": {"color": "#202020c0"},
             "children": [text("Name", 0, 4, 84, 20, label, 12, 84, colour="#808080")]},
            {"name": "Outline", "active": False, "rect": rect(-3, -3, 90, 90, 84),
             "image": {"color": "#ffffff40"}}]))

hud = {
    "name": "Battle HUD", "rect": rect(0, 0, 1280, 720),
    "children": [
        {"name": "Game panel", "rect": rect(0, 0, 1280, 720), "children": [
            text("Enemy label", 440, 690, 400, 22, "Opponent castles", 16),
            {"name": "Enemy castle strength back", "rect": rect(440, 664, 400, 22), "image": {"color": "#302020"}},
            {"name": "Enemy castle strength bar", "rect": rect(440, 664, 400, 22), "image": {"color": "#d04030"}},
            text("Enemy castle strength text", 440, 664, 400, 22, "0", 16),
            text("Player label", 20, 690, 300, 22, "Your castle", 16),
            {"name": "Player castle strength back", "rect": rect(20, 664, 300, 22), "image": {"color": "#202030"}},
            {"name": "Player castle strength bar", "rect": rect(20, 664, 300, 22), "image": {"color": "#3070d0"}},
            text("Destruction", 1100, 660, 160, 40, "%", 30),
            ] + stars("a", 1090, 610) + [
            text("Gold", 1100, 570, 160, 22, "0", 16, colour="#ffd23a"),
            {"name": "Gold bar", "rect": rect(1100, 550, 160, 14), "slider": {"value": 0, "maxValue": 1, "color": "#ffd23a"}},
            text("Elixir", 1100, 520, 160, 22, "0", 16, colour="#e070ff"),
            {"name": "Elixir bar", "rect": rect(1100, 500, 160, 14), "slider": {"value": 0, "maxValue": 1, "color": "#e070ff"}},
            {"name": "Amount of units label", "rect": rect(340, 630, 600, 24),
             "children": [text("Text", 0, 0, 600, 24, "", 15, 24)]},
            button("Show/hide units", 1080, 100, 40, 40, "", [call("Manager", "showHideUnits")],
                   children=[text("Text", 0, 0, 40, 40, "-", 22, 40)]),
            button("Show/hide minimap", 1130, 100, 40, 40, "", [call("Manager", "showHideMinimap")],
                   children=[text("Text", 0, 0, 40, 40, "+", 22, 40)]),
            button("Mission button", 1180, 100, 90, 40, "Mission", [call("Manager", "openMissionPanel")]),
            button("Character selection button", 1080, 150, 190, 40, "Select units",
                   [call("CharacterManager", "selectCharacters")], colour="#ffffff"),
            button("Surrender", 1180, 200, 90, 40, "Surrender", [call("Manager", "surrender")], colour="#803030"),
            button("Bomb button", 1080, 200, 90, 40, "Bomb", [call("CharacterManager", "placeBomb")], colour="#505050"),
            {"name": "Loading bar", "rect": rect(1080, 245, 190, 10), "image": {"color": "#ff0000"}},
        ]},
        {"name": "Character panel", "rect": rect(0, 0, 1070, 100), "children": unit_buttons},
        {"name": "Start panel", "rect": rect(0, 0, 1280, 720), "image": {"color": "#101820d0"}, "children": [
            text("Title", 340, 420, 600, 60, "Campaign battle", 40),
            text("Hint", 340, 370, 600, 30, "Destroy the opponent's castle and stores", 20),
            button("Start", 540, 260, 200, 70, "Start battle", [call("Manager", "startGame")], colour="#3a8a3a"),
        ]},
        {"name": "Mission", "rect": rect(440, 300, 400, 160), "image": {"color": "#202838e0"}, "children": [
            text("Mission text", 10, 60, 380, 80, "", 20, 160)]},
        {"name": "Victory panel", "rect": rect(390, 200, 500, 320), "image": {"color": "#204020e8"}, "children": [
            text("Title", 0, 250, 500, 50, "Victory!", 40, 320)] + stars("b", 160, 170, 320) + [
            text("Destruction", 0, 120, 500, 40, "%", 28, 320),
            button("Return", 150, 20, 200, 60, "Return to village", [call("Manager", "chamargameplay")], colour="#3a8a3a", ph=320)]},
        {"name": "Game over panel", "rect": rect(390, 200, 500, 320), "image": {"color": "#402020e8"}, "children": [
            text("Title", 0, 250, 500, 50, "Defeat", 40, 320)] + stars("c", 160, 170, 320) + [
            text("Destruction", 0, 120, 500, 40, "%", 28, 320),
            button("Return", 150, 20, 200, 60, "Return to village", [call("Manager", "chamargameplay")], colour="#8a3a3a", ph=320)]},
        text("gold warning", 390, 340, 500, 40, "Not enough units of this kind", 24, colour="#ff6040"),
    ]}
# ---- sounds, the intro and the unit buttons' stats -----------------------------------------


def sounding(name, effect, clip, volume, lifetime):
    """An effect prefab with its sound, gone after `lifetime` seconds."""
    return {"name": name,
            "components": [{"type": "AudioSource", "clip": clip, "volume": volume, "playOnAwake": True},
                           {"type": "DeleteParticles", "lifetime": lifetime}],
            "children": [{"prefab": effect}]}


write("prefabs/battle/hit.json", sounding("Hit", "fx/hit_sparks", "sword", 0.3, 1.0))
write("prefabs/battle/hit_bow.json", sounding("Hit", "fx/hit_sparks", "arrow", 0.3, 1.0))
write("prefabs/battle/death.json", sounding("Death", "fx/dust", "drop", 0.6, 2.0))
write("prefabs/battle/death_big.json", sounding("Death", "fx/explosion", "explosion", 0.7, 2.5))


def child_named(node, name):
    return next(c for c in node["children"] if c.get("name") == name)


def add_stats(buttons):
    """Each unit button's pop-up with the kind's life, damage and speed (`buttonStats`)."""
    for b, row in zip(buttons, KINDS):
        lives, damage, speed = row[5], row[6], row[7]
        b.setdefault("components", []).append({"type": "buttonStats"})
        b["children"].append({
            "name": "Stats", "rect": rect(-20, 92, 124, 62, 84), "image": {"color": "#141c28f0"},
            "children": [text("Life", 6, 40, 112, 18, "Life %d" % lives, 14, 62),
                         text("Damage", 6, 22, 112, 18, "Damage %d/s" % damage, 14, 62),
                         text("Speed", 6, 4, 112, 18, "Speed %.1f" % speed, 14, 62)]})


def lighten(colour, t):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(int(c + (255 - c) * t) for c in (r, g, b))


def restyle_unit_buttons(buttons):
    """Unit buttons that read at a glance: a light face in the kind's colour with the count and
    the name in dark type, and an exhausted look that greys the type. No picture covers the
    face: a shown image takes the pointer, and the button must get every click (an exhausted
    kind's button too, whose tap on the ground then shows the warning)."""
    for b, row in zip(buttons, KINDS):
        face = lighten(row[2], 0.5)
        b["image"]["color"] = face
        b["button"]["color"] = face
        active, exhausted = child_named(b, "Active"), child_named(b, "Exhausted")
        child_named(active, "Count")["text"].update({"color": "#10141c", "fontSize": 20})
        child_named(active, "Name")["text"].update({"color": "#10141c", "fontSize": 13})
        del exhausted["image"]
        exhausted["children"] = [text("Count", 0, 58, 84, 22, "x0", 18, 84, colour="#5a6070"),
                                 text("Name", 0, 4, 84, 20, child_named(active, "Name")["text"]["text"],
                                      13, 84, colour="#4a505c")]


def dark_label(b, size=17):
    """A light button's label in a dark colour (the light buttons turn red or white with their
    mode, so the label has to read on both)."""
    w, h = b["rect"]["size"]
    b.setdefault("children", []).append(
        text("Text", 0, 0, w, h, b["button"]["label"], size, h, colour="#1a2030"))
    return b


def add_intro(hud):
    """The deploying hint over the start panel, closed by hand or gone 5 s after the battle
    starts, with the banner `fecharplayer` shows when the battle is under way."""
    hud["children"].insert(hud["children"].index(child_named(hud, "Start panel")) + 1, {
        "name": "Battle intro", "rect": rect(340, 108, 600, 52), "image": {"color": "#101820b0"},
        "children": [
            text("Hint", 10, 14, 520, 24, "Choose a unit below, then tap the light green ground", 17, 52),
            button("Close", 552, 8, 40, 36, "X", [call("fecharplayer", "fechar")], colour="#8a3a3a", ph=52),
            text("Fight banner", 0, 70, 600, 70, "Fight!", 56, 52, colour="#ffd23a", active=False)]})


def add_stingers(hud):
    """The victory and defeat fanfares, played when their panel shows."""
    for panel, clip in (("Victory panel", "victory"), ("Game over panel", "defeat")):
        child_named(hud, panel)["children"].append(
            {"name": "Stinger", "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": True}]})


def music_objects():
    """Calm music until the battle starts, then the battle music (`Manager.startGame`)."""
    return {"name": "Music", "children": [
        {"name": "Calm music", "components": [
            {"type": "AudioSource", "clip": "village_music", "loop": True, "volume": 0.6, "playOnAwake": True}]},
        {"name": "Battle music", "components": [
            {"type": "AudioSource", "clip": "battle_music", "loop": True, "volume": 0.7}]}]}


def auto_start():
    return {"type": "fecharplayer", "playerok": "@/Battle HUD/Battle intro",
            "comecar": "@/Manager", "botaofechar": "@/Battle HUD/Battle intro/Close",
            "tempocomeca": "@/Battle HUD/Battle intro/Fight banner",
            "ataque": "@/Battle HUD/Start panel/Start"}


restyle_unit_buttons(unit_buttons)
add_stats(unit_buttons)
game_panel = child_named(hud, "Game panel")
dark_label(child_named(game_panel, "Character selection button"))
child_named(game_panel, "Surrender")["children"] = [text("Text", 0, 0, 90, 40, "Surrender", 14, 40)]
add_intro(hud)
add_stingers(hud)
write("prefabs/battle/battle_hud.json", hud)

# ---- the scene -----------------------------------------------------------------------------

manager = {"type": "Manager", "destroyCastle": True, "killEnemies": 0, "timeSeconds": 0, "fadespeed": 2,
           "botaoinicio": "@/Battle HUD/Start panel/Start",
           "moedatx": "@/Battle HUD/Game panel/Gold", "elixirtx": "@/Battle HUD/Game panel/Elixir",
           "goldslider": "@/Battle HUD/Game panel/Gold bar", "elixirslider": "@/Battle HUD/Game panel/Elixir bar",
           "percentualtx": "@/Battle HUD/Game panel/Destruction",
           "percentualtx2": "@/Battle HUD/Victory panel/Destruction",
           "percentualtx3": "@/Battle HUD/Game over panel/Destruction",
           "uigame1": "@/Battle HUD/Character panel", "uigame2": "@/Mobile/Buttons",
           "terminaok": "@/Battle HUD/Game panel/Surrender",
           "musicabase": "@/Music/Calm music", "musicaacao": "@/Music/Battle music"}
for n in (1, 2, 3):
    manager["estrela%da" % n] = "@/Battle HUD/Game panel/Star %da" % n
    manager["estrela%db" % n] = "@/Battle HUD/Victory panel/Star %db" % n
    manager["estrela%dc" % n] = "@/Battle HUD/Game over panel/Star %dc" % n
deploy = {"type": "CharacterManager", "newUnitEffect": "fx/dust", "cursorTexture": "cursor",
          "cursorTexture1": "cursor_select", "rectangleStyle": "selection", "highlightSelectedButton": True,
          "bombLoadingSpeed": 0.05, "BombRange": 30,
          "troops": [{"deployableTroops": p, "troopCosts": 1,
                      "buttonImage": "@/Battle HUD/Character panel/Unit %d" % k,
                      "button": "@/Battle HUD/Character panel/Unit %d" % k} for k, p in enumerate(UNIT_PREFABS)]}
for k in range(12):
    base = "@/Battle HUD/Character panel/Unit %d" % k
    deploy["totaltrop%dx" % k] = base + "/Active/Count"
    deploy["ativo%d" % k] = base + "/Active"
    deploy["desativo%d" % k] = base + "/Exhausted"


def defender(prefab, name, x, z, colour):
    fig = HUMANOID
    ov = recolour(fig, colour)
    ov.update({"name": name, "tag": "Enemy", "rotation": [0, 180, 0],
               "Character.attackTag": "Knight", "Character.attackCastleTag": "Player Castle",
               "Character.minAttackDistance": 14,
               "Health/Healthbar/Fill/shape": life_fill(ENEMY_LIFE), "Team disc/shape": team_disc(ENEMY_SIDE)})
    return {"prefab": prefab, "overrides": ov, "position": [x, 0, z]}


objects = [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 34, -52], "rotation": [38, 0, 0],
     "camera": {"fieldOfView": 55, "backgroundColor": "#8fb8de", "farClip": 400},
     "components": [{"type": "CamController"}]},
    {"name": "Sun", "rotation": [55, -35, 0], "light": {"color": "#fff4e0", "intensity": 1.1, "ambient": "#59606eff"}},
    {"name": "Battlefield", "tag": "Battle ground", "position": [0, -0.5, 0],
     "shape": {"mesh": "box", "size": [80, 1, 90], "color": "#6a9a4a"},
     "collider": {"type": "box", "size": [80, 1, 90]},
     "components": [{"type": "NavSurface", "agentRadius": 0.5, "searchExtent": [8, 4, 8], "tileSize": 32}]},
    {"name": "Deploy ground", "tag": "Ground", "position": [0, 0.01, -20],
     "shape": {"mesh": "box", "size": [70, 0.02, 24], "color": "#7fb35a"},
     "collider": {"type": "box", "size": [70, 0.02, 24]}},
    {"name": "Manager", "components": [manager, deploy, auto_start()]},
    music_objects(),
    {"name": "target", "position": [0, 0.05, 0], "shape": {"mesh": "torus", "size": [1.6, 0.1, 1.6], "color": "#ff4040"}},
    {"name": "Bomb range", "position": [0, 75, 0]},
    {"prefab": "battle/castle", "position": [0, 0, 26]},
    {"prefab": "battle/gold_store", "position": [-14, 0, 16]},
    {"prefab": "battle/elixir_store", "position": [14, 0, 16]},
    {"prefab": "battle/player_castle", "position": [0, 0, -36]},
    defender("units/swordsman", "Defender 1", -4, 18, "#a03030"),
    defender("units/swordsman", "Defender 2", 4, 18, "#a03030"),
    defender("units/archer", "Defender archer", 0, 20, "#a05030"),
    defender("units/goblin", "Defender goblin", -10, 12, "#a03060"),
    {"prefab": "battle/battle_hud"},
    {"name": "Mobile", "components": [{"type": "Mobile", "moveUnits": "move_units", "selectUnits": "select_units"}],
     "rect": rect(0, 0, 1280, 720),
     "children": [{"name": "Buttons", "rect": rect(0, 0, 1280, 720), "children": [
         dark_label(button("Deploy units button", 1080, 300, 190, 50, "Deploy units", [call("Mobile", "toggleDeployMode", target="@/Mobile")], colour="#ffffff"), 20),
         dark_label(button("Switch selection mode button", 1080, 360, 190, 40, "Move / select", [call("Mobile", "switchSelectionMode", target="@/Mobile")], colour="#ffffff")),
     ]}]},
]
write("scenes/battle.json", {"objects": objects})
