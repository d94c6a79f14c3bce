#!/usr/bin/env python3
# Writes the screen styles of the immediate-mode GUI (tables/gui_skins.json): the hero
# adventure's screen and pages, its pop-up and its menu share one palette (dark slate panels
# with a brass rim, cream text, blue buttons) so that every screen reads the same way.
#   python3 make_gui_skins.py OUT.json
import json
import sys

SLATE = "#141a28e0"      # panel faces: dark enough for cream text over any ground
BRASS = "#b08d4ad0"      # their rim
CREAM = "#f3ecd8"
BUTTON = dict(button="#2f5fa8e6", buttonHover="#3f78c8", buttonActive="#22497f",
              buttonText="#ffffff", buttonBorder="#0b1220c0", buttonBorderSize=1)

HERO = dict(fontSize=16, text=CREAM, panel=SLATE, panelBorder=BRASS, title="#2a3550",
            field="#0d1220c8", rounding=6, borderSize=2, **BUTTON)

SKINS = {
    # the hero's screen, the town's people and the adventure's pages
    "hero": HERO,
    # the pop-up: a light card, its message in black
    "popup": dict(HERO, panel="#efe6cef5", panelBorder="#6b5330", text="#1a1410"),
    # the main menu and the character screen: a size larger, a wider rim
    "menu": dict(HERO, fontSize=17, borderSize=2.5, rounding=8),
}

with open(sys.argv[1], "w") as f:
    json.dump(SKINS, f, indent=1, sort_keys=True)
    f.write("\n")
