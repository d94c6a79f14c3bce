#!/usr/bin/env python3
"""Writes village_tutorial.json beside this file: the village's guided tutorial. Its
sequencer (geranciar_tutorial), one screen for each step on a 1280x720 screen (top-left
origin), the tutorial's two music players and the two raiders its attack step sends into the
village. The village scene places it and the HUD shows it until the tutorial is finished.
Edit the texts and layout here and run `python3 make_village_tutorial.py [OUT]` to write it
again. References inside are relative; the village's own music and the HUD are named by
their scene paths."""
import json
import os
import sys

ROOT = "Tutorial"
HUD = "/Village HUD"            # the village HUD's instance (the training panel's opener)
VILLAGE_MUSIC = "/Sounds/Village Music"
RAID_TARGET = "/Town Hall 100"  # where the raiders march

PANEL = "#17202ef0"
ACCENT = "#e8c13a"
TEXT = "#e6ecf5"
SOFT = "#c8d2e6"
GO = "#2e8b57"
NEXT = "#3a5fa8"
FIGHT = "#b83a2e"


class Node:
    def __init__(self, name, parent=None, active=True):
        self.name, self.parent, self.active = name, parent, active
        self.keys, self.components, self.children = {}, [], []
        if parent:
            parent.children.append(self)

    def path(self):
        return (self.parent.path() + "/" if self.parent else "") + self.name


class Ref:
    def __init__(self, node):
        self.node = node


def rel(holder, target):
    h, t = holder.path().split("/"), target.path().split("/")
    i = 0
    while i < len(h) and i < len(t) and h[i] == t[i]:
        i += 1
    up, rest = len(h) - i, t[i:]
    if up == 0:
        return "@./" + "/".join(rest) if rest else "@."
    return "@" + "/".join([".."] * up + rest)


def resolve(holder, v):
    if isinstance(v, Ref):
        return rel(holder, v.node)
    if isinstance(v, list):
        return [resolve(holder, x) for x in v]
    if isinstance(v, dict):
        return {k: resolve(holder, x) for k, x in v.items()}
    return v


def emit(n):
    d = {"name": n.name}
    if not n.active:
        d["active"] = False
    for k, v in n.keys.items():
        d[k] = resolve(n, v)
    if n.components:
        d["components"] = [resolve(n, c) for c in n.components]
    if n.children:
        d["children"] = [emit(c) for c in n.children]
    return d


def rect(n, pos, size, anchor=(0, 0), pivot=None):
    n.keys["rect"] = {"anchor": list(anchor), "pivot": list(pivot or anchor), "position": list(pos),
                      "size": list(size)}
    return n


def box(parent, name, pos, size, color, anchor=(0, 0), pivot=None, active=True):
    n = rect(Node(name, parent, active), pos, size, anchor, pivot)
    n.keys["image"] = {"color": color}
    return n


def label(parent, name, pos, size, text, font=18, color=TEXT, align="center", anchor=(0, 0),
          active=True):
    n = rect(Node(name, parent, active), pos, size, anchor)
    t = {"text": text, "fontSize": font}
    if color != "#ffffff":
        t["color"] = color
    if align != "center":
        t["align"] = align
    n.keys["text"] = t
    return n


root = Node(ROOT)
T = {"type": "geranciar_tutorial", "musicabase": "@" + VILLAGE_MUSIC}
# The skip of the first screen: a returning player may go straight to the village.
root.components.append(T)
root.components.append({"type": "TutorialSkip"})

# ---- sounds and music ----
sounds = Node("Sounds", root)
CLICK = Node("Click", sounds)
CLICK.components.append({"type": "AudioSource", "clip": "click"})
BUY = Node("Buy", sounds)
BUY.components.append({"type": "AudioSource", "clip": "buy"})
HIT = Node("Hit", sounds)
HIT.components.append({"type": "AudioSource", "clip": "sword"})
T["click"] = Ref(BUY)
# The buildings the tutorial has the player buy: kept standing when the game comes back to an
# unfinished tutorial (the cannon of step 5, whose purchase is the sequencer's own, and the
# barrack of step 18 that the training step needs).
purchases = Node("Purchases", root)
CANNON = Node("Cannon", purchases)
CANNON.components.append({"type": "TutorialPurchase", "contagem": "wp_cannon", "carteira": "moeda",
                          "preco": 250, "depois": 6, "construcao": "build30"})
BARRACK = Node("Barrack", purchases)
BARRACK.components.append({"type": "TutorialPurchase", "contagem": "barrack", "carteira": "elixir",
                           "preco": 200, "depois": 19, "som": Ref(BUY)})
music = Node("Music", root)
# Two moods of the village's theme: a bright, quicker one for the lessons and a low, slow one
# while raiders are about and before the last battle.
for field, name, pitch in [("musica1", "Lesson Theme", 1.12), ("musica2", "Raid Theme", 0.8)]:
    m = Node(name, music, active=False)
    m.components.append({"type": "AudioSource", "clip": "village_music", "loop": True,
                         "playOnAwake": True, "volume": 0.45, "pitch": pitch})
    T[field] = Ref(m)


def call(target, component, method, arg=None):
    c = {"target": Ref(target) if isinstance(target, Node) else target, "component": component,
         "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(parent, name, pos, size, text, calls, color=NEXT, anchor=(0, 0)):
    n = rect(Node(name, parent), pos, size, anchor)
    n.keys["button"] = {"label": text, "color": color,
                        "onClick": calls + [call(CLICK, "AudioSource", "play")]}
    return n


screens = rect(Node("Screens", root), (0, 0), (1280, 720))

# ---- the introduction: a welcome frame with three pages, then two more pages ----
welcome = box(screens, "Welcome", (0, 0), (1280, 720), "#0b1018a0", active=False)
T["tela1"] = Ref(welcome)
card = box(welcome, "Card", (0, 0), (720, 360), PANEL, anchor=(0.5, 0.5))
label(card, "Title", (0, 22), (720, 44), "Welcome to Quillmoor, chief!", 32, ACCENT)
crest = box(card, "Crest", (40, 96), (120, 120), "#2c5aa0")
crest.keys["image"]["sprite"] = "house"
button(welcome, "Skip", (-20, -20), (200, 44), "Skip the tutorial",
       [call(root, "TutorialSkip", "skip")], "#3a4258", anchor=(1, 1))


def page(field, name, text, op, caption="Next", color=NEXT):
    p = rect(Node(name, screens, active=False), (0, 0), (720, 360), (0.5, 0.5))
    label(p, "Text", (190, 90), (500, 150), text, 21, TEXT, "left")
    button(p, "Next", (-30, -28), (200, 56), caption, [call(root, "geranciar_tutorial", op)],
           color, anchor=(1, 1))
    T[field] = Ref(p)
    return p


page("tela1a", "Welcome 1", "This valley is yours to grow. Gold Mines dig gold and Elixir "
     "Collectors pump elixir, even while you are away.", "chama1b")
page("tela1b", "Welcome 2", "Spend gold and elixir on new buildings, upgrades and troops. "
     "Tap a building to see its level, upgrade it or collect what it made.", "chama1c")
page("tela1c", "Welcome 3", "Your builders raise every building. Each one takes a little "
     "time, and a builder works on one upgrade at a time.", "chama2a")


# The step panels hang below the top bar, a little left of centre: the HUD's gold, elixir and gem
# rows take the top right from x 964 down to y 158, and a centred 660 wide panel would cover
# their left ends.
COACH_POS = (-30, 84)


def coach(field, name, title, text, op=None, caption="Next", color=NEXT, calls=None,
          pos=COACH_POS, size=(660, 176), anchor=(0.5, 0)):
    """A step's screen: a panel at the top of the village with a title, the text and one
    button that moves the tutorial on."""
    c = box(screens, name, pos, size, PANEL, anchor=anchor, active=False)
    w, h = size
    label(c, "Title", (24, 14), (w - 48, 34), title, 24, ACCENT, "left")
    label(c, "Text", (24, 52), (w - 48, h - 112), text, 18, TEXT, "left")
    if op or calls:
        button(c, "Next", (-20, -16), (220, 50), caption,
               (calls or []) + ([call(root, "geranciar_tutorial", op)] if op else []), color,
               anchor=(1, 1))
    T[field] = Ref(c)
    return c


coach("tela2", "Danger", "Beware of raiders",
      "Raiders roam these hills, and your village has no defences yet.", "chama3")
coach("tela3", "Defences", "Build a cannon",
      "A cannon keeps raiders at bay. Let's open the shop and buy one.", "chama4", "Open the shop",
      GO)

# ---- step 5: the shop's cannon offer ----
shop = box(screens, "Cannon Offer", (0, 0), (520, 380), PANEL, anchor=(0.5, 0.5), active=False)
T["chopdefense"] = Ref(shop)
label(shop, "Title", (0, 18), (520, 40), "Defense", 30, ACCENT)
label(shop, "Hint", (0, 60), (520, 24), "Buy your first cannon.", 17, SOFT)
offer = box(shop, "Cannon", (0, 96), (220, 250), "#34405e", anchor=(0.5, 0))
label(offer, "Name", (0, 10), (220, 26), "Cannon", 20)
pic = box(offer, "Picture", (60, 48), (100, 76), "#707070")
pic.keys["image"]["sprite"] = "cannon"
gold = box(offer, "Price Icon", (62, 140), (22, 22), ACCENT)
gold.keys["image"]["sprite"] = "gold"
label(offer, "Price", (90, 137), (100, 28), "250", 22, ACCENT, "left")
button(offer, "Buy", (10, -12), (200, 52), "Buy", [call(root, "geranciar_tutorial", "chama7")], GO,
       anchor=(0, 1))

coach("tela4", "Cannon Bought", "Your cannon is on its way",
      "A builder has started on it: see the scaffold by the village's south edge. Every building "
      "takes a little time to build.", "chama8", "OK")
coach("tela5", "Raid Warning", "Raiders are coming!",
      "Two raiders are marching on your Town Hall. Tap each one to strike it until it falls.",
      "chama9", "To arms!", FIGHT)

# ---- steps 10 to 12: a frame with three texts ----
frame = box(screens, "Raiders Gone", COACH_POS, (660, 176), PANEL, anchor=(0.5, 0), active=False)
T["tela6"] = Ref(frame)
label(frame, "Title", (24, 14), (612, 34), "The raiders are beaten!", 24, ACCENT, "left")


def frame_text(field, name, text, op, caption="Next", color=NEXT):
    t = rect(Node(name, frame, active=False), (0, 0), (660, 176))
    label(t, "Text", (24, 52), (612, 64), text, 18, TEXT, "left")
    button(t, "Next", (-20, -16), (220, 50), caption, [call(root, "geranciar_tutorial", op)], color,
           anchor=(1, 1))
    T[field] = Ref(t)


frame_text("tela7a", "Text 1", "They fled to their camp beyond the hills, and they will be back "
           "with friends.", "chama11")
frame_text("tela7b", "Text 2", "The best defence is a good attack: you lead six Swordsmen against "
           "their camp.", "chama12")
frame_text("tela7c", "Text 3", "In battle, press Deploy units and tap the green ground by your "
           "castle to send in a troop. Destroy the raiders' buildings!", "chamarbatalha", "Attack!", FIGHT)

# ---- steps 15 to 28 ----
coach("tela8", "Victory", "Victory!",
      "You came home with loot from the raiders' camp. There is more to learn.", "chama16")
LESSONS = [
    ("tela9", "Lesson Army", "Troops", "Troops who fight in a battle do not come back: every "
     "battle needs a freshly trained army."),
    ("tela10", "Lesson Camps", "Army Camps", "Army Camps house your troops: more camps, and "
     "higher ones, make room for a bigger army."),
    ("tela12", "Lesson Storages", "Storages", "Gold and Elixir Storages keep what your mines "
     "make. Whatever does not fit is lost, so build storages as you grow."),
    ("tela13", "Lesson Town Hall", "Town Hall", "The Town Hall decides how many buildings of "
     "each kind you may own. Upgrade it to grow the village."),
    ("tela14", "Lesson Builders", "Builders", "Builder's Huts bring more builders, so that more "
     "upgrades can run at once."),
    ("tela15", "Lesson Gems", "Gems", "Gems finish a building or a troop at once. Use them "
     "wisely: they are rare."),
    ("tela16", "Lesson Experience", "Experience", "Building earns you experience: every 250 "
     "points is a new player level."),
    ("tela17", "Lesson Loot", "Loot", "Battles bring gold and elixir home. Stronger opponents "
     "keep more of it."),
    ("tela18", "Lesson Threat", "A bigger threat", "The raiders' chief is gathering his band. "
     "Time to train a real army."),
]
for n, (field, name, title, text) in enumerate(LESSONS[:2] + [(None,) * 4] + LESSONS[2:]):
    if field:
        coach(field, name, title, text, "chama%d" % (17 + n))

# Step 18: the barracks lesson sells the barrack the training step needs.
barracks = coach("tela11", "Lesson Barracks", "Barracks",
                 "Troops are trained in a Barrack, and you have none yet. Buy one for 200 "
                 "elixir: upgrade it later to unlock stronger kinds.", caption="Buy a Barrack",
                 color=GO, calls=[call(BARRACK, "TutorialPurchase", "comprar"),
                                  call(root, "geranciar_tutorial", "chama19")])
elixir = box(barracks, "Price Icon", (24, 128), (22, 22), "#c251d6")
elixir.keys["image"]["sprite"] = "elixir"
label(barracks, "Price", (52, 125), (120, 28), "200", 20, "#c251d6", "left")

# The training step: a slim panel beside the training panel's first card, which stays visible.
train = coach("tela19", "Train Squad", "Train 18 Swordsmen",
              "Open the training panel and tap Train on the Swordsman card until 18 are paid for "
              "(25 elixir each).", caption="Open training", color=GO,
              calls=[{"target": "@" + HUD, "component": "gerenciador", "method": "chamartreino"}],
              pos=(170, -40), size=(620, 200), anchor=(0.5, 0.5))
aviso1 = label(train, "Keep Going", (24, 140), (360, 44), "Each tap pays for one Swordsman.", 16,
               SOFT, "left")
aviso2 = label(train, "Squad Paid", (24, 140), (360, 44), "All 18 paid for! They get ready one "
               "by one; Finish speeds them up with gems.", 15, "#7ee08a", "left", active=False)
train.components.append({"type": "treinotutorial", "aviso1": Ref(aviso1), "aviso2": Ref(aviso2)})

coach("tela20", "Squad Ready", "Your army is ready",
      "Eighteen Swordsmen stand waiting in the Army Camp.", "chama28")
coach("tela21", "Last Battle", "Finish the raiders",
      "Lead your army against the raiders' chief and end this for good.", None, "Attack!", FIGHT,
      calls=[call(root, "geranciar_tutorial", "chamarbatalha")])

# ---- the raiders of step 8 ----
raiders = Node("Raiders", root)
ORC = {"Body/shape": {"mesh": "box", "size": [0.7, 0.75, 0.4], "offset": [0, 1.25, 0],
                      "color": "#5f7f2f"},
       "Body/Head/shape": {"mesh": "sphere", "size": [0.46, 0.44, 0.46], "offset": [0, 0.2, 0],
                           "color": "#7fa64a"},
       "Body/ArmL/shape": {"mesh": "capsule", "size": [0.2, 0.7, 0.2], "offset": [0, -0.32, 0],
                           "color": "#7fa64a"},
       "Body/ArmR/shape": {"mesh": "capsule", "size": [0.2, 0.7, 0.2], "offset": [0, -0.32, 0],
                           "color": "#7fa64a"},
       "Body/ArmR/Weapon/shape": {"mesh": "cylinder", "size": [0.16, 0.9, 0.16],
                                  "offset": [0, 0, 0.4], "color": "#6b4a2a"},
       "Body/LegL/shape": {"mesh": "capsule", "size": [0.24, 0.92, 0.24], "offset": [0, -0.45, 0],
                           "color": "#3a2e22"},
       "Body/LegR/shape": {"mesh": "capsule", "size": [0.24, 0.92, 0.24], "offset": [0, -0.45, 0],
                           "color": "#3a2e22"}}
RAIDERS = []
for n, (x, z) in enumerate([(-17, -12), (-12, -18)], start=1):
    ov = dict(ORC)
    ov["scale"] = [2, 2, 2]
    # A finger on the raider hits its capsule (the press's ray), which calls its onMouseDown.
    ov["components"] = [{"type": "Animation", "clips": "humanoid", "play": "walk"},
                        {"type": "Collider", "shape": "capsule", "center": [0, 1, 0],
                         "radius": 0.7, "height": 2.4},
                        {"type": "TutorialAttacker", "alvo": "@" + RAID_TARGET,
                         "barra": "@./Health/Fill", "golpe": "@../../Sounds/Hit",
                         "velocidade": 1.2 + 0.15 * n}]
    kids = [
        {"name": "Health", "position": [0, 2.5, 0],
         "shape": {"mesh": "box", "size": [1.1, 0.16, 0.04], "color": "#202020"},
         "children": [{"name": "Fill", "position": [-0.5, 0, -0.03],
                       "shape": {"mesh": "box", "size": [1.0, 0.12, 0.03], "offset": [0.5, 0, 0],
                                 "color": "#e0402a"}}]},
        {"name": "Tap Hint", "position": [0, 3.0, 0],
         "textMesh": {"text": "Tap to strike!", "color": "#ffe04a", "characterSize": 0.12}}]
    RAIDERS.append({"prefab": "figures/humanoid", "name": "Raider %d" % n, "active": False,
                    "position": [x, 0, z], "overrides": ov, "children": kids})

doc = emit(root)
for child in doc["children"]:
    if child["name"] == "Raiders":
        child["children"] = RAIDERS
T_out = doc["components"][0]
T_out["orcs1"] = "@./Raiders/Raider 1"
T_out["orcs2"] = "@./Raiders/Raider 2"

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(
    os.path.abspath(__file__)), "village_tutorial.json")


def fmt(v, ind=0):
    one = json.dumps(v, separators=(", ", ": "), ensure_ascii=False)
    if not isinstance(v, (dict, list)) or len(one) + ind <= 96:
        return one
    pad = " " * (ind + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + fmt(x, ind + 2) for x in v) + "\n" + " " * ind + "]"
    items = [pad + json.dumps(k) + ": " + fmt(x, ind + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * ind + "}"


with open(out, "w") as f:
    f.write(fmt(doc) + "\n")
