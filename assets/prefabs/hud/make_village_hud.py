#!/usr/bin/env python3
"""Writes village_hud.json beside this file: the village HUD and its panels on a 1280x720
screen (top-left origin). The JSON is what the game loads; edit the layout here and run
`python3 make_village_hud.py` to write it again. References inside the HUD are relative, so
a scene may place and rename the prefab instance freely."""
import json
import os
import sys

ROOT = "Village HUD"


class Node:
    def __init__(self, name, parent=None, active=True):
        self.name = name
        self.parent = parent
        self.active = active
        self.keys = {}        # object keys: rect, text, image, button, slider
        self.components = []  # list of dicts, may contain Ref values
        self.children = []
        if parent:
            parent.children.append(self)

    def path(self):
        return (self.parent.path() + "/" if self.parent else "") + self.name


class Ref:
    def __init__(self, node):
        self.node = node


def rel(holder, target):
    h = holder.path().split("/")
    t = target.path().split("/")
    i = 0
    while i < len(h) and i < len(t) and h[i] == t[i]:
        i += 1
    up = len(h) - i
    rest = t[i:]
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


def rect(n, pos, size, anchor=(0, 0), pivot=(0, 0)):
    n.keys["rect"] = {"anchor": list(anchor), "pivot": list(pivot), "position": list(pos),
                      "size": list(size)}
    return n


def box(parent, name, pos, size, color, anchor=(0, 0), pivot=(0, 0), active=True):
    n = Node(name, parent, active)
    rect(n, pos, size, anchor, pivot)
    n.keys["image"] = {"color": color}
    return n


def label(parent, name, pos, size, text="", font=18, color="#ffffff", align="center",
          anchor=(0, 0), pivot=(0, 0), active=True):
    n = Node(name, parent, active)
    rect(n, pos, size, anchor, pivot)
    t = {"text": text}
    if font != 18:
        t["fontSize"] = font
    if color != "#ffffff":
        t["color"] = color
    if align != "center":
        t["align"] = align
    n.keys["text"] = t
    return n


def call(target, component, method, arg=None):
    c = {"target": Ref(target), "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(parent, name, pos, size, text, calls, color="#3a5fa8", anchor=(0, 0), pivot=(0, 0),
           active=True):
    n = Node(name, parent, active)
    rect(n, pos, size, anchor, pivot)
    n.keys["button"] = {"label": text, "color": color, "onClick": calls}
    return n


def bar(parent, name, pos, size, color):
    n = Node(name, parent)
    rect(n, pos, size)
    n.keys["slider"] = {"minValue": 0, "maxValue": 1, "value": 0, "color": color}
    return n


def currency_icon(parent, name, pos, size, sprite, color):
    i = box(parent, name, pos, size, color)
    i.keys["image"]["sprite"] = sprite
    return i


GOLD = "#e8c13a"
ELIXIR = "#c251d6"
GEM = "#3fd67a"
XP = "#4aa3ff"
PANEL = "#1d2433"
TAB = "#263048"
CARD = "#34405e"
RED = "#ff6b5b"

root = Node(ROOT)
rect(root, (0, 0), (1280, 720))
G = {"type": "gerenciador"}
root.components.append(G)

# ---- the HUD's sounds: a click when panels close, a till when something is bought ----
# (Every HUD object has a rectangle; the sounds' are empty.)
sounds = rect(Node("Sounds", root), (0, 0), (0, 0))


def sound(name, clip):
    n = rect(Node(name, sounds), (0, 0), (0, 0))
    n.components.append({"type": "AudioSource", "clip": clip})
    return n


CLICK = sound("Click", "click")
BUY = sound("Buy", "buy")
TRAINED = sound("Trained", "sword")  # a troop is ready
G["click"] = Ref(CLICK)

# ---- top bar: player level, experience and trophies (top left) ----
player = Node("Player", root)
rect(player, (16, 12), (330, 92))
lvl = box(player, "Level Badge", (0, 0), (64, 64), "#2c5aa0")
G["leveltx"] = Ref(label(lvl, "Level", (0, 0), (64, 64), "0", 28))
G["slide_xp"] = Ref(bar(player, "XP Bar", (74, 6), (240, 24), XP))
G["xptx"] = Ref(label(player, "XP", (74, 6), (240, 24), "0/250", 16))
label(player, "XP Caption", (74, 34), (240, 20), "Experience", 14, "#c8d2e6", "left")
trophies = Node("Trophies", player)
rect(trophies, (0, 70), (200, 22))
box(trophies, "Icon", (0, 0), (22, 22), "#d9a441").keys["image"]["sprite"] = "trophy"
G["trofeustx"] = Ref(label(trophies, "Count", (30, 0), (170, 22), "0", 18, align="left"))

# ---- builder counter (top centre) ----
builders = box(root, "Builders", (0, 12), (200, 56), "#00000080", anchor=(0.5, 0), pivot=(0.5, 0))
label(builders, "Caption", (0, 2), (200, 22), "Builders free", 14, "#c8d2e6")
G["totalbuildertx"] = Ref(label(builders, "Count", (0, 24), (200, 30), "0/0", 24))

# ---- resources (top right): gold, elixir, gems ----
res = Node("Resources", root)
rect(res, (-16, 12), (300, 170), anchor=(1, 0), pivot=(1, 0))


def resource_row(name, y, color, value_field, bar_field, max_field=None, sprite=None):
    row = Node(name, res)
    rect(row, (0, y), (300, 52))
    G[bar_field] = Ref(bar(row, "Bar", (0, 0), (256, 30), color))
    G[value_field] = Ref(label(row, "Amount", (8, 0), (240, 30), "0", 20, align="right"))
    icon = box(row, "Icon", (262, 0), (30, 30), color)
    icon.keys["image"]["sprite"] = sprite or name.lower()
    if max_field:
        G[max_field] = Ref(label(row, "Max", (0, 32), (256, 18), "No storage yet", 13, "#c8d2e6", "right"))
    return row


resource_row("Gold", 0, GOLD, "moedatx", "slide_gold", "maxgoldtx")
resource_row("Elixir", 58, ELIXIR, "elixirtx", "slide_elixir", "maxelixirtx")
gems_row = resource_row("Gems", 116, GEM, "gematx", "slide_gema", None, "gem")
# Tapping the gem counter opens the gem screen.
button(gems_row, "Open", (0, 0), (256, 30), "", [call(root, "gerenciador", "chamargema")],
       "#00000000")

# ---- the selected building's bar (bottom centre): completed / not completed ----
def selected_bar(name, title_field, caption):
    # The buttons for the building (upgrade, info, finish) are on the building's own panel.
    b = box(root, name, (0, -110), (560, 60), "#000000a0", anchor=(0.5, 1), pivot=(0.5, 1),
            active=False)
    G[title_field] = Ref(label(b, "Title", (0, 6), (560, 30), "", 22))
    label(b, "State", (0, 36), (560, 18), caption, 13, "#c8d2e6")
    return b


G["telaupgrade"] = Ref(selected_bar("Selected Building", "tituloup", ""))
G["telaupgrade2"] = Ref(selected_bar("Selected Building (Under Construction)", "tituloup2",
                                     "Under construction"))

# ---- the normal HUD's buttons (bottom); hidden during the tutorial ----
ui = Node("UIgame", root)
rect(ui, (0, 0), (1280, 720))
button(ui, "Attack Button", (16, -16), (150, 80), "Attack!", [call(root, "gerenciador",
       "chamarbatalha")], "#b83a2e", anchor=(0, 1), pivot=(0, 1))
# The left buttons end before x 360, where a selected building's panel (560 wide, bottom
# centre) begins.
button(ui, "Army Button", (172, -16), (90, 80), "Army", [call(root, "gerenciador",
       "chamarteexercito")], anchor=(0, 1), pivot=(0, 1))
button(ui, "Shop Button", (-16, -16), (150, 80), "Shop", [call(root, "gerenciador",
       "chamarshop")], "#2e8b57", anchor=(1, 1), pivot=(1, 1))
button(ui, "Unlock Button", (-176, -16), (110, 80), "Unlock", [call(root, "gerenciador",
       "chamarteladesbloqueio")], anchor=(1, 1), pivot=(1, 1))
# The way into the hero adventure: its main menu (which brings the player back here).
adventure = button(ui, "Adventure Button", (-16, -112), (150, 64), "Adventure",
                   [], "#6a3fa0", anchor=(1, 1), pivot=(1, 1))
adventure.components.append({"type": "SceneLink"})
adventure.keys["button"]["onClick"] = [call(adventure, "SceneLink", "Load", "MainMenu_casual")]
G["UIgame"] = Ref(ui)
train = button(root, "Train Button", (268, -16), (90, 80), "Train",
               [call(root, "gerenciador", "chamartreino")], anchor=(0, 1), pivot=(0, 1))
G["telatreinamento"] = Ref(train)

# ---- shop: category page and six tabs ----
shop = box(root, "Shop", (0, 0), (1200, 660), PANEL, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           active=False)
G["tela_shop"] = Ref(shop)
label(shop, "Title", (0, 14), (1200, 40), "Shop", 32)
button(shop, "Close", (-12, 12), (48, 48), "X", [call(root, "gerenciador", "fechargeral")],
       "#b83a2e", anchor=(1, 0), pivot=(1, 0))
cats = Node("Categories", shop)
rect(cats, (0, 80), (1200, 560))
CATS = [("Treasure", "chamar_shop_tesouro"), ("Resources", "chamar_shop_recurso"),
        ("Decorations", "chamar_shop_decoracao"), ("Army", "chamar_shop_exercito"),
        ("Defense", "chamar_shop_defesa"), ("Shields", "chamar_shop_escudo")]
for i, (title, op) in enumerate(CATS):
    x = 60 + (i % 3) * 370
    y = 20 + (i // 3) * 260
    button(cats, title, (x, y), (340, 230), title, [call(root, "gerenciador", op)], TAB)


def tab(name, title, field, back=True):
    t = box(shop, name, (0, 0), (1200, 660), "#1a2030", active=False)
    label(t, "Title", (0, 14), (1200, 40), title, 30)
    button(t, "Close", (-12, 12), (48, 48), "X", [call(root, "gerenciador", "fechargeral")],
           "#b83a2e", anchor=(1, 0), pivot=(1, 0))
    if back:
        # Back to the shop's categories: the tab closes itself.
        t.components.append({"type": "HudPanel"})
        button(t, "Back", (-72, 12), (100, 48), "Back", [call(t, "HudPanel", "close")],
               anchor=(1, 0), pivot=(1, 0))
    G[field] = Ref(t)
    return t


CARD_W, CARD_H = 180, 250

# The picture of each building kind (sprites the client draws as shapes) by category, and
# the kinds paid in elixir (every other one is paid in gold).
PICTURES = {1: ("house", GOLD), 2: ("house", ELIXIR), 3: ("mine", GOLD), 4: ("mine", ELIXIR),
            5: ("house", "#b86a3a"), 7: ("camp", "#9a7a4a"), 8: ("cannon", "#707070"),
            9: ("cannon", "#3a3a48"), 10: ("tower", "#3a8ad6"), 11: ("tower", "#8a5fd6"),
            12: ("wall", "#9a9a9a"), 13: ("bomb", "#303030"), 14: ("bomb", "#8a2a2a"),
            15: ("tower", "#6fbf5a"), 16: ("tower", "#d64a3a"), 17: ("tower", "#8a5fd6"),
            18: ("tower", "#a08060"), 19: ("tower", "#e8e05a")}
PAID_IN_ELIXIR = {1, 3, 5, 7}


def picture(parent, sprite, color, pos=(50, 86), size=(80, 60)):
    p = box(parent, "Picture", pos, size, color)
    p.keys["image"]["sprite"] = sprite
    return p


def building_card(parent, name, categoria, pos, tabnode):
    c = box(parent, name, pos, (CARD_W, CARD_H), CARD)
    label(c, "Name", (0, 8), (CARD_W, 24), name, 17)
    label(c, "Time", (0, 36), (CARD_W, 20), "", 14, "#c8d2e6")
    label(c, "Count", (0, 60), (CARD_W, 24), "0/0", 18)
    picture(c, *PICTURES[categoria])
    elixir = categoria in PAID_IN_ELIXIR
    currency_icon(c, "Price Icon", (34, 153), (20, 20), "elixir" if elixir else "gold",
                  ELIXIR if elixir else GOLD)
    price = label(c, "Price", (58, 150), (110, 26), "", 20, align="left")
    short = label(c, "Short", (58, 150), (110, 26), "", 20, RED, "left", active=False)
    comp = {"type": "gecomprasoutros", "categoria": categoria, "click": Ref(BUY),
            "valorpode": Ref(price), "valornaopode": Ref(short), "totalbuilder": None,
            "tempotx": None, "telaloja1": Ref(shop), "telaloja2": Ref(tabnode)}
    buy = button(c, "Buy", (10, -10), (CARD_W - 20, 50), "Buy", [], "#2e8b57",
                 anchor=(0, 1), pivot=(0, 1))
    full = label(c, "Full", (10, -10), (CARD_W - 20, 50), "Limit reached", 16, RED,
                 anchor=(0, 1), pivot=(0, 1), active=False)
    comp["limitetx"] = Ref(full)
    comp["totalbuilder"] = Ref(c.children[2])
    comp["tempotx"] = Ref(c.children[1])
    comp["ativo"] = Ref(buy)
    comp["desativo"] = Ref(full)
    c.components.append(comp)
    buy.keys["button"]["onClick"] = [call(c, "gecomprasoutros", "comprar")]
    return c


def card_grid(t, entries, top=80):
    cards = Node("Cards", t)
    rect(cards, (30, top), (1140, 560 - (top - 80)))
    for i, (name, cat) in enumerate(entries):
        x = (i % 6) * 190
        y = (i // 6) * 270
        building_card(cards, name, cat, (x, y), t)
    return cards


def empty_tab(t, text):
    cards = Node("Cards", t)
    rect(cards, (30, 80), (1140, 560))
    label(cards, "Empty", (0, 0), (1140, 560), text, 20, "#c8d2e6", anchor=(0, 0))


# Tabs in drawing order: the treasure tab last, so that the gem warning's "Get gems" shows it
# above whichever tab was open.
t = tab("Decorations", "Decorations", "tela_shop_decoracao")
empty_tab(t, "No decorations for sale yet")
t = tab("Army", "Army", "tela_shop_exercito")
card_grid(t, [("Barrack", 5), ("Army Camp", 7)])
t = tab("Defense", "Defense", "tela_shop_defesa")
card_grid(t, [("Cannon", 8), ("Super Cannon", 9), ("Air Defense", 10), ("Super Defense", 11),
              ("Tower", 18), ("Archer Tower", 15), ("Wizard Tower", 17), ("Dragon Fire", 16),
              ("Tesla", 19), ("Bomb", 13), ("Multi Bomb", 14), ("Wall", 12)])
t = tab("Shields", "Shields", "tela_shop_escudo")
empty_tab(t, "No shields for sale yet")

# Resources: the gem offers (resource shop) on top, the economy buildings and the hut below.
rtab = tab("Resources", "Resources", "tela_shop_recurso", back=False)
counters = Node("Counters", rtab)
rect(counters, (30, 70), (700, 36))
ger = {"type": "ger_resource", "tela": Ref(rtab), "click": Ref(CLICK)}
counters.components.append(ger)
for i, (name, color, field) in enumerate([("Gems", GEM, "gematx"), ("Gold", GOLD, "moedatx"),
                                          ("Elixir", ELIXIR, "elixirtx")]):
    box(counters, name + " Icon", (i * 220, 4), (28, 28), color).keys["image"]["sprite"] = \
        "gem" if name == "Gems" else name.lower()
    ger[field] = Ref(label(counters, name, (i * 220 + 36, 0), (170, 36), "0", 20, align="left"))
button(rtab, "Back", (-72, 12), (100, 48), "Back", [call(counters, "ger_resource",
       "fechartela")], anchor=(1, 0), pivot=(1, 0))
offers = Node("Offers", rtab)
rect(offers, (30, 116), (1140, 170))
LOJA = {"type": "loja", "buy": Ref(BUY)}
offers.components.append(LOJA)
OFFERS = [("200 Gold", 1, GOLD), ("450 Gold", 2, GOLD), ("1000 Gold", 6, GOLD),
          ("150 Elixir", 1, ELIXIR), ("1100 Elixir", 7, ELIXIR), ("1800 Elixir", 11, ELIXIR)]
for i, (text, gems, color) in enumerate(OFFERS):
    o = box(offers, "Offer %d" % (i + 1), (i * 190, 0), (CARD_W, 160), CARD)
    label(o, "Gives", (0, 10), (CARD_W, 30), text, 20, color)
    currency_icon(o, "Price Icon", (40, 50), (20, 20), "gem", GEM)
    label(o, "Price", (64, 48), (100, 24), "%d %s" % (gems, "gem" if gems == 1 else "gems"),
          17, GEM, "left")
    button(o, "Buy", (10, -10), (CARD_W - 20, 50), "Buy", [call(offers, "loja",
           "comprar%d" % (i + 1))], "#2e8b57", anchor=(0, 1), pivot=(0, 1))
cards = Node("Cards", rtab)
rect(cards, (30, 300), (1140, 340))
for i, (name, cat) in enumerate([("Gold Mine", 3), ("Elixir Collector", 4), ("Gold Storage", 1),
                                 ("Elixir Storage", 2)]):
    building_card(cards, name, cat, (i * 190, 0), rtab)
# The builder's hut is sold for gems by its own card.
hut = box(cards, "Builder's Hut", (4 * 190, 0), (CARD_W, CARD_H), CARD)
label(hut, "Name", (0, 8), (CARD_W, 24), "Builder's Hut", 17)
hcount = label(hut, "Count", (0, 60), (CARD_W, 24), "0/5", 18)
picture(hut, "house", "#c9a46a")
currency_icon(hut, "Price Icon", (34, 153), (20, 20), "gem", GEM)
hprice = label(hut, "Price", (58, 150), (110, 26), "", 20, GEM, "left")
hshort = label(hut, "Short", (58, 150), (110, 26), "", 20, RED, "left", active=False)
hbuy = button(hut, "Buy", (10, -10), (CARD_W - 20, 50), "Buy", [call(hut, "ger_comprahut",
              "comprar")], "#2e8b57", anchor=(0, 1), pivot=(0, 1))
hut.components.append({"type": "ger_comprahut", "totaltx": Ref(hcount), "valorpode": Ref(hprice),
                       "valornaopode": Ref(hshort), "telashop": Ref(shop), "telahut": Ref(rtab),
                       "botaocomprar": Ref(hbuy), "click": Ref(BUY)})

# Treasure: the gem packs sold through the store.
ttab = tab("Treasure", "Treasure", "tela_shop_tesouro")
packs = Node("Gem Packs", ttab)
rect(packs, (30, 70), (1140, 570))
gp = {"type": "GamePlayExample"}
packs.components.append(gp)
gp["coinsLable"] = Ref(label(packs, "Total Coins", (0, 0), (600, 36), "Total Coins: 0", 22,
                             GEM, "left"))
status = label(packs, "Store Status", (0, 340), (1140, 40), "Connecting to the store...", 22,
               "#c8d2e6")
ready = label(packs, "Store Ready", (0, 50), (1140, 24), "Gem packs", 16, "#c8d2e6", "left",
              active=False)
gp["objectToDisableOnInit"] = [Ref(status)]
gp["objectToEnbaleOnInit"] = [Ref(ready)]
PACKS = ["100", "500", "1500", "5000", "15000", "30000"]
buttons = []
prices = []
for i, n in enumerate(PACKS):
    p = box(packs, "Pack %d" % (i + 1), (i * 190, 90), (CARD_W, 230), CARD)
    label(p, "Gems", (0, 20), (CARD_W, 40), n, 30, GEM)
    label(p, "Caption", (0, 64), (CARD_W, 24), "gems", 16, "#c8d2e6")
    currency_icon(p, "Picture", (70, 92), (40, 40), "gem", GEM)
    # The store's price in the player's currency replaces the dash once it has arrived.
    prices.append(Ref(label(p, "Price", (0, 136), (CARD_W, 26), "-", 20, GOLD)))
    b = button(p, "Buy", (10, -10), (CARD_W - 20, 50), "Buy", [call(packs, "GamePlayExample",
               "AddCoins%d" % (i + 1))], "#2e8b57", anchor=(0, 1), pivot=(0, 1))
    b.keys["button"]["interactable"] = False
    buttons.append(Ref(b))
gp["initBoundButtons"] = buttons
gp["priceLables"] = prices
button(packs, "Games Service", (-0, 0), (220, 40), "Sign in / out",
       [call(packs, "GamePlayExample", "ConncetButtonPress")], anchor=(1, 0), pivot=(1, 0))

# ---- troop kinds: names, drawn icons (the client draws sprite "troop" in the icon's colour),
# elixir prices and housing space, from the troop table the battle's generator reads too ----
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tables",
                       "troops.json")) as _f:
    TROOPS = [(t["name"], t["elixir"], t["housing"], t["colour"]) for t in json.load(_f)["kinds"]]


def troop_icon(parent, k, pos, size):
    i = box(parent, "Icon", pos, size, TROOPS[k][3])
    i.keys["image"]["sprite"] = "troop"
    return i


def close_button(parent, calls):
    return button(parent, "Close", (-12, 12), (48, 48), "X", calls, "#b83a2e", anchor=(1, 0),
                  pivot=(1, 0))



# ---- the training panel: parked below the screen, slid in and out by its clips ----
TRAIN_IN = (20, 20)
TRAIN_OUT = (20, 740)
tp = box(root, "Training", TRAIN_OUT, (1240, 680), PANEL)
G["telatreino"] = Ref(tp)
tp.components.append({"type": "Animation", "clips": "training_panel"})
GT = {"type": "gerenciartreino"}
tp.components.append(GT)
label(tp, "Title", (0, 10), (1240, 40), "Train troops", 30)
close_button(tp, [call(root, "gerenciador", "fechartreino")])
head = Node("Header", tp)
rect(head, (30, 58), (900, 32))
label(head, "Army Caption", (0, 0), (70, 32), "Army", 18, "#c8d2e6", "left")
GT["totaltropastx"] = Ref(label(head, "Army", (70, 0), (150, 32), "0/0", 22, align="left"))
currency_icon(head, "Elixir Icon", (260, 3), (26, 26), "elixir", ELIXIR)
GT["elixirtx"] = Ref(label(head, "Elixir", (294, 0), (160, 32), "0", 22, align="left"))
currency_icon(head, "Gem Icon", (480, 3), (26, 26), "gem", GEM)
GT["gematx"] = Ref(label(head, "Gems", (514, 0), (160, 32), "0", 22, align="left"))

grid = Node("Cards", tp)
rect(grid, (30, 100), (1180, 410))
TRAIN_PROMPT = None  # set below, once the prompt exists
cards = []
for k, (name, price, space, color) in enumerate(TROOPS):
    c = box(grid, name, ((k % 6) * 198, (k // 6) * 208), (190, 200), CARD, active=False)
    GT["ativo%d" % (k + 1)] = Ref(c)
    troop_icon(c, k, (60, 6), (70, 64))
    label(c, "Name", (0, 72), (190, 24), name, 18)
    currency_icon(c, "Price Icon", (52, 100), (20, 20), "elixir", ELIXIR)
    label(c, "Price", (76, 98), (100, 24), str(price), 18, ELIXIR, "left")
    label(c, "Space", (0, 122), (190, 18), "Space %d" % space, 13, "#c8d2e6")
    label(c, "Fits Caption", (6, 142), (44, 18), "Fits", 13, "#c8d2e6", "left")
    fits = label(c, "Fits", (48, 142), (40, 18), "0", 14, align="left")
    label(c, "Queued Caption", (96, 142), (56, 18), "Queued", 13, "#c8d2e6", "left")
    queued = label(c, "Queued", (152, 142), (34, 18), "0", 14, align="left")
    train = button(c, "Train", (10, -8), (170, 30), "Train", [call(c, "cartatre", "chamar")],
                   "#2e8b57", anchor=(0, 1), pivot=(0, 1))
    card = {"type": "cartatre", "tipoboneco": k, "valorcarta": k, "valorpode": Ref(fits),
            "totalboneotx": Ref(queued), "telatreino": Ref(tp), "click": Ref(CLICK)}
    c.components.append(card)
    c.components.append({"type": "gerenciarcarta", "hero": k, "botoes": Ref(train)})
    cards.append(card)

queue = Node("Queue", tp)
rect(queue, (30, 516), (1180, 120))
label(queue, "Caption", (0, 0), (300, 22), "In training", 16, "#c8d2e6", "left")
for k, (name, price, space, color) in enumerate(TROOPS):
    holder = Node("Queue %d" % k, queue)
    rect(holder, (k * 98, 26), (94, 92))
    area = box(holder, "Area", (0, 0), (94, 92), TAB, active=False)
    troop_icon(area, k, (4, 4), (22, 22))
    label(area, "Name", (26, 4), (68, 22), name, 11, align="left")
    slot = Node("Slot", area, active=False)
    rect(slot, (0, 28), (94, 64))
    tempo = label(slot, "Time", (0, 0), (94, 18), "", 13)
    back = box(slot, "Bar", (6, 20), (82, 8), "#141a26")
    fill = box(back, "Fill", (0, 0), (82, 8), ELIXIR)
    fill.keys["image"]["fillAmount"] = 0
    currency_icon(slot, "Gem Icon", (4, 36), (16, 16), "gem", GEM)
    cost = label(slot, "Cost", (20, 34), (22, 20), "2", 14, GEM, "left")
    st = {"type": "sampletimer3", "tipo": k, "tempo1": Ref(tempo), "barrasobe": Ref(fill),
          "custotx": Ref(cost), "desligartela": Ref(slot), "concluiraudio": Ref(TRAINED)}
    slot.components.append(st)
    button(slot, "Finish", (44, 32), (46, 26), "Finish", [call(slot, "sampletimer3", "concluir")],
           "#2e8b57")
    holder.components.append({"type": "liberacarta", "tipo": k, "modo": 0, "ativo": Ref(area),
                              "ativogerador": Ref(slot)})

short = box(tp, "Elixir Notice", (0, 0), (420, 180), "#2a1c1cf0", anchor=(0.5, 0.5),
            pivot=(0.5, 0.5), active=False)
GT["avisoelixir"] = Ref(short)
label(short, "Message", (0, 24), (420, 56), "Not enough elixir!", 26)
# What the player holds, under the message.
label(short, "Have Caption", (120, 84), (86, 24), "You have", 16, "#c8d2e6", "left")
currency_icon(short, "Elixir Icon", (206, 86), (20, 20), "elixir", ELIXIR)
GT["elixir2tx"] = Ref(label(short, "Elixir", (230, 84), (120, 24), "0", 18, ELIXIR, "left"))
button(short, "Close", (0, -20), (170, 50), "Close", [call(tp, "gerenciartreino", "fechareli")],
       anchor=(0.5, 1), pivot=(0.5, 1))
for card in cards:
    card["aviso1"] = Ref(short)

# Shown by a card when no barrack gives training space; the panel slides away meanwhile.
prompt = box(root, "Build Barrack", (0, 0), (480, 230), "#2a1c1cf0", anchor=(0.5, 0.5),
             pivot=(0.5, 0.5), active=False)
prompt.components.append({"type": "HudPanel"})
label(prompt, "Message", (0, 30), (480, 40), "No training space!", 26)
label(prompt, "Hint", (0, 76), (480, 30), "Build a Barrack to train troops.", 16, "#c8d2e6")
# The army against the training space, which is what the prompt is about.
label(prompt, "Space Caption", (140, 114), (110, 24), "Army space", 16, "#c8d2e6", "left")
GT["totaltropas2tx"] = Ref(label(prompt, "Army", (252, 114), (100, 24), "0/0", 18, align="left"))
button(prompt, "OK", (0, -20), (170, 50), "OK", [call(prompt, "HudPanel", "close")],
       anchor=(0.5, 1), pivot=(0.5, 1))
for card in cards:
    card["telaarmy"] = Ref(prompt)


def troop_grid(panel, top, entry):
    g = Node("Troops", panel)
    rect(g, (30, top), (840, 420))
    for k, (name, price, space, color) in enumerate(TROOPS):
        e = box(g, name, ((k % 6) * 140, (k // 6) * 210), (132, 200), CARD)
        troop_icon(e, k, (31, 10), (70, 64))
        label(e, "Name", (0, 80), (132, 24), name, 17)
        entry(e, k)


# ---- the army screen: how many of each kind are ready ----
army = box(root, "Army", (0, 0), (900, 540), PANEL, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           active=False)
G["telaexercito"] = Ref(army)
label(army, "Title", (0, 14), (900, 40), "My army", 30)
close_button(army, [call(root, "gerenciador", "fecharteexercito")])


def army_entry(e, k):
    label(e, "None", (0, 120), (132, 30), "none", 16, "#8a93a8")
    ready = box(e, "Ready", (6, 116), (120, 40), CARD, active=False)
    count = label(ready, "Count", (0, 0), (120, 40), "0", 26, GEM)
    e.components.append({"type": "meuexercito", "tipo": k, "valortropa": Ref(count),
                         "ativo": Ref(ready)})


troop_grid(army, 80, army_entry)
label(army, "Hint", (0, -16), (900, 24), "Troops are trained in the Train panel.", 15, "#c8d2e6",
      anchor=(0, 1), pivot=(0, 1))

# ---- the unlock screen: which troop kinds the barracks have unlocked ----
unlock = box(root, "Unlocks", (0, 0), (900, 540), PANEL, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
             active=False)
G["teladesbloqueio"] = Ref(unlock)
label(unlock, "Title", (0, 14), (900, 40), "Troop unlocks", 30)
close_button(unlock, [call(root, "gerenciador", "fecharteladesbloqueio")])


def unlock_entry(e, k):
    label(e, "Locked", (0, 112), (132, 40), "Locked", 18, RED)
    label(e, "Hint", (0, 150), (132, 40), "Upgrade a Barrack", 13, "#c8d2e6")
    done = box(e, "Unlocked", (4, 110), (124, 84), CARD, active=False)
    label(done, "Text", (0, 0), (124, 84), "Unlocked", 20, GEM)
    e.components.append({"type": "gerenciarcarta", "hero": k, "botoes": Ref(done)})


troop_grid(unlock, 80, unlock_entry)
label(unlock, "Hint", (0, -16), (900, 24), "Each Barrack upgrade unlocks the next troop.", 15,
      "#c8d2e6", anchor=(0, 1), pivot=(0, 1))

# ---- the gem screen (the gem counter's button) ----
gems = box(root, "Gem Screen", (0, 0), (520, 260), PANEL, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           active=False)
G["telagema"] = Ref(gems)
label(gems, "Title", (0, 14), (520, 40), "Gems", 30)
close_button(gems, [call(root, "gerenciador", "fechargema")])
currency_icon(gems, "Icon", (40, 80), (56, 56), "gem", GEM)
label(gems, "Text", (110, 62), (380, 60), "Gems finish builds and training at once.", 17,
      "#c8d2e6", "left")
# The gems the player holds (the training panel keeps it current).
label(gems, "Have Caption", (110, 124), (86, 24), "You have", 16, "#c8d2e6", "left")
currency_icon(gems, "Have Icon", (196, 126), (20, 20), "gem", GEM)
GT["gema2tx"] = Ref(label(gems, "Gems", (220, 124), (120, 24), "0", 18, GEM, "left"))
button(gems, "Get Gems", (0, -24), (220, 56), "Get gems",
       [call(root, "gerenciador", "fechargema"), call(root, "gerenciador", "chamarshop"),
        call(root, "gerenciador", "chamar_shop_tesouro")], "#2e8b57", anchor=(0.5, 1),
       pivot=(0.5, 1))

# ---- the battle choice: the campaign's level map and the online battle ----
battle = box(root, "Battle Choice", (0, 0), (760, 420), PANEL, anchor=(0.5, 0.5),
             pivot=(0.5, 0.5), active=False)
G["telabatalha"] = Ref(battle)
MODE = {"type": "modobatalha"}
battle.components.append(MODE)
label(battle, "Title", (0, 14), (760, 40), "Choose a battle", 30)
close_button(battle, [call(root, "gerenciador", "fecharbattle")])

camp = box(battle, "Campaign", (30, 76), (335, 310), "#4a2c2c")
label(camp, "Name", (0, 14), (335, 40), "Campaign", 28)
label(camp, "Hint", (0, 56), (335, 26), "Twelve bases to conquer", 16, "#e0c8c8")
currency_icon(camp, "Star icon", (92, 108), (44, 44), "star", GOLD)
MODE["geralestrelastx"] = Ref(label(camp, "Stars", (140, 106), (140, 48), "0/36", 30, GOLD, "left"))
label(camp, "Stars hint", (0, 160), (335, 24), "Up to three stars a level", 15, "#c8b0b0")
CAMPAIGN_OPEN = button(camp, "Open map", (0, -24), (240, 64), "Level map", [], "#b83a2e",
                       anchor=(0.5, 1), pivot=(0.5, 1))

onl = box(battle, "Online", (395, 76), (335, 310), "#26344e")
label(onl, "Name", (0, 14), (335, 40), "Online battle", 28)
label(onl, "Hint", (0, 56), (335, 26), "Raid another village", 16, "#c8d2e6")
currency_icon(onl, "Trophy icon", (96, 100), (36, 36), "trophy", GOLD)
MODE["trofeutx"] = Ref(label(onl, "Trophies", (140, 100), (140, 36), "0", 26, GOLD, "left"))
label(onl, "Price label", (40, 150), (100, 30), "Price", 18, "#c8d2e6", "left")
currency_icon(onl, "Gold icon", (140, 152), (26, 26), "gold", GOLD)
MODE["precobatalhatx"] = Ref(label(onl, "Price", (172, 150), (120, 30), "0", 22, GOLD, "left"))
button(onl, "Find opponent", (0, -24), (240, 64), "Find opponent",
       [call(battle, "modobatalha", "chamaronline")], "#2e6bb8", anchor=(0.5, 1), pivot=(0.5, 1))

short = box(battle, "Not enough gold", (0, 0), (420, 180), "#2a1c1cf6", anchor=(0.5, 0.5),
            pivot=(0.5, 0.5), active=False)
MODE["avisonao"] = Ref(short)
label(short, "Message", (0, 28), (420, 40), "Not enough gold!", 26)
label(short, "Hint", (0, 70), (420, 28), "Collect gold in the village first.", 16, "#c8d2e6")
button(short, "OK", (0, -20), (160, 52), "OK", [call(battle, "modobatalha", "fechar")],
       anchor=(0.5, 1), pivot=(0.5, 1))

# The level map opens over the battle choice, which stays shown beneath it (its component
# keeps the map's star total and the selected level's loot up to date).
levels = box(root, "Level Map", (0, 0), (1160, 620), PANEL, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
             active=False)
levels.components.append({"type": "HudPanel"})
CAMPAIGN_OPEN.keys["button"]["onClick"] = [call(levels, "HudPanel", "open")]
label(levels, "Title", (0, 14), (1160, 40), "Campaign", 30)
close_button(levels, [call(levels, "HudPanel", "close")])
loot = box(levels, "Selected loot", (0, 64), (520, 40), "#263048")
rect(loot, (0, 64), (520, 40), anchor=(0.5, 0), pivot=(0.5, 0))
label(loot, "Label", (12, 0), (200, 40), "Loot of this level", 17, "#c8d2e6", "left")
currency_icon(loot, "Gold icon", (214, 8), (24, 24), "gold", GOLD)
MODE["saldogold"] = Ref(label(loot, "Gold", (244, 0), (110, 40), "0", 20, GOLD, "left"))
currency_icon(loot, "Elixir icon", (360, 8), (24, 24), "elixir", ELIXIR)
MODE["saldoelixir"] = Ref(label(loot, "Elixir", (390, 0), (120, 40), "0", 20, ELIXIR, "left"))
# Tiers of three levels: green, amber, red, dark red (the bases grow stronger along the road).
TIERS = ["#3f8a4a", "#b08a2e", "#b8502e", "#8a2e3e"]
for n in range(1, 13):
    row, col = divmod(n - 1, 6)
    tile = Node("Level %d" % n, levels)
    rect(tile, (40 + col * 185, 130 + row * 235), (160, 220))
    spec = {"type": "gerlevel", "level": n}
    tile.components.append(spec)
    openb = button(tile, "Open", (0, 0), (160, 150), "", [call(tile, "gerlevel", "chamar")],
                   TIERS[(n - 1) // 3])
    spec["ativo"] = Ref(openb)
    label(openb, "Number", (0, 12), (160, 70), str(n), 48)
    label(openb, "Name", (0, 80), (160, 24), "Level %d" % n, 16, "#f0f0f0")
    for i in range(3):
        currency_icon(openb, "Star back %d" % (i + 1), (20 + i * 42, 108), (36, 36), "star",
                      "#00000060")
        star = currency_icon(openb, "Star %d" % (i + 1), (20 + i * 42, 108), (36, 36), "star",
                             GOLD)
        star.active = False
        spec["est%d" % (i + 1)] = Ref(star)
    lock = box(tile, "Locked", (0, 0), (160, 150), "#3a3f4a", active=False)
    spec["desativo"] = Ref(lock)
    currency_icon(lock, "Lock", (55, 26), (50, 50), "lock", "#9aa0ac")
    label(lock, "Number", (0, 84), (160, 28), "Level %d" % n, 17, "#9aa0ac")
    label(lock, "Text", (0, 110), (160, 24), "Locked", 15, "#9aa0ac")
    attack = button(tile, "Attack", (0, 160), (160, 52), "Attack!",
                    [call(tile, "gerlevel", "chamar2")], "#2e8b57", active=False)
    spec["botaoatacar"] = Ref(attack)
label(levels, "Hint", (0, -18), (1160, 30), "Pick an open level, then attack. Every level won opens the next one.",
      16, "#c8d2e6", anchor=(0, 1), pivot=(0, 1))

# ---- notices above everything ----
warn = box(root, "Gem Warning", (0, 0), (440, 200), "#2a1c1cf0", anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), active=False)
G["avisonogema"] = Ref(warn)
LOJA["aviso"] = Ref(warn)
label(warn, "Message", (0, 30), (440, 60), "Not enough gems!", 26)
button(warn, "Get Gems", (40, -24), (170, 56), "Get gems", [call(root, "gerenciador",
       "chamar_shop_tesouro")], "#2e8b57", anchor=(0, 1), pivot=(0, 1))
button(warn, "Close", (-40, -24), (170, 56), "Close", [call(root, "gerenciador",
       "fecharavisogema")], anchor=(1, 1), pivot=(1, 1))

nob = box(root, "No Builder", (0, 0), (480, 220), "#2a1c1cf0", anchor=(0.5, 0.5),
          pivot=(0.5, 0.5), active=False)
G["telanobuider"] = Ref(nob)
label(nob, "Message", (0, 30), (480, 40), "All builders are busy!", 26)
label(nob, "Hint", (0, 76), (480, 30), "Wait for a builder or buy a builder's hut.", 16,
      "#c8d2e6")
button(nob, "OK", (0, -24), (170, 56), "OK", [call(root, "gerenciador", "fechartelabuilder")],
       anchor=(0.5, 1), pivot=(0.5, 1))

alert = box(root, "Train First", (0, 0), (440, 200), "#2a1c1cf0", anchor=(0.5, 0.5),
            pivot=(0.5, 0.5), active=False)
G["alertatreino"] = Ref(alert)
label(alert, "Message", (0, 30), (440, 60), "Train some troops first!", 24)
button(alert, "Train", (40, -24), (170, 56), "Train", [call(root, "gerenciador",
       "chamartreino")], "#2e8b57", anchor=(0, 1), pivot=(0, 1))
# Closing the alert leaves the training panel where it is (parked): sliding it out from the
# middle of the screen would flash it past the player.
alert.components.append({"type": "HudPanel"})
button(alert, "Close", (-40, -24), (170, 56), "Close", [call(alert, "HudPanel", "close")],
       anchor=(1, 1), pivot=(1, 1))

doc = emit(root)
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(
    os.path.abspath(__file__)), "village_hud.json")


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
