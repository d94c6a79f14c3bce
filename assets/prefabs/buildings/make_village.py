#!/usr/bin/env python3
"""Writes the village's building prefabs (the .json files beside this one) and the village
scene (assets/scenes/gameplay.json): every building slot of the village as an instance of its
kind's prefab, the limits manager listing the slots, the building panel's content switch,
the ground, the touch camera, the light and the HUD. The JSON is what the game loads; edit
the village here and run `python3 make_village.py` to write it again (README.md beside this
file tells how a slot is put together)."""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..")
# `--out DIR` writes the prefabs to DIR/prefabs/buildings and the scene to DIR/scenes instead
# of over the shipped ones (the test that checks the committed files are up to date uses it).
_args = argparse.ArgumentParser(description=__doc__.split("\n")[0])
_args.add_argument("--out", help="an assets folder to write into instead of the shipped one")
_OUT = _args.parse_args().out
PREFABS = os.path.join(_OUT, "prefabs", "buildings") if _OUT else HERE
SCENE = os.path.join(_OUT or ASSETS, "scenes", "gameplay.json")

# The building ids by kind, from the table the game code is built from too.
with open(os.path.join(ASSETS, "tables", "building_ids.json")) as _f:
    _ID_TABLE = {row["prefab"]: row for row in json.load(_f)["kinds"]}


def ids_of(prefab):
    """The ids of a kind in slot order (slot k carries the k-th id)."""
    row = _ID_TABLE[prefab]
    return row.get("slotOrder") or list(range(row["first"], row["last"] + 1))

WITH_COLLIDERS = True
IGNORE_RAYCAST_LAYER = 2  # rays (taps, the selection) look through objects on it
HUD = ["hud/village_hud"]

# The models of the kinds and their tiers, the ground, the border and the walls (the modules
# beside this file; no bytecode is left in the assets folder).
sys.dont_write_bytecode = True
from village_models import TIER_FROM, TIER_GROWTH, footprint, model  # noqa: E402
from village_ground import FLOATING_TEXT, ground_objects, wall_objects  # noqa: E402

# ---------------------------------------------------------------------------------------
# Kinds: prefab file, player-facing name, ids in slot order (from assets/tables),
# building component, level-table category, the upgrade operation its panel offers and the
# currency that pays it.
# ---------------------------------------------------------------------------------------
KINDS = [
    ("gold_mine", "Gold Mine", ids_of("gold_mine"), "goldmine", None, "upgrade", "elixir"),
    ("elixir_collector", "Elixir Collector", ids_of("elixir_collector"), "elixirmine", None, "upgrade", "gold"),
    ("builder_hut", "Builder's Hut", ids_of("builder_hut"), "temhut", None, None, None),
    ("gold_storage", "Gold Storage", ids_of("gold_storage"), "prefeitura", 1, "upgrade2", "elixir"),
    ("elixir_storage", "Elixir Storage", ids_of("elixir_storage"), "prefeitura", 2, "upgrade", "gold"),
    # The tutorial sells the first cannon slot, which must be building 30 (the table's
    # slotOrder says so).
    ("cannon", "Cannon", ids_of("cannon"), "prefeitura", 8, "upgrade", "gold"),
    ("army_camp", "Army Camp", ids_of("army_camp"), "prefeitura", 7, "upgrade2", "elixir"),
    ("barrack", "Barrack", ids_of("barrack"), "prefeitura", 5, "upgrade2", "elixir"),
    ("super_cannon", "Super Cannon", ids_of("super_cannon"), "prefeitura", 9, "upgrade", "gold"),
    ("dragon_fire", "Dragon Fire", ids_of("dragon_fire"), "prefeitura", 11, "upgrade", "gold"),
    ("air_defense", "Air Defense", ids_of("air_defense"), "prefeitura", 13, "upgrade", "gold"),
    ("super_defense", "Super Defense", ids_of("super_defense"), "prefeitura", 13, "upgrade", "gold"),
    ("archer_tower", "Archer Tower", ids_of("archer_tower"), "prefeitura", 13, "upgrade", "gold"),
    ("tesla", "Tesla", ids_of("tesla"), "prefeitura", 12, "upgrade", "gold"),
    ("tower", "Tower", ids_of("tower"), "prefeitura", 9, "upgrade", "gold"),
    ("wizard_tower", "Wizard Tower", ids_of("wizard_tower"), "prefeitura", 10, "upgrade", "gold"),
    ("bomb", "Bomb", ids_of("bomb"), "prefeitura", 20, "upgrade", "gold"),
    ("multi_bomb", "Multi Bomb", ids_of("multi_bomb"), "prefeitura", 20, "upgrade", "gold"),
    ("town_hall", "Town Hall", ids_of("town_hall"), "prefeitura", 6, "upgrade", "gold"),
]

# Limits-manager list of each kind (None: the kind's slots are not listed) and whether the
# kind's first slot always stands.
LIMIT_FIELD = {
    "gold_mine": ("slotsmine", True), "elixir_collector": ("slotscollector", False),
    "builder_hut": ("slotshut", True), "gold_storage": ("slotsgstorage", False),
    "elixir_storage": ("slotsestorage", False), "cannon": ("slotscannon", False),
    "army_camp": ("slotscamp", True), "barrack": ("slotsbarrack", False),
    "super_cannon": ("slotscannon2", False), "dragon_fire": ("slotsdragao", False),
    "air_defense": ("slotsair", False), "super_defense": ("slotsair2", False),
    "archer_tower": ("slotsarcher", False), "tesla": ("slotstesla", False),
    "tower": ("slotstower", False), "wizard_tower": ("slotswizard", False),
    "bomb": ("slotsbomb", False), "multi_bomb": ("slotsmultibomb", False),
    "town_hall": (None, True),
}

# Where a new game puts its buildings (x, z); the placement keys take over once saved.
START = {1: (12.23714, 4.071667), 8: (18.42232, 11.91105), 15: (-6.233223, 4.575367),
         16: (-5.30961, 13.07211), 20: (20.52364, 0.9078484), 25: (25.46722, 11.15136),
         29: (19.38035, -8.00527), 35: (3.943535, 3.369038), 36: (-1.89698, -9.74879),
         40: (9.0898, -10.4439), 100: (5.084095, 11.97841)}


def shape(mesh, size, color, offset=None):
    s = {"mesh": mesh, "size": size, "color": color}
    if offset:
        s["offset"] = offset
    return s




def text(name, anchor, pos, size, content="", font=16, color=None, active=True, align=None):
    o = {"name": name, "rect": {"anchor": anchor, "pivot": anchor, "position": pos, "size": size},
         "text": {"text": content, "fontSize": font}}
    if color:
        o["text"]["color"] = color
    if align:
        o["text"]["align"] = align
    if not active:
        o["active"] = False
    return o


def button(name, anchor, pos, size, label, component, method, target, color=None):
    # Every button of the village clicks: the scene's click sound plays with the press.
    b = {"label": label,
         "onClick": [{"target": target, "component": component, "method": method},
                     {"target": "@/Sounds/Click", "component": "AudioSource", "method": "play"}]}
    if color:
        b["color"] = color
    return {"name": name, "rect": {"anchor": anchor, "pivot": anchor, "position": pos, "size": size},
            "button": b}


# The currencies' drawn icons (the client draws these sprites) and colours.
CURRENCY_ICON = {"gold": ("gold", "#e8c13a"), "elixir": ("elixir", "#c251d6"),
                 "gems": ("gem", "#3fd67a")}


def currency_icon(name, pos, currency, size=20):
    sprite, colour = CURRENCY_ICON[currency]
    return {"name": name, "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": pos,
                                   "size": [size, size]},
            "image": {"sprite": sprite, "color": colour}}


def panel(kind, component, op, currency):
    """The selected building's controls, under its arrow: shown only while it is selected."""
    root = "@../../.."  # from a control of the panel back to the building
    kids = [currency_icon("Price Icon", [12, 10], currency),
            text("Price", [0, 0], [38, 8], [130, 24], "", 18, "#ffe08a", align="left")]
    if op:
        label = "Upgrade (" + currency + ")"
        kids.append(button("Upgrade", [0, 0], [12, 38], [150, 36], label, component, op, root,
                           "#2e7d32"))
    if component in ("goldmine", "elixirmine"):
        kids.append(button("Collect", [0, 0], [168, 38], [110, 36], "Collect", component,
                           "coletar", root, "#b8860b"))
        kids.append(text("Nothing To Collect", [0, 0], [168, 38], [110, 36], "Nothing to collect",
                         14, "#cccccc", active=False))
    if kind == "barrack":
        kids.append(button("Info", [0, 0], [168, 38], [110, 36], "Info", "HudPanel", "open",
                           "@../Building Info", "#3a5fa8"))
        kids.append(barracks_info())
    # Finishing early (shown only while the building is being built) and the construction
    # progress. The finish price is the same number in each currency; each button shows its
    # currency's icon.
    fin = "@../../../.."
    finish = []
    for i, (name, cur, op_, colour) in enumerate(
            (("Gems", "gems", "concluir", "#00897b"), ("Gold", "gold", "concluir2", "#b8860b"),
             ("Elixir", "elixir", "concluir3", "#8e24aa"))):
        b = button(name, [0, 0], [i * 90, 26], [86, 36], name, "Sample2timer", op_, fin,
                   colour)
        b["children"] = [currency_icon("Icon", [4, 10], cur, 16)]
        finish.append(b)
    kids.append({"name": "Finish", "active": False,
                 "rect": {"anchor": [1, 0], "pivot": [1, 0], "position": [-8, 6],
                          "size": [266, 64]},
                 "children": [text("Caption", [0, 0], [0, 0], [120, 22], "Finish now:", 14,
                                   "#b3e5fc", align="left"),
                              text("Price", [0, 0], [96, 0], [170, 22], "", 16, "#b3e5fc",
                                   align="left")] + finish})
    kids.append({"name": "Progress", "active": False,
                 "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -6],
                          "size": [540, 8]},
                 "image": {"color": "#43a047", "fillAmount": 0}})
    notices = [("Not Enough Gold", "Not enough gold"), ("Not Enough Elixir", "Not enough elixir"),
               ("Not Enough Gems", "Not enough gems")]
    for name, msg in notices:
        kids.append(text(name, [0.5, 0], [0, -30], [260, 26], msg, 18, "#ff6b6b", active=False))
    return {"name": "Panel",
            "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -6], "size": [560, 100]},
            "image": {"color": "#1b1f2acc"}, "children": kids}


# The troop kinds in the order the barracks unlock them (kind k, k > 0, with the first barrack
# upgrade that reaches level k + 1), with their training times in seconds as a new game sets
# them, from the troop table that the HUD's training panel and the battle read too.
with open(os.path.join(ASSETS, "tables", "troops.json")) as _f:
    _TROOPS = json.load(_f)["kinds"]
TROOP_UNLOCKS = [(t["name"], t["seconds"]) for t in _TROOPS]
BARRACK_IDS = ids_of("barrack")


def barracks_info():
    """The barracks info panel over the building panel: the next level's hit points, price and
    picture, the upgrade, and which troop each level unlocks ("Coming soon" while the next
    troop waits for the next level)."""
    click = {"target": "@/Sounds/Click", "component": "AudioSource", "method": "play"}

    def upgrade_button(n):
        return {"name": f"Upgrade {n}", "active": False,
                "rect": {"anchor": [1, 0], "pivot": [1, 0], "position": [-16, 52],
                         "size": [150, 44]},
                "button": {"label": "Upgrade", "color": "#2e7d32",
                           "onClick": [{"target": "@..", "component": "gerenciatelainfo",
                                        "method": "upgrade2"}, click]}}

    rows = []
    for k, (name, seconds) in enumerate(TROOP_UNLOCKS):
        when = "always" if k == 0 else f"level {k + 1}"
        time = f"{seconds // 60}:{seconds % 60:02d}"
        rows.append(text(f"Troop {k}", [0, 0], [(k % 3) * 176, 22 + (k // 3) * 22], [172, 20],
                         f"{name} ({when}) {time}", 13, "#dfe6f2", align="left"))
    unlocks = {"name": "Unlocks", "rect": {"anchor": [0, 0], "pivot": [0, 0],
                                           "position": [16, 150], "size": [528, 112]},
               "children": [text("Caption", [0, 0], [0, 0], [528, 20],
                                 "Troops the barrack unlocks (training time):", 14, "#c8d2e6",
                                 align="left")] + rows}
    picture = {"name": "Picture", "rect": {"anchor": [0, 0], "pivot": [0, 0],
                                           "position": [16, 48], "size": [84, 84]},
               "image": {"sprite": "troop", "color": _TROOPS[0]["colour"]}}
    comp = {"type": "gerenciatelainfo", "heros": ["troop"] * (len(TROOP_UNLOCKS) + 2),
            "hitpointtx": "@./Hit Points", "barra": "@./Hit Point Bar",
            "custotx": "@./Price", "niveltx": "@./Next Level", "basehero": "@./Picture",
            "embreve": "@./Coming Soon", "tempotreino": "@./Ready To Train",
            "elixiraviso": "@./Not Enough Elixir"}
    for n in range(1, len(BARRACK_IDS) + 1):
        comp[f"botao{n}"] = f"@./Upgrade {n}"
    kids = [text("Title", [0, 0], [16, 10], [400, 30], "Barrack", 24, align="left"),
            {"name": "Close", "rect": {"anchor": [1, 0], "pivot": [1, 0], "position": [-10, 8],
                                       "size": [40, 36]},
             "button": {"label": "X", "color": "#b83a2e",
                        "onClick": [{"target": "@..", "component": "HudPanel",
                                     "method": "close"}, click]}},
            picture,
            text("Next Level Caption", [0, 0], [112, 48], [110, 22], "Next level", 14, "#c8d2e6",
                 align="left"),
            text("Next Level", [0, 0], [196, 44], [60, 28], "", 22, align="left"),
            text("Hit Point Caption", [0, 0], [112, 74], [110, 22], "Hit points", 14, "#c8d2e6",
                 align="left"),
            {"name": "Hit Point Bar", "rect": {"anchor": [0, 0], "pivot": [0, 0],
                                               "position": [196, 74], "size": [180, 22]},
             "slider": {"minValue": 0, "maxValue": 900, "value": 0, "color": "#e05a4a"}},
            text("Hit Points", [0, 0], [196, 74], [180, 22], "", 14),
            currency_icon("Price Icon", [112, 104], "elixir", 22),
            text("Price", [0, 0], [140, 102], [200, 26], "", 20, "#ffe08a", align="left"),
            text("Not Enough Elixir", [1, 0], [-16, 102], [200, 24], "Not enough elixir", 16,
                 "#ff6b6b", active=False),
            unlocks,
            text("Coming Soon", [0, 0], [16, 270], [528, 24],
                 "Coming soon: the next troop unlocks with the next level", 16, "#ffd54a"),
            text("Ready To Train", [0, 0], [16, 270], [528, 24],
                 "A new troop is unlocked: train it from the Train button", 16, "#7ee081",
                 active=False)]
    kids += [upgrade_button(n) for n in range(1, len(BARRACK_IDS) + 1)]
    # Above the building panel and the selected building's title bar.
    return {"name": "Building Info", "active": False,
            "rect": {"anchor": [0.5, 0], "pivot": [0.5, 1], "position": [0, -74],
                     "size": [560, 300]},
            "image": {"color": "#1d2433f2"}, "components": [comp, {"type": "HudPanel"}],
            "children": kids}


def sound(name, clip, **fields):
    """A sound object: an audio source playing a clip of assets/sounds (made by
    scripts/make_sounds.sh) when the game calls its "play"."""
    return {"name": name, "components": [dict({"type": "AudioSource", "clip": clip}, **fields)]}


def ready_icon(component, pos):
    """Ready to collect: a gold coin or an elixir drop bobbing and turning over the producer."""
    wobble = {"type": "Wobble", "bob": 0.06, "bobSpeed": 0.8, "spin": 120}
    if component == "goldmine":
        kids = [{"name": "Coin", "rotation": [90, 0, 0],
                 "shape": shape("cylinder", [0.3, 0.05, 0.3], "#ffc928")},
                {"name": "Rim", "rotation": [90, 0, 0],
                 "shape": shape("torus", [0.32, 0.04, 0.32], "#b8860b")},
                {"name": "Mark", "position": [0, 0, 0.03],
                 "shape": shape("box", [0.05, 0.14, 0.02], "#b8860b")}]
    else:
        kids = [{"name": "Drop", "shape": shape("sphere", [0.24, 0.24, 0.24], "#e04fd8")},
                {"name": "Tip", "position": [0, 0.17, 0],
                 "shape": shape("cone", [0.17, 0.18, 0.17], "#e04fd8")},
                {"name": "Shine", "position": [-0.05, 0.04, 0.09],
                 "shape": shape("sphere", [0.06, 0.08, 0.04], "#ffd6fb")}]
    return {"name": "Ready Bubble", "active": False, "position": pos, "components": [wobble],
            "children": kids}


def building_prefab(kind, name, component, categoria, op, currency):
    fp = footprint(kind)
    top = fp[1]
    comps = []
    producer = component in ("goldmine", "elixirmine")
    notice_short = {"elixir": "@./Arrow/Panel/Not Enough Elixir",
                    "gold": "@./Arrow/Panel/Not Enough Gold"}
    labels = {"levelLabel1": "@./Labels/Level", "levelLabel2": "@./Labels/Level Shadow",
              "nameLabel1": "@./Labels/Name", "nameLabel2": "@./Labels/Name Shadow"}
    if producer:
        c = {"type": component, "tipo": 0, "tempogeral": 0, "nomepredio": name}
        c.update(labels)
        c.update({"priceLabel": "@./Arrow/Panel/Price", "efeito1": "@./Collect Effect",
                  "efeitoevoluir": "@./Upgrade Effect", "nopode": notice_short[currency],
                  "alerta_gold": "@./Ready Bubble", "decoleta_gold": "@./Arrow/Panel/Collect",
                  "nocoleta_gold": "@./Arrow/Panel/Nothing To Collect",
                  "somcoleta": "@./Collect Sound"})
        if WITH_COLLIDERS:
            c["pickedbase"] = "@."
        comps.append(c)
    elif component == "prefeitura":
        c = {"type": "prefeitura", "tipo": 0, "categoria": categoria, "nomepredio": name}
        c.update(labels)
        c.update({"priceLabel": "@./Arrow/Panel/Price",
                  "nopode": "@./Arrow/Panel/Not Enough Gold",
                  "nopode2": "@./Arrow/Panel/Not Enough Elixir",
                  "efeitoevoluir": "@./Upgrade Effect"})
        comps.append(c)
    elif component == "temhut":
        comps.append({"type": "temhut", "tipo": 0})

    display_fields = {"tipo": 0, "base1": "@.", "setaverde": "@./Arrow", "pronto": "@./Model",
                      "progresso": "@./Scaffold"}
    if kind in ("builder_hut", "town_hall"):
        # Huts and the town hall stand complete from the start; nothing builds them.
        comps.append(dict({"type": "ger_building2"}, **display_fields))
    if producer or component == "prefeitura":
        display = {"goldmine": "ger_building", "elixirmine": "gerbuildin3"}.get(component,
                                                                              "gerbuilding4")
        d = dict({"type": display}, **display_fields)
        d["scriptgold"] = "@."
        comps.append(d)
        comps.append({"type": "Sample2timer", "tipo": 0, "tipo2": 1000,
                      "tempo1": "@./Scaffold/Time", "tempo2": "@./Scaffold/Time Shadow",
                      "barrasobe": "@./Arrow/Panel/Progress",
                      "custotx": "@./Arrow/Panel/Finish/Price",
                      "telaconcluir": "@./Arrow/Panel/Finish",
                      "efeitoevoluir": "@./Upgrade Effect",
                      "telaviso": "@./Arrow/Panel/Not Enough Gems",
                      "somconcluir": "@./Complete Sound"})
        comps.append({"type": "tagReforma", "tipo": 0, "progress": "@./Marker"})

    # The slot keeps the place the player gave it ("casax"/"casay"/"casaz"+id).
    comps.append({"type": "saveposition", "tipo": 0, "casa": "@."})
    # The look: the model's tier by level, the name and level and the footprint only while
    # selected, the collection and completion bursts.
    comps.append({"type": "TierByLevel", "tipo": 0, "model": "@./Model",
                  "tier2": TIER_FROM[0], "tier3": TIER_FROM[1], "grow2": TIER_GROWTH[1],
                  "grow3": TIER_GROWTH[2]})
    comps.append({"type": "SelectedParts", "body": "@.", "labels": "@./Labels",
                  "footprint": "@./Footprint Tint"})
    if kind != "builder_hut":
        fx = {"goldmine": "fx/coins", "elixirmine": "fx/elixir_drops"}.get(component, "")
        comps.append({"type": "BuildingFeedback", "tipo": 0, "collectFx": fx,
                      "height": round(4 * top + 1, 2)})

    children = [model(kind)]
    height = round(max(top, 0.4) + 0.1, 2)
    children.append({"prefab": "buildings/scaffold", "active": False, "overrides": {
        "Frame/scale": [max(fp[0], 0.6), height, max(fp[2], 0.6)],
        "Time/position": [0, round(height + 0.3, 2), 0],
        "Time Shadow/position": [0.01, round(height + 0.29, 2), 0.01]}})
    children.append({"name": "Arrow", "active": False, "position": [0, top + 0.45, 0],
                     "rotation": [180, 0, 0],
                     "shape": shape("cone", [0.25, 0.3, 0.25], "#39d353"),
                     "children": [panel(kind, component, op, currency)] if op else []})
    children.append({"prefab": "buildings/labels", "position": [0, top + 0.25, 0],
                     "active": False})
    # Under the selected building: green on free ground, red over another building. Its
    # margin shows around a scaffold too (a building just bought stands as one).
    children.append({"name": "Footprint Tint", "active": False, "position": [0, 0.08, 0],
                     "shape": shape("plane", [fp[0] + 0.35, 0, fp[2] + 0.35], "#33d94d8c"),
                     "components": [{"type": "FootprintTint", "area": "@../Footprint"}]})
    children.append({"name": "Upgrade Effect", "active": False, "position": [0, top / 2, 0],
                     "shape": shape("sphere", [fp[0] * 1.2, top * 1.4, fp[2] * 1.2], "#fff59d66")})
    children.append({"name": "Marker", "tag": "completed", "active": False,
                     "position": [fp[0] / 2, 0, -fp[2] / 2],
                     "shape": shape("cylinder", [0.04, 0.5, 0.04], "#ff9800", [0, 0.25, 0]),
                     "children": [{"name": "Flag", "position": [0.08, 0.45, 0],
                                   "shape": shape("box", [0.16, 0.1, 0.02], "#ff9800")}]})
    if producer:
        bubble = "#ffd54a" if component == "goldmine" else "#e36ee8"
        children.append(ready_icon(component, [0, top + 0.4, 0]))
        children.append({"name": "Collect Effect", "active": False, "position": [0, top, 0],
                         "shape": shape("sphere", [0.35, 0.35, 0.35], bubble + "88")})
        children.append(sound("Collect Sound", "coin" if component == "goldmine" else "elixir"))
    if component in ("goldmine", "elixirmine", "prefeitura"):
        children.append(sound("Complete Sound", "upgrade"))
    if kind == "builder_hut":
        # The builder's door: a figure inside this trigger is at home and hides (velocidadeanima).
        children.append({"name": "Home", "tag": "home1", "position": [0, 0, -0.5],
                         "layer": IGNORE_RAYCAST_LAYER,
                         "collider": {"type": "sphere", "radius": 0.5, "isTrigger": True}})
    if WITH_COLLIDERS:
        # The ground the building covers, as other buildings feel it: a trigger tagged
        # "predio" on a child, so the body the finger picks stays untagged (it grows when
        # selected) and a building dropped onto another jumps away (checkposition). It sits on
        # the layer rays look through, so taps still pick the body; the body and its own
        # footprint never meet.
        children.append({"name": "Footprint", "tag": "predio", "layer": IGNORE_RAYCAST_LAYER,
                         "collider": {"type": "box", "center": [0, fp[1] / 2, 0], "size": fp,
                                      "isTrigger": True},
                         "components": [{"type": "checkposition", "casa": "@..",
                                         "seta": "@../Arrow"}]})

    o = {"name": name, "scale": 4, "components": comps, "children": children}
    if WITH_COLLIDERS:
        o["collider"] = {"type": "box", "center": [0, fp[1] / 2, 0], "size": fp}
    return o


# The scaffold: a frame sized per kind (its "Frame" is scaled to the footprint) and the
# countdown labels above it, which keep their own size.
SCAFFOLD = {
    "name": "Scaffold",
    "children": [
        {"name": "Frame",
         "shape": {"mesh": "box", "size": [1, 1, 1], "offset": [0, 0.5, 0], "color": "#c8a26a80"}},
        # A builder hammering at the frame's corner, and the dust of the work.
        {"name": "Worker", "position": [0.55, 0, 0.55],
         "shape": {"mesh": "capsule", "size": [0.12, 0.3, 0.12], "offset": [0, 0.15, 0],
                   "color": "#f39c12"},
         "children": [
             {"name": "Hammer", "position": [0.07, 0.22, 0],
              "components": [{"type": "Wobble", "swing": 50, "swingSpeed": 2.5}],
              "shape": {"mesh": "box", "size": [0.07, 0.035, 0.035], "offset": [0, 0.12, 0],
                        "color": "#5f6b73"}}]},
        {"prefab": "fx/construction_dust", "position": [0, 0.05, 0]},
        {"name": "Time Shadow", "position": [0.01, 1.0, 0.01],
         "textMesh": {"text": "", "color": "#000000aa", "characterSize": 0.12}},
        {"name": "Time", "position": [0, 1.01, 0],
         "textMesh": {"text": "", "color": "#ffffff", "characterSize": 0.12}},
    ],
}

LABELS = {
    "name": "Labels",
    "children": [
        {"name": "Name Shadow", "position": [0.01, 0.2, 0.01],
         "textMesh": {"text": "", "color": "#000000aa", "characterSize": 0.1}},
        {"name": "Name", "position": [0, 0.21, 0],
         "textMesh": {"text": "", "color": "#ffffff", "characterSize": 0.1}},
        {"name": "Level Shadow", "position": [0.01, 0.05, 0.01],
         "textMesh": {"text": "", "color": "#000000aa", "characterSize": 0.08}},
        {"name": "Level", "position": [0, 0.06, 0],
         "textMesh": {"text": "", "color": "#ffe08a", "characterSize": 0.08}},
    ],
}


def layout():
    """Positions on the village ground: the new-game spots, then a grid around them."""
    fixed = dict(START)
    cells = []
    for z in range(-26, 33, 5):
        for x in range(-30, 41, 5):
            if all(math.hypot(x - fx, z - fz) > 5.0 for fx, fz in START.values()):
                cells.append((float(x), float(z)))
    pos = {}
    it = iter(cells)
    for kind, name, ids, *_ in KINDS:
        for i in ids:
            pos[i] = fixed[i] if i in fixed else next(it)
    return pos


def content_field(i):
    """The building panel's content field of building i (huts share one and have no panel)."""
    if i <= 7: return f"mine{i}"
    if i <= 14: return f"elixir{i - 7}"
    if i <= 23: return f"goldstorage{i - 19}"
    if i <= 28: return f"elixirstorage{i - 24}"
    if i <= 35: return f"cannon{i}"
    if i <= 39: return f"camp{i - 35}"
    if i <= 43: return f"barrack{i - 39}"
    for last, name in ((48, "supercannon"), (50, "dragonfire"), (54, "airdefense"),
                       (60, "superdefense"), (63, "archertower"), (67, "tesla"), (74, "tower"),
                       (78, "wizard"), (86, "bomb"), (91, "multibomb")):
        if i <= last: return f"{name}{i}"
    return "townhall"


def panel_contents():
    out = []
    for kind, name, ids, component, *_ in KINDS:
        if kind == "builder_hut":
            continue
        for i in sorted(ids):
            out.append((content_field(i), f"@/{name} {i}/Arrow/Panel"))
    return sorted(out, key=lambda fr: int(fr[1].split("/")[1].split()[-1]))


def dump_compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(", ", ": "))


def pretty(v, indent=0, width=100):
    """JSON with small values on one line and larger ones spread out, two spaces deep."""
    flat = dump_compact(v)
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + pretty(x, indent + 2, width) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + pretty(x, indent + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_json(path, obj):
    with open(path, "w") as f:
        f.write(pretty(obj) + "\n")


def main():
    os.makedirs(PREFABS, exist_ok=True)
    os.makedirs(os.path.dirname(SCENE), exist_ok=True)
    write_json(os.path.join(PREFABS, "scaffold.json"), SCAFFOLD)
    write_json(os.path.join(PREFABS, "labels.json"), LABELS)
    write_json(os.path.join(PREFABS, "floating_text.json"), FLOATING_TEXT)
    for kind, name, ids, component, categoria, op, currency in KINDS:
        write_json(os.path.join(PREFABS, kind + ".json"),
                   building_prefab(kind, name, component, categoria, op, currency))

    pos = layout()
    lines = []
    lines += ground_objects()
    lines.append(wall_objects())
    # The touch camera: a rig over the village centre, the camera behind it at the zoom
    # distance; the selection listens to its gestures.
    lines.append({"name": "Camera Rig", "position": [4, 0, 2], "rotation": [52, 0, 0],
                  "components": [{"type": "MobileRTSCam", "borderType": "Rect", "zoomMin": 25, "zoomMax": 70,
                                  "XMin": -30, "XMax": 38, "ZMin": -28, "ZMax": 32}],
                  "children": [{"name": "Main Camera", "tag": "MainCamera",
                                "position": [0, 0, -56],
                                "camera": {"fieldOfView": 50, "backgroundColor": "#8fb8de",
                                           "farClip": 400},
                                "components": [{"type": "AudioListener"}]}]})
    # A building bought in the shop follows the pointer until it is dropped.
    lines.append({"name": "Selection", "components": [{"type": "SceneTest",
                                                       "pick1": "@/Sounds/Pick",
                                                       "picked1": "@/Sounds/Drop"},
                                                      {"type": "ShopPlacement",
                                                       "limits": "@/Building Limits"}]})
    # The village's own sounds: selecting and dropping buildings, and the music, which loops
    # from the moment the village opens.
    lines.append({"name": "Sounds", "children": [
        sound("Pick", "pick"), sound("Drop", "drop"), sound("Click", "click"),
        sound("Village Music", "village_music", loop=True, playOnAwake=True, volume=0.45)]})
    lines.append({"name": "Sun", "rotation": [55, -35, 0],
                  "light": {"color": "#fff4e0", "intensity": 1.1, "ambient": "#59606eff"}})

    limits = {}
    slots = []
    for kind, name, ids, component, categoria, op, currency in KINDS:
        field, first_stands = LIMIT_FIELD[kind]
        for k, i in enumerate(ids, start=1):
            stands = first_stands and k == 1
            obj_name = f"{name} {i}"
            ov = {}
            if component in ("goldmine", "elixirmine", "prefeitura", "temhut"):
                ov[component + ".tipo"] = k if component == "temhut" else i
            if kind in ("builder_hut", "town_hall"):
                ov["ger_building2.tipo"] = i
            if component in ("goldmine", "elixirmine", "prefeitura"):
                display = {"goldmine": "ger_building", "elixirmine": "gerbuildin3"}.get(
                    component, "gerbuilding4")
                ov[display + ".tipo"] = i
                ov["Sample2timer.tipo"] = i
                ov["Sample2timer.tipo2"] = 1000 + i
                ov["tagReforma.tipo"] = i
            ov["saveposition.tipo"] = i
            ov["TierByLevel.tipo"] = i
            if kind != "builder_hut":
                ov["BuildingFeedback.tipo"] = i
            if kind == "builder_hut":
                ov["Home/tag"] = f"home{k}"
            x, z = pos[i]
            slot = {"prefab": "buildings/" + kind, "name": obj_name, "position": [x, 0, z]}
            if not stands:
                slot["active"] = False
            slot["overrides"] = ov
            slots.append(slot)
            if field and not stands:
                limits.setdefault(field, []).append("@/" + obj_name)
    # The walking builders, one per builder slot; the first hut's builder is always there.
    builders = []
    for n in range(1, 6):
        hx, hz = pos[14 + n]
        # The walking builder of slot n: its hut is home, a construction site calls it.
        b = {"prefab": "village/builder", "name": f"Builder {n}",
             "position": [hx + 2.5, 0, hz - 1.5],
             "overrides": {"AICharacterController.tipo": n, "BuilderWalker.tipo": n,
                           "velocidadeanima.tipo": n}}
        if n > 1:
            b["active"] = False
            limits.setdefault("buildershut", []).append(f"@/Builder {n}")
        builders.append(b)

    order = ["slotsmine", "slotscollector", "slotshut", "buildershut", "slotsgstorage",
             "slotsestorage", "slotscamp", "slotsbarrack", "slotscannon", "slotscannon2",
             "slotsdragao", "slotsair", "slotsair2", "slotsarcher", "slotstesla", "slotstower",
             "slotswizard", "slotsbomb", "slotsmultibomb"]
    manager = {"type": "gerenciarbuilding"}
    for f in order:
        manager[f] = limits[f]

    out = ['{ "objects": [']
    entries = [dump_compact(o) for o in lines]
    fields = ",\n".join("      " + json.dumps(f) + ": " + dump_compact(manager[f]) for f in order)
    entries.append('{"name": "Building Limits", "components": [{"type": "gerenciarbuilding",\n' +
                   fields + "}]}")
    entries += [dump_compact(s) for s in slots]
    entries += [dump_compact(b) for b in builders]
    entries.append('{"name": "Building Panel", "components": [{"type": "gerenciar_coletores",\n' +
                   ",\n".join("      " + json.dumps(f) + ": " + json.dumps(r)
                               for f, r in panel_contents()) + "}]}")
    entries += [dump_compact({"prefab": p, "overrides": {"gerenciador.gerenciartu": "@/Tutorial"}})
                for p in HUD]
    # The guided tutorial (assets/prefabs/tutorial): the HUD shows it until it is finished.
    entries.append(dump_compact({"prefab": "tutorial/village_tutorial"}))
    out.append(",\n".join("  " + e.strip() for e in entries))
    out.append("]}")
    with open(SCENE, "w") as f:
        f.write("\n".join(out) + "\n")


main()
