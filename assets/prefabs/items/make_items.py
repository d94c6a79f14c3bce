#!/usr/bin/env python3
# Writes the adventure's items from one table: the item table prefab (item_manager.json, put
# on every level), each wearable's worn model (worn/, primitive shapes with the bonuses it
# gives), the effects of usable items (use/), the pickups, chests, breakable props and the drop
# pack. Item indices are positions in ITEMS: index 4 is the potion (the HUD and the potion quest
# use it); the hero classes' starter kits use 0, 1, 2, 5 and 6.
# With --out ROOT the files go to ROOT/prefabs/items instead (the asset check compares them).
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
if len(sys.argv) == 3 and sys.argv[1] == "--out":
    HERE = os.path.join(sys.argv[2], "prefabs", "items")

# Attachment points of a humanoid hero (see heroes/make_characters.py).
HAND, OFFHAND, HEAD, CHEST = 0, 1, 2, 3


def shape(mesh, size, offset, color):
    return {"mesh": mesh, "size": size, "offset": offset, "color": color}


def worn(name, slot, parts, damage=0, defend=0, primary=False, ranged=False, distance=2.0,
         speed=1.0, missile=""):
    inv = {"type": "ItemInventory", "Damage": damage, "Defend": defend,
           "ItemEmbedSlotIndex": slot}
    if primary:
        inv.update({"PrimaryWeapon": True, "Distance": distance, "SpeedAttack": speed,
                    "Type": "Ranged" if ranged else "Melee"})
    if missile:
        inv["Missle"] = missile
    obj = {"name": name, "shape": parts[0], "components": [inv]}
    if len(parts) > 1:
        obj["children"] = [{"name": "Part %d" % i, "shape": p} for i, p in enumerate(parts[1:], 1)]
    return obj


# name, type, price, description, worn model or use effect (or None)
ITEMS = [
    ("Hunting Bow", "Weapon", 30, "A light bow. Shoots arrows.",
     worn("Hunting Bow", HAND, [shape("torus", [0.9, 0.06, 0.9], [0, 0, 0.1], "#8b5a2b")],
          damage=3, primary=True, ranged=True, distance=9, missile="heroes/arrow")),
    ("Iron Sword", "Weapon", 30, "A plain, sharp sword.",
     worn("Iron Sword", HAND, [shape("box", [0.07, 0.07, 0.95], [0, 0, 0.42], "#d8dce4"),
                               shape("box", [0.3, 0.06, 0.06], [0, 0, -0.02], "#7a5a2a")],
          damage=4, primary=True, distance=2.2)),
    ("Wooden Shield", "Weapon", 20, "Oak boards bound with iron.",
     worn("Wooden Shield", OFFHAND, [shape("box", [0.08, 0.55, 0.45], [-0.08, 0, 0.1], "#8a6236")],
          defend=2)),
    ("Iron Helmet", "Weapon", 25, "Keeps your head on.",
     worn("Iron Helmet", HEAD, [shape("sphere", [0.46, 0.3, 0.46], [0, 0.3, 0], "#9aa0a8")],
          defend=1)),
    ("Healing Potion", "Edible", 10, "Heals 10 HP.",
     {"name": "Healing", "components": [{"type": "PotionHealing", "HPheal": 10,
                                         "Sounds": "@./Sound"}],
      "children": [{"name": "Sound", "components": [{"type": "AudioSource", "clip": "spell"}]},
                   {"prefab": "fx/magic", "name": "Glow"}]}),
    ("Oak Staff", "Weapon", 30, "A staff that throws magic bolts.",
     worn("Oak Staff", HAND, [shape("cylinder", [0.07, 1.4, 0.07], [0, 0.2, 0.1], "#6a3fa0"),
                              shape("sphere", [0.16, 0.16, 0.16], [0, 0.9, 0.1], "#c9a0ff")],
          damage=3, primary=True, ranged=True, distance=8, missile="heroes/magic_bolt")),
    ("Leather Armour", "Weapon", 25, "Soft leather over the chest.",
     worn("Leather Armour", CHEST, [shape("box", [0.66, 0.62, 0.4], [0, 1.24, 0], "#7a5230")],
          defend=2)),
    ("Chest Key", "Misc", 15, "Opens a locked chest.", None),
    ("Battle Axe", "Weapon", 80, "Heavy and slow.",
     worn("Battle Axe", HAND, [shape("cylinder", [0.06, 1.1, 0.06], [0, 0, 0.45], "#5b4630"),
                               shape("box", [0.06, 0.4, 0.3], [0, 0.1, 0.9], "#9a9aa4")],
          damage=8, primary=True, distance=2.6, speed=0.8)),
    ("Steel Armour", "Weapon", 120, "Plates of steel.",
     worn("Steel Armour", CHEST, [shape("box", [0.7, 0.66, 0.44], [0, 1.24, 0], "#b8bec8")],
          defend=5)),
    ("Great Healing Potion", "Edible", 35, "Heals 40 HP.",
     {"name": "Great Healing", "components": [{"type": "PotionHealing", "HPheal": 40,
                                               "Sounds": "@./Sound"}],
      "children": [{"name": "Sound", "components": [{"type": "AudioSource", "clip": "spell"}]},
                   {"prefab": "fx/magic", "name": "Glow"}]}),
    ("Wolf Pelt", "Misc", 8, "Traders pay for these.", None),
]


def slug(name):
    return name.lower().replace(" ", "_")


def write(rel, obj):
    path = os.path.join(HERE, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


rows = []
for name, kind, price, text, model in ITEMS:
    row = {"Icon": "icon_" + slug(name), "Name": name, "Description": text, "Price": price,
           "ItemType": kind}
    if model is not None:
        folder = "worn" if kind == "Weapon" else "use"
        row["ItemPrefab"] = "items/%s/%s" % (folder, slug(name))
        write("%s/%s" % (folder, slug(name)), model)
    rows.append(row)
assert rows[4]["Name"] == "Healing Potion"
write("item_manager", {"name": "Item Manager", "components": [{"type": "ItemManager",
                                                               "Items": rows}]})


def sound(clip):
    return {"name": "Sound", "components": [{"type": "AudioSource", "clip": clip}]}


def loot(name, look, pickup, zone=0.8):
    """A pickup that can be thrown: a body that falls and rolls, and its trigger zone."""
    pickup = dict(pickup, SoundPickup="@./Sound")
    return {"name": name, "shape": look, "collider": {"type": "sphere", "radius": 0.2},
            "rigidbody": {"mass": 0.5},
            "children": [{"name": "Zone", "collider": {"type": "sphere", "radius": zone,
                                                       "isTrigger": True},
                          "components": [pickup], "children": [sound("coin")]}]}


def item_pickup(index, color, mesh="box", size=(0.3, 0.3, 0.3)):
    name = ITEMS[index][0]
    return loot(name, shape(mesh, list(size), [0, 0, 0], color),
                {"type": "ItemPickup", "IndexItem": index})


write("pickup_gold", loot("Gold", shape("cylinder", [0.35, 0.08, 0.35], [0, 0, 0], "#ffd23a"),
                          {"type": "GoldPickup", "Gold": 10}))
write("pickup_potion", loot("Potion", shape("sphere", [0.3, 0.36, 0.3], [0, 0, 0], "#e0304a"),
                            {"type": "PotionPickup", "ParticlePotion": "fx/magic"}))
write("pickup_healing_potion", item_pickup(4, "#ff5a70", "sphere", (0.26, 0.32, 0.26)))
write("pickup_key", item_pickup(7, "#e8c040", "box", (0.1, 0.1, 0.4)))
write("pickup_iron_sword", item_pickup(1, "#d8dce4", "box", (0.1, 0.1, 0.9)))
write("pickup_battle_axe", item_pickup(8, "#9a9aa4", "box", (0.3, 0.4, 0.9)))
write("pickup_iron_helmet", item_pickup(3, "#9aa0a8", "sphere", (0.4, 0.3, 0.4)))
write("pickup_wolf_pelt", item_pickup(11, "#6f6f78", "box", (0.6, 0.08, 0.4)))


def chest(name, locked, drops):
    return {"name": name, "tag": "Chest",
            "shape": shape("box", [1.2, 0.7, 0.8], [0, 0.35, 0], "#7a4e22"),
            "collider": {"type": "box", "size": [1.2, 0.7, 0.8], "center": [0, 0.35, 0]},
            "components": [{"type": "LockedChest", "KeyItem": 7, "Locked": locked,
                            "ItemDropAfterDead": drops, "SoundOpen": "@./Sound Open",
                            "SoundActive": "@./Sound Key", "SoundLocked": "@./Sound Locked"}],
            "children": [{"name": "Lid", "position": [0, 0.7, 0],
                          "shape": shape("box", [1.24, 0.2, 0.84], [0, 0.1, 0], "#8a5a2a")},
                         {"name": "Lock", "position": [0, 0.5, -0.42],
                          "shape": shape("box", [0.18, 0.22, 0.06], [0, 0, 0], "#e8c040")},
                         dict(sound("drop"), name="Sound Open"), dict(sound("pick"), name="Sound Key"),
                         dict(sound("click"), name="Sound Locked")]}


write("chest_locked", chest("Locked Chest", True, ["items/pickup_battle_axe"]))
write("chest", chest("Chest", False, ["items/pickup_gold", "items/pickup_healing_potion"]))


def prop(name, look, hp, remains, drops):
    return {"name": name, "tag": "Prop", "shape": look,
            "collider": {"type": "box", "size": look["size"], "center": look["offset"]},
            "components": [{"type": "DestructObject", "HP": hp, "ObjectReplace": remains,
                            "ParticleObject": "fx/hit_sparks", "ItemDropAfterDead": drops,
                            "SoundHit": ["@./Sound Hit"], "SoundDestruct": "@./Sound Break"}],
            "children": [dict(sound("sword"), name="Sound Hit"),
                         dict(sound("explosion"), name="Sound Break")]}


def remains(name, color):
    pieces = [([0.3, 0.12, 0], 20), ([-0.25, 0.1, 0.2], 70), ([0.05, 0.1, -0.3], 140)]
    return {"name": name, "children": [
        {"name": "Piece %d" % i, "position": p, "rotation": [0, r, 0],
         "shape": shape("box", [0.5, 0.12, 0.2], [0, 0, 0], color)}
        for i, (p, r) in enumerate(pieces, 1)]}


# Barrels drop something one time in two (two of four entries are empty), crates one in three.
write("barrel", prop("Barrel", shape("cylinder", [0.7, 1.0, 0.7], [0, 0.5, 0], "#8a5a2a"), 15,
                     "items/barrel_broken",
                     ["items/pickup_gold", "items/pickup_potion", "", ""]))
write("crate", prop("Crate", shape("box", [0.9, 0.9, 0.9], [0, 0.45, 0], "#a07840"), 25,
                    "items/crate_broken", ["items/pickup_gold", "", ""]))
write("barrel_broken", remains("Broken Barrel", "#8a5a2a"))
write("crate_broken", remains("Broken Crate", "#a07840"))
write("gold_pack", {"name": "Gold Pack", "components": [
    {"type": "ItemsDroperPack", "Item": "items/pickup_gold", "Number": 5, "RandomNum": True,
     "Sounds": "@./Sound"}], "children": [sound("coin")]})
