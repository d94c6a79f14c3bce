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
# The troop kinds' names, templates and colours come from the shared troop table, which the
# village's generators read too. Stats grow with the kind's training cost: life, damage per
# second, walking speed, reach. weapon: sword, bow, staff or heavy; figure: humanoid or
# quadruped.
TROOPS = load("tables/troops.json")["kinds"]
STATS = {
    # unit:        figure,      scale, weapon,  lives, damage, speed, stop, engage
    "swordsman":  ("humanoid",  1.0,  "sword",   120,   14,   3.5,  1.6,  10),
    "archer":     ("humanoid",  0.95, "bow",     90,    12,   3.5,  7.0,  12),
    "goblin":     ("humanoid",  0.8,  "sword",   80,    12,   4.5,  1.4,  10),
    "giant":      ("humanoid",  1.6,  "heavy",   600,   30,   2.4,  2.4,  8),
    "spearman":   ("humanoid",  1.05, "sword",   200,   20,   3.6,  1.8,  10),
    "wizard":     ("humanoid",  1.0,  "staff",   220,   40,   3.0,  6.0,  12),
    "wolf_rider": ("quadruped", 1.2,  "heavy",   320,   28,   5.0,  1.8,  10),
    "ranger":     ("humanoid",  1.05, "bow",     260,   30,   3.8,  8.0,  14),
    "dragon":     ("quadruped", 2.0,  "heavy",   1400,  70,   3.2,  3.0,  12),
    "paladin":    ("humanoid",  1.2,  "heavy",   900,   50,   3.0,  2.0,  10),
    "golem":      ("quadruped", 2.2,  "heavy",   2200,  80,   2.2,  3.2,  10),
    "warlock":    ("humanoid",  1.1,  "staff",   700,   60,   3.0,  6.0,  12),
}
# One row a kind: unit, figure, colour, scale, weapon, lives, damage, speed, stop, engage.
KINDS = [(t["unit"], STATS[t["unit"]][0], t["colour"]) + STATS[t["unit"]][1:] for t in TROOPS]
NAMES = [t["name"] for t in TROOPS]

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


def life_fill(colour, width=1.6, thick=1.0):
    return {"mesh": "box", "size": [width, 0.24 * thick, 0.03], "offset": [width / 2, 0, 0], "color": colour}


def health_bar(height, fill=ENEMY_LIFE, width=1.6, thick=1.0):
    """A bar readable from the battle camera: the fill (scaled by the unit) on a dark back.
    `thick` scales its height: buildings stand far off and need the thicker bar."""
    return {"name": "Health", "position": [0, height, 0],
            "shape": {"mesh": "box", "size": [width + 0.14 * thick, 0.34 * thick, 0.04], "color": "#202020"},
            "children": [{"name": "Healthbar", "slider": {"minValue": 0, "maxValue": 100, "value": 100},
                          "children": [{"name": "Fill", "position": [-width / 2, 0, -0.03],
                                        "shape": life_fill(fill, width, thick)}]}]}


def unit(kind, name, figure, colour, scale, weapon, lives, damage, speed, stop, engage,
         skeleton=False):
    fig = HUMANOID if figure == "humanoid" else QUADRUPED
    overrides = recolour(fig, colour)
    overrides["name"] = NAMES[kind] if kind >= 0 else name.title()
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


BUILDING_BAR = 2.4  # how much thicker a building's health bar is than a unit's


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
                           {"type": "NavObstacle"}, {"type": "CastleBar"}],
            # The bar floats over the towers' caps and the roof, where nothing hides it.
            "children": parts + [health_bar(6.8 if tipo == 0 else 5.4, width=4.0 if tipo == 0 else 3.0,
                                            thick=BUILDING_BAR)]}


write("prefabs/battle/castle.json", building("Castle", "Enemy Castle", 0, 1500, 3.5, "#9a8f80", "#8a2f2f"))
write("prefabs/battle/gold_store.json", building("Gold store", "Enemy Castle", 1, 400, 2.2, "#c9a640", "#7a5a20"))
write("prefabs/battle/elixir_store.json", building("Elixir store", "Enemy Castle", 2, 400, 2.2, "#b04ac9", "#5a2070"))
player_castle = building("Player castle", "Player Castle", 0, 1200, 3.5, "#8090a8", "#2f4f8a")
player_castle["children"][-1]["children"][0]["children"][0]["shape"] = life_fill(PLAYER_LIFE, 4.0, BUILDING_BAR)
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


def clear(colour):
    """The colour made see-through: a button's picture keeps its tint (which the battle code
    sets) but is not drawn, so no square corners show round the button's rounded face."""
    return colour[:7] + "00"


def button(name, x, y, w, h, label, calls, colour="#3a5fa8", ph=720, children=None):
    o = {"name": name, "rect": rect(x, y, w, h, ph), "image": {"color": clear(colour)},
         "button": {"label": label, "color": colour, "onClick": calls}}
    if children:
        o["children"] = children
    return o


def call(component, method, arg=None, target="@/Manager"):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


PANEL = "#1d2433d8"  # the HUD's dark panels, on which every label reads
CAPTION = "#c8d2e6"


def panel(name, x, y, w, h, ph=720):
    return {"name": name, "rect": rect(x, y, w, h, ph), "image": {"color": PANEL, "sprite": "panel"}}


def stars(prefix, x, y, ph=720, size=50):
    """Three dim star slots, and over them the stars that light up as they are earned."""
    step = size + 10
    slots = [{"name": "Star slot %d%s" % (n, prefix), "rect": rect(x + step * (n - 1), y, size, size, ph),
              "image": {"color": "#ffffff30", "sprite": "star"}} for n in (1, 2, 3)]
    return slots + [{"name": "Star %d%s" % (n, prefix), "active": False,
                     "rect": rect(x + step * (n - 1), y, size, size, ph),
                     "image": {"color": "#ffd23a", "sprite": "star"}} for n in (1, 2, 3)]


def destruction_row(y, ph):
    """The end panel's destruction read-out: a caption, then the meter."""
    caption = text("Destruction caption", 0, y, 245, 36, "Destruction", 20, ph, colour=CAPTION)
    caption["text"]["align"] = "right"
    meter = text("Destruction", 255, y, 245, 36, "%", 28, ph)
    meter["text"]["align"] = "left"
    return [caption, meter]


def loot_row(y, ph):
    """The result screen's loot line (hidden; a battle scene with loot shows it)."""
    return {"name": "Loot", "active": False, "rect": rect(60, y, 380, 30, ph), "children": [
        text("Label", 0, 0, 90, 32, "Loot", 18, 32, colour=CAPTION),
        {"name": "Gold icon", "rect": rect(95, 2, 28, 28, 32), "image": {"color": "#ffd23a", "sprite": "gold"}},
        text("Gold", 128, 0, 100, 32, "0", 20, 32, colour="#ffd23a"),
        {"name": "Elixir icon", "rect": rect(235, 2, 28, 28, 32), "image": {"color": "#e070ff", "sprite": "elixir"}},
        text("Elixir", 268, 0, 110, 32, "0", 20, 32, colour="#e070ff")]}


def reward_line(y, ph):
    """The reward of a won battle (hidden; the campaign and online scenes fill it)."""
    return {"name": "Reward", "active": False, "rect": rect(30, y, 440, 48, ph),
            "image": {"color": "#00000040", "sprite": "panel"},
            "children": [{"name": "Icon", "rect": rect(14, 9, 30, 30, 48), "image": {"color": "#ffd23a", "sprite": "trophy"}},
                         text("Text", 50, 0, 380, 48, "", 18, 48)]}


def end_panel(name, title, colour, button_colour, ph):
    """A result panel: the title, the stars, the destruction, the loot, the reward of a won
    battle and the way back, in rows from the top with room between them."""
    suffix = "b" if name == "Victory panel" else "c"

    def row(top, h):  # a row `top` pixels under the panel's top edge, `h` high
        return ph - top - h

    back = button("Return", 120, 20, 260, 60, "", [call("Manager", "chamargameplay")], colour=button_colour, ph=ph,
                  children=[text("Text", 0, 0, 260, 60, "Return to village", 22, 60)])
    children = [text("Title", 0, row(14, 50), 500, 50, title, 40, ph)] + stars(suffix, 160, row(76, 50), ph)
    children += destruction_row(row(136, 36), ph) + [loot_row(row(180, 30), ph)]
    if suffix == "b":
        children.append(reward_line(row(226, 48), ph))
    # Centred on the screen: the defeat panel, without a reward row, is the shorter.
    return {"name": name, "rect": rect(390, (720 - ph) // 2, 500, ph), "image": {"color": colour, "sprite": "panel"},
            "children": children + [back]}


unit_buttons = []
for kind, row in enumerate(KINDS):
    label = NAMES[kind]
    unit_buttons.append(button(
        "Unit %d" % kind, 8 + 88 * kind, 8, 84, 84, "",
        [call("CharacterManager", "choose%d" % kind), call("CharacterManager", "selectUnit", str(kind))],
        colour=shade(row[2], 1.0), ph=100,
        children=[
            {"name": "Active", "rect": rect(0, 0, 84, 84, 84),
             "children": [text("Count", 0, 58, 84, 22, "x0", 16, 84), text("Name", 0, 4, 84, 20, label, 12, 84)]},
            {"name": "Exhausted", "rect": rect(0, 0, 84, 84, 84), "image": {"color": "#202020c0"},
             "children": [text("Name", 0, 4, 84, 20, label, 12, 84, colour="#808080")]},
            # The chosen kind's frame: four gold edges, so the face and its type stay clear.
            {"name": "Outline", "active": False, "rect": rect(-3, -3, 90, 90, 84), "children": [
                {"name": edge, "rect": rect(x, y, w, h, 90), "image": {"color": "#ffd23a"}}
                for edge, x, y, w, h in (("Bottom", 0, 0, 90, 4), ("Top", 0, 86, 90, 4),
                                         ("Left", 0, 0, 4, 90), ("Right", 86, 0, 4, 90))]}]))

hud = {
    "name": "Battle HUD", "rect": rect(0, 0, 1280, 720),
    "children": [
        {"name": "Game panel", "rect": rect(0, 0, 1280, 720), "children": [
            panel("Player castle panel", 10, 642, 320, 74),
            panel("Enemy castle panel", 430, 642, 420, 74),
            text("Enemy label", 440, 690, 400, 22, "Opponent castles", 16, colour=CAPTION),
            {"name": "Enemy castle strength back", "rect": rect(440, 652, 400, 30), "image": {"color": "#302020"}},
            {"name": "Enemy castle strength bar", "rect": rect(440, 652, 400, 30), "image": {"color": "#d04030"}},
            text("Enemy castle strength text", 440, 652, 400, 30, "0", 18),
            text("Player label", 20, 690, 300, 22, "Your castle", 16, colour=CAPTION),
            {"name": "Player castle strength back", "rect": rect(20, 652, 300, 30), "image": {"color": "#202030"}},
            {"name": "Player castle strength bar", "rect": rect(20, 652, 300, 30), "image": {"color": "#3070d0"}},
            panel("Destruction panel", 1080, 590, 190, 126),
            text("Destruction caption", 1080, 690, 190, 22, "Destruction", 16, colour=CAPTION),
            text("Destruction", 1080, 652, 190, 38, "%", 30),
            ] + stars("a", 1096, 598, size=46) + [
            panel("Stock panel", 1080, 494, 190, 88),
            {"name": "Gold icon", "rect": rect(1092, 550, 24, 24), "image": {"color": "#ffd23a", "sprite": "gold"}},
            dict(text("Gold", 1122, 550, 140, 24, "0", 18, colour="#ffd23a"), text={"text": "0", "fontSize": 18, "color": "#ffd23a", "align": "left"}),
            {"name": "Gold bar", "rect": rect(1092, 538, 166, 8), "slider": {"value": 0, "maxValue": 1, "color": "#ffd23a"}},
            {"name": "Elixir icon", "rect": rect(1092, 508, 24, 24), "image": {"color": "#e070ff", "sprite": "elixir"}},
            dict(text("Elixir", 1122, 508, 140, 24, "0", 18, colour="#e070ff"), text={"text": "0", "fontSize": 18, "color": "#e070ff", "align": "left"}),
            {"name": "Elixir bar", "rect": rect(1092, 500, 166, 8), "slider": {"value": 0, "maxValue": 1, "color": "#e070ff"}},
            # The units line reads "Player Units: n  |  Enemy Units: n  |  Selected Units: n".
            {"name": "Amount of units label", "rect": rect(430, 606, 420, 30),
             "image": {"color": PANEL, "sprite": "panel"},
             "children": [text("Text", 0, 0, 420, 30, "", 15, 30, colour="#e8eef8")]},
            # The units panel's toggle: its "-" or "+" beside a caption that says what it
            # folds away. (The battle has no minimap, so no button offers one.)
            button("Show/hide units", 1080, 100, 90, 40, "", [call("Manager", "showHideUnits")],
                   children=[text("Text", 4, 0, 24, 40, "-", 24, 40),
                             dict(text("Caption", 28, 0, 60, 40, "Units", 16, 40),
                                  text={"text": "Units", "fontSize": 16, "align": "left"})]),
            button("Mission button", 1180, 100, 90, 40, "Mission", [call("Manager", "openMissionPanel")]),
            button("Character selection button", 1080, 150, 190, 40, "Select units",
                   [call("CharacterManager", "selectCharacters")], colour="#ffffff"),
            button("Surrender", 1180, 200, 90, 40, "Surrender", [call("Manager", "surrender")], colour="#803030"),
            button("Bomb button", 1080, 200, 90, 40, "Bomb", [call("CharacterManager", "placeBomb")], colour="#505050"),
            # The bomb's charge on its own dark plate: a caption, and the bar (red while it fills,
            # cyan when the bomb is ready) on a back that shows how far it has to go.
            panel("Bomb panel", 1080, 242, 190, 40),
            dict(text("Bomb caption", 1088, 262, 174, 18, "Bomb charge", 13, colour=CAPTION),
                 text={"text": "Bomb charge", "fontSize": 13, "color": CAPTION, "align": "left"}),
            {"name": "Bomb charge back", "rect": rect(1088, 246, 174, 12), "image": {"color": "#0c1018"}},
            {"name": "Loading bar", "rect": rect(1089, 247, 172, 10), "image": {"color": "#ff0000"}},
        ]},
        {"name": "Character panel", "rect": rect(0, 0, 1070, 100), "children": unit_buttons},
        {"name": "Start panel", "rect": rect(0, 0, 1280, 720), "image": {"color": "#101820d0"}, "children": [
            text("Title", 340, 420, 600, 60, "Campaign battle", 40),
            text("Hint", 340, 370, 600, 30, "Destroy the opponent's castle and stores", 20),
            button("Start", 540, 260, 200, 70, "Start battle", [call("Manager", "startGame")], colour="#3a8a3a"),
        ]},
        # The mission, opened by the game panel's button, with its title and a way to close it.
        {"name": "Mission", "rect": rect(440, 290, 400, 170), "image": {"color": "#1d2433f0", "sprite": "panel"},
         "components": [{"type": "BattlePanel"}], "children": [
            text("Title", 0, 128, 400, 32, "Mission", 24, 170, colour=CAPTION),
            text("Mission text", 10, 62, 380, 64, "", 20, 170),
            button("Close", 140, 12, 120, 40, "Close", [call("BattlePanel", "close", target="@/Battle HUD/Mission")],
                   colour="#3a5fa8", ph=170)]},
        end_panel("Victory panel", "Victory!", "#204020ff", "#3a8a3a", 380),
        end_panel("Game over panel", "Defeat", "#402020ff", "#8a3a3a", 320),
        # On a dark plate, so the warning reads on the light ground: over the opponent's half,
        # above the fight banner, where the plate takes no press meant for the deployment ground.
        dict(text("gold warning", 390, 448, 500, 44, "Not enough units of this kind", 24, colour="#ff7050"),
             image={"color": "#1d2433e0", "sprite": "panel"}),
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
        b["image"]["color"] = clear(face)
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


def switch_labels(b):
    """The touch switch's two faces, one a mode: what a touch on the field does with the units
    (the overlay shows the one of its mode, as it shows the switch's picture)."""
    w, h = b["rect"]["size"]
    b["children"] = [text("Select label", 0, 0, w, h, "Drag: select units", 16, h, colour="#1a2030"),
                     text("Move label", 0, 0, w, h, "Tap: move units", 16, h, colour="#1a2030", active=False)]
    return b


def add_intro(hud):
    """The deploying hint over the start panel, closed by hand or gone 5 s after the battle
    starts, with the banner `fecharplayer` shows when the battle is under way. The hint sits
    in the left-hand column over the opponent's half, clear of the deployment ground (its
    plate takes the presses) and of the unit buttons' pop-ups."""
    hud["children"].insert(hud["children"].index(child_named(hud, "Start panel")) + 1, {
        "name": "Battle intro", "rect": rect(10, 430, 320, 76), "image": {"color": "#101820d0", "sprite": "panel"},
        "children": [
            text("Hint", 12, 8, 252, 60, "Choose a unit below, then tap the light green ground", 17, 76),
            button("Close", 270, 20, 40, 36, "X", [call("fecharplayer", "fechar")], colour="#8a3a3a", ph=76),
            # Over the middle of the field, where the end panels cover it if the battle ends
            # while it still shows.
            text("Fight banner", 330, -60, 600, 70, "Fight!", 56, 76, colour="#ffd23a", active=False)]})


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
    figure = next(row[1] for row in KINDS if "units/" + row[0] == prefab)
    fig = HUMANOID if figure == "humanoid" else QUADRUPED
    ov = recolour(fig, colour)
    ov.update({"name": name, "tag": "Enemy", "rotation": [0, 180, 0],
               "Character.attackTag": "Knight", "Character.attackCastleTag": "Player Castle",
               "Character.minAttackDistance": 14,
               "Health/Healthbar/Fill/shape": life_fill(ENEMY_LIFE), "Team disc/shape": team_disc(ENEMY_SIDE)})
    return {"prefab": prefab, "overrides": ov, "position": [x, 0, z]}


# ---- the campaign's twelve level maps -------------------------------------------------------
# Level n's loot pools (the new game writes them); each map's stores and defenders grow with
# them. Levels 1 to 4 keep one castle and a store of each kind; later levels bring more castles,
# more stores and stronger defenders.
LEVEL_POOLS = [(400, 400), (400, 700), (700, 700), (1000, 1000), (1000, 1500), (1500, 2000),
               (2500, 2500), (3500, 2500), (3500, 5000), (4500, 6000), (6000, 5000), (6500, 6000)]
# Defenders beyond the first four, strongest last (no staff carriers: their summons fight for
# the player).
EXTRA_DEFENDERS = ["spearman", "archer", "spearman", "wolf_rider", "ranger", "archer", "giant",
                   "wolf_rider", "paladin", "ranger", "spearman", "giant", "paladin", "golem",
                   "ranger", "dragon", "paladin", "golem", "dragon", "giant"]
EXTRA_COUNT = [0, 0, 1, 2, 3, 4, 6, 7, 9, 11, 13, 16]
DEFENDER_COLOURS = {"swordsman": "#a03030", "archer": "#a05030", "goblin": "#a03060",
                    "spearman": "#8a2a4a", "wolf_rider": "#7a3a3a", "ranger": "#9a4a2a",
                    "giant": "#8a3020", "paladin": "#b04848", "golem": "#6a3030", "dragon": "#c03020"}
CASTLE_SPOTS = [(0, 26), (-22, 32), (22, 32)]
GOLD_SPOTS = [(-14, 16), (-27, 21), (-9, 37)]
ELIXIR_SPOTS = [(14, 16), (27, 21), (9, 37)]


def stores_for(pool):
    """One store up to 2000 of a resource, two up to 5000, three above."""
    return 1 if pool <= 2000 else (2 if pool <= 5000 else 3)


def base_defenders(level, prefix=""):
    out = [defender("units/swordsman", prefix + "Defender 1", -4, 18, "#a03030"),
           defender("units/swordsman", prefix + "Defender 2", 4, 18, "#a03030"),
           defender("units/archer", prefix + "Defender archer", 0, 20, "#a05030"),
           defender("units/goblin", prefix + "Defender goblin", -10, 12, "#a03060")]
    for i in range(EXTRA_COUNT[level - 1]):
        kind = EXTRA_DEFENDERS[i]
        row, col = divmod(i, 6)
        x = -15 + col * 6 + (3 if row % 2 else 0)
        out.append(defender("units/" + kind, "Defender %d" % (i + 3), x, 10 + row * 4.5,
                            DEFENDER_COLOURS[kind]))
    return out


def level_map(level):
    gold, elixir = LEVEL_POOLS[level - 1]
    toughness = 1.0 + 0.12 * max(0, level - 4)  # castles and stores last longer further on
    castles = 1 if level <= 4 else (2 if level <= 8 else 3)
    children = []
    for i in range(castles):
        x, z = CASTLE_SPOTS[i]
        o = {"prefab": "battle/castle", "position": [x, 0, z],
             "overrides": {"Castle.lives": int(1500 * toughness)}}
        if i:
            o["overrides"]["name"] = "Castle %d" % (i + 1)
        children.append(o)
    for kind, prefab, count, spots in (("Gold store", "battle/gold_store", stores_for(gold), GOLD_SPOTS),
                                       ("Elixir store", "battle/elixir_store", stores_for(elixir), ELIXIR_SPOTS)):
        for i in range(count):
            x, z = spots[i]
            o = {"prefab": prefab, "position": [x, 0, z],
                 "overrides": {"Castle.lives": int(400 * toughness)}}
            if i:
                o["overrides"]["name"] = "%s %d" % (kind, i + 1)
            children.append(o)
    return {"name": "Level %d" % level, "active": False, "children": children + base_defenders(level)}


def level_maps():
    """The maps, all hidden, and the chooser that shows the one being fought (entry 0, which
    no campaign level uses, is level 1's map)."""
    maps = [level_map(n) for n in range(1, 13)]
    fase = ["@/Level maps/Level 1"] + ["@/Level maps/Level %d" % n for n in range(1, 13)]
    return [{"name": "Level maps", "components": [{"type": "gerenciarfasaes", "fase": fase}],
             "children": maps}]


# ---- the online battle's opponent -----------------------------------------------------------


def online_base():
    """The online opponent: a castle, two gold and two elixir stores that fill the online pool,
    and a guard a little stronger than the first campaign levels'."""
    out = [{"prefab": "battle/castle", "position": [0, 0, 26]}]
    for i, (x, z) in enumerate([(-14, 16), (-24, 24)]):
        o = {"prefab": "battle/gold_store", "position": [x, 0, z], "components": [{"type": "saque"}]}
        if i:
            o["overrides"] = {"name": "Gold store 2"}
        out.append(o)
    for i, (x, z) in enumerate([(14, 16), (24, 24)]):
        o = {"prefab": "battle/elixir_store", "position": [x, 0, z], "components": [{"type": "saque2"}]}
        if i:
            o["overrides"] = {"name": "Elixir store 2"}
        out.append(o)
    return out + base_defenders(3)


# ---- result screens -------------------------------------------------------------------------

VICTORY = "@/Battle HUD/Victory panel"
DEFEAT = "@/Battle HUD/Game over panel"


def results(prize=None, trophies=None):
    """Overrides of the battle HUD: both end panels show the loot (the result screen); a won
    campaign battle opens the next level and pays a prize, a won online battle pays trophies.
    Each award runs when its panel first shows, which only a battle of its mode reaches."""
    ov = {"Victory panel/Loot/active": True, "Game over panel/Loot/active": True,
          "Victory panel/components": [{"type": "gerenciaganhopilhagem",
                                        "ganhoumoedatx": VICTORY + "/Loot/Gold",
                                        "ganhouelixirtx": VICTORY + "/Loot/Elixir"}],
          "Game over panel/components": [{"type": "gerenciaganhopilhagem",
                                          "ganhoumoedatx": DEFEAT + "/Loot/Gold",
                                          "ganhouelixirtx": DEFEAT + "/Loot/Elixir"}]}
    if prize is not None:
        elixir, gold = prize
        ov["Victory panel/components"] += [{"type": "premiacao"},
                                           {"type": "ganhoelixir", "valorpremio": elixir,
                                            "valorpremio2": gold, "playOnStart": True}]
        ov["Victory panel/Reward/active"] = True
        ov["Victory panel/Reward/Icon/image"] = {"color": "#ffd23a", "sprite": "star"}
        ov["Victory panel/Reward/Text/text"] = {
            "text": "Next level open!  Prize: %d gold, %d elixir" % (gold, elixir), "fontSize": 17}
    if trophies is not None:
        ov["Victory panel/components"] += [{"type": "ganhotrofeus", "premio": trophies}]
        ov["Victory panel/Reward/active"] = True
        ov["Victory panel/Reward/Text/text"] = {"text": "+%d trophies" % trophies, "fontSize": 20}
    return ov


def loot_left():
    """What is still to be taken from the opponent: in the right-hand column under the
    player's stock, clear of the opponent's base and its health bars."""
    return {"name": "Loot left", "rect": rect(1080, 432, 190, 56),
            "image": {"color": PANEL, "sprite": "panel"},
            "components": [{"type": "saqueamento", "lotmoeda": "@./Gold", "lotelixir": "@./Elixir"}],
            "children": [dict(text("Label", 10, 30, 170, 22, "Loot left", 15, 56, colour=CAPTION),
                              text={"text": "Loot left", "fontSize": 15, "color": CAPTION, "align": "left"}),
                         {"name": "Gold icon", "rect": rect(10, 6, 20, 20, 56), "image": {"color": "#ffd23a", "sprite": "gold"}},
                         dict(text("Gold", 34, 4, 60, 24, "0", 16, 56),
                              text={"text": "0", "fontSize": 16, "color": "#ffd23a", "align": "left"}),
                         {"name": "Elixir icon", "rect": rect(98, 6, 20, 20, 56), "image": {"color": "#e070ff", "sprite": "elixir"}},
                         dict(text("Elixir", 122, 4, 64, 24, "0", 16, 56),
                              text={"text": "0", "fontSize": 16, "color": "#e070ff", "align": "left"})]}


def online_hud():
    """The opponent's name and what is left to loot in the online battle."""
    return {"name": "Online HUD", "rect": rect(0, 0, 1280, 720), "children": [
        {"name": "Opponent", "rect": rect(20, 596, 300, 36), "image": {"color": "#1d2433d0", "sprite": "panel"},
         "components": [{"type": "useronline", "nomeuser": "@./Name"}],
         "children": [{"name": "Icon", "rect": rect(10, 6, 24, 24, 36), "image": {"color": "#ffd23a", "sprite": "trophy"}},
                      text("Name", 40, 0, 250, 36, "", 20, 36)]},
        loot_left()]}


def online_skip():
    """The skip-or-leave control of the online battle, under the opponent's name. It comes
    after the battle HUD: the start panel's hint offers the skip, so it must take presses over
    that panel; it lies clear of the end panels, where it offers the next battle."""
    skip = [call("geradoroff", "chamar", target="@/Next opponent")]
    return {"name": "Next opponent", "rect": rect(20, 530, 200, 56), "image": {"color": clear("#b87a2e")},
            "button": {"label": "", "color": "#b87a2e", "onClick": skip},
            "components": [{"type": "geradoroff"}],
            "children": [text("Label", 0, 22, 200, 30, "Next opponent", 20, 56),
                         text("Price", 0, 4, 200, 20, "50 gold", 14, 56, colour="#ffe9a0")]}


# ---- the settings menu ----------------------------------------------------------------------


def settings_call(method, arg=None):
    return call("Settings", method, arg, target="@/Settings")


def left_label(label):
    o = text("Label", 0, 0, 190, 36, label, 17, 36, colour="#dfe6f2")
    o["text"]["align"] = "left"
    return o


def dropdown(name, x, y, w, label, options, method, ph, value=0):
    return {"name": name, "rect": rect(x, y, w + 200, 36, ph), "children": [
        left_label(label),
        {"name": "Choice", "rect": rect(200, 2, w, 32, 36),
         # A drop-down passes the chosen entry in place of the call's argument (0 here).
         "dropdown": {"options": options, "value": value, "onValueChanged": [settings_call(method, 0)]}}]}


def slider(name, x, y, label, lo, hi, value, ph, colour="#5aa0e0"):
    return {"name": name, "rect": rect(x, y, 460, 36, ph), "children": [
        left_label(label),
        {"name": "Bar", "rect": rect(200, 8, 250, 20, 36),
         "slider": {"minValue": lo, "maxValue": hi, "value": value, "color": colour}}]}


def settings_menu():
    """A settings button on the game panel and the menu it opens (the battle pauses meanwhile):
    picture, sound, lighting and camera, each choice kept in the save."""
    ph = 420
    S = "@/Settings/Settings menu content/Window/"
    panels = [
        {"name": "General panel", "rect": rect(200, 20, 520, 330, ph), "children": [
            dropdown("Quality", 0, 280, 240, "Quality", ["Very Low", "Low", "Medium", "High", "Very High", "Ultra"], "SetQuality", 330, 3),
            dropdown("Anti-aliasing", 0, 230, 240, "Anti-aliasing", ["Off", "2x", "4x", "8x"], "AntiAliasing", 330, 1),
            dropdown("Vsync", 0, 180, 240, "Vertical sync", ["Off", "Every frame", "Every second frame"], "VSync", 330, 1),
            dropdown("Texture quality", 0, 130, 240, "Texture quality", ["Full", "Half", "Quarter", "Eighth"], "TextureQuality", 330),
            dropdown("Blend weights", 0, 80, 240, "Bone weights", ["1 bone", "2 bones", "4 bones"], "SetBlendWeights", 330, 2),
            dropdown("Anisotropic filtering", 0, 30, 240, "Anisotropic filter", ["Off", "On", "Forced on"], "SetAnisotropicFiltering", 330, 1)]},
        {"name": "Music panel", "rect": rect(200, 20, 520, 330, ph), "children": [
            slider("Volume", 0, 280, "Volume", 0, 1, 1, 330, "#4fc070"),
            button("Mute", 200, 220, 140, 40, "Mute", [settings_call("Mute")], colour="#805050", ph=330)]},
        {"name": "Lighting panel", "rect": rect(200, 20, 520, 330, ph), "children": [
            slider("Brightness", 0, 280, "Brightness", 0, 1, 0.35, 330, "#f0c040"),
            slider("Shadow distance", 0, 230, "Shadow distance", 0, 150, 70, 330, "#8090b0"),
            dropdown("Shadow cascades", 0, 180, 240, "Shadow cascades", ["None", "Two", "Four"], "SetShadowCascades", 330, 1),
            dropdown("Shadow projection", 0, 130, 240, "Shadow fit", ["Close fit", "Stable fit"], "SetShadowProjection", 330, 1)]},
        {"name": "Camera panel", "rect": rect(200, 20, 520, 330, ph), "children": [
            slider("Move speed", 0, 280, "Move speed", 1, 40, 15, 330),
            slider("Zoom speed", 0, 230, "Zoom speed", 50, 1500, 600, 330),
            slider("Mouse sensitivity", 0, 180, "Turn speed", 5, 200, 60, 330),
            slider("Clamp angle", 0, 130, "Pitch limit", 10, 89, 80, 330)]},
    ]
    tabs = [button(label, 20, 300 - 60 * i, 160, 48, label, [settings_call(m)], colour="#34405e", ph=ph)
            for i, (label, m) in enumerate([("General", "GeneralPanelActive"), ("Sound", "MusicPanelActive"),
                                            ("Lighting", "LightningPanelActive"), ("Camera", "CameraPanelActive")])]
    window = {"name": "Window", "rect": rect(260, 150, 760, ph), "image": {"color": "#1d2433f4", "sprite": "panel"},
              "children": [text("Title", 0, ph - 56, 760, 48, "Settings", 30, ph)] + tabs + panels + [
                  button("Close", 20, 20, 160, 48, "Resume", [settings_call("closeSettingsMenu")], colour="#3a8a3a", ph=ph)]}
    d = S + "General panel/"
    comp = {"type": "Settings",
            "qualityDropdown": d + "Quality/Choice", "antiAliasingDropdown": d + "Anti-aliasing/Choice",
            "VsyncDropdown": d + "Vsync/Choice", "textureQualityDropdown": d + "Texture quality/Choice",
            "blendWeightsDropdown": d + "Blend weights/Choice",
            "anisotropicFilteringDropdown": d + "Anisotropic filtering/Choice",
            "shadowCascadesDropdown": S + "Lighting panel/Shadow cascades/Choice",
            "shadowProjectionDropdown": S + "Lighting panel/Shadow projection/Choice",
            "brightnessSlider": S + "Lighting panel/Brightness/Bar", "volumeSlider": S + "Music panel/Volume/Bar",
            "shadowDistanceSlider": S + "Lighting panel/Shadow distance/Bar",
            "camMoveSpeedSlider": S + "Camera panel/Move speed/Bar", "camZoomSpeedSlider": S + "Camera panel/Zoom speed/Bar",
            "camMouseSensitivitySlider": S + "Camera panel/Mouse sensitivity/Bar",
            "camClampAngleSlider": S + "Camera panel/Clamp angle/Bar"}
    return {"name": "Settings", "rect": rect(0, 0, 1280, 720), "components": [comp], "children": [
        button("Settings button", 862, 672, 110, 36, "Settings", [settings_call("openSettingsMenu")], colour="#34405e"),
        {"name": "Settings menu content", "rect": rect(0, 0, 1280, 720), "image": {"color": "#0a0e16b0"},
         "children": [window]}]}


# ---- the scenes -----------------------------------------------------------------------------

HEAD = [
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
]
# The opponent's base goes before the managers: their start measures the castles it shows.
MIDDLE = [
    # The deployment manager starts first: it finds the bomb bar and the bomb button on the
    # game panel by name, which only finds shown objects, and the battle manager's start hides
    # that panel.
    {"name": "Manager", "components": [deploy, manager, auto_start()]},
    music_objects(),
    {"name": "target", "position": [0, 0.05, 0], "shape": {"mesh": "torus", "size": [1.6, 0.1, 1.6], "color": "#ff4040"}},
    {"name": "Bomb range", "position": [0, 75, 0]},
    {"prefab": "battle/player_castle", "position": [0, 0, -36]},
]
MOBILE = {"name": "Mobile", "components": [{"type": "Mobile", "moveUnits": "move_units", "selectUnits": "select_units"}],
          "rect": rect(0, 0, 1280, 720),
          "children": [{"name": "Buttons", "rect": rect(0, 0, 1280, 720), "children": [
              dark_label(button("Deploy units button", 1080, 300, 190, 50, "Deploy units", [call("Mobile", "toggleDeployMode", target="@/Mobile")], colour="#ffffff"), 20),
              switch_labels(button("Switch selection mode button", 1080, 360, 190, 40, "Move / select", [call("Mobile", "switchSelectionMode", target="@/Mobile")], colour="#ffffff")),
          ]}]}

# What is left to loot comes before the battle HUD, as in the online battle: the start and end
# panels draw over it and take the presses there.
campaign_hud = {"prefab": "battle/battle_hud", "overrides": results(prize=(100, 100))}
write("scenes/battle.json", {"objects": HEAD + level_maps() + MIDDLE + [loot_left(), campaign_hud, MOBILE,
                                                                        settings_menu()]})

online_hud_overrides = results(trophies=12)
online_hud_overrides["Start panel/Title/text"] = {"text": "Online battle", "fontSize": 40}
online_hud_overrides["Start panel/Hint/text"] = {"text": "Loot the opponent's stores, or skip to the next opponent", "fontSize": 20}
write("scenes/BattleOn.json", {"objects": HEAD + [
    {"name": "Opponent search", "components": [{"type": "procurarusuarios", "namesTable": "opponent_names"}]}]
    # The online HUD comes before the battle HUD, so the start and end panels draw over its
    # loot strip (and take the presses there); the skip comes after it.
    + online_base() + MIDDLE + [online_hud(),
                                {"prefab": "battle/battle_hud", "overrides": online_hud_overrides},
                                online_skip(), MOBILE, settings_menu()]})
