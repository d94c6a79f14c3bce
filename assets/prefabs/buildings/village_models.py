"""The village buildings' models: a few primitives per kind, in three tiers by level."""


def shape(mesh, size, color, offset=None):
    s = {"mesh": mesh, "size": size, "color": color}
    if offset:
        s["offset"] = offset
    return s


# Finished models, in the body's local units (the body is scaled 4): a few primitives per
# kind with a silhouette of its own. Colours are literal or a role whose colour follows the
# tier ("frame" wood -> stone -> dark stone, "trim" dark wood -> red -> gold, "roof" thatch
# -> red tiles -> royal blue). The first part of each kind has a colour of its own.
TIER_PALETTE = {
    "frame": ["#8b5a2b", "#9a9a9a", "#56606e"],
    "trim": ["#5d4030", "#b23a2e", "#f1c40f"],
    "roof": ["#c08a3e", "#b03a2e", "#2e4fa8"],
}
# The model grows a little with the tier, so a higher level reads bigger at a glance.
TIER_GROWTH = [1.0, 1.07, 1.14]
# The levels from which tiers 2 and 3 show (TierByLevel's tier2 / tier3).
TIER_FROM = (4, 7)
GOLD, ELIXIR = "#f2c12e", "#e04fd8"


def p(name, pos, mesh, size, color, rot=None):
    return (name, pos, mesh, size, color, rot)


MODELS = {
    "gold_mine": [
        p("Mound", [0, 0.12, -0.05], "sphere", [0.9, 0.4, 0.75], "#8d6e52"),
        p("Post L", [-0.24, 0.4, 0.3], "box", [0.09, 0.8, 0.09], "frame"),
        p("Post R", [0.24, 0.4, 0.3], "box", [0.09, 0.8, 0.09], "frame"),
        p("Beam", [0, 0.8, 0.3], "box", [0.66, 0.09, 0.11], "frame"),
        p("Wheel", [0, 0.8, 0.3], "torus", [0.3, 0.05, 0.3], "trim", [90, 0, 0]),
        p("Entrance", [0, 0.22, 0.33], "box", [0.36, 0.36, 0.04], "#2b1d12"),
        p("Cart", [0.3, 0.1, 0.45], "box", [0.2, 0.12, 0.14], "trim"),
        p("Nuggets", [0.3, 0.19, 0.45], "sphere", [0.18, 0.1, 0.12], GOLD),
        p("Nugget", [-0.3, 0.06, 0.42], "sphere", [0.12, 0.1, 0.12], GOLD)],
    "elixir_collector": [
        p("Pump Base", [0, 0.08, 0], "cylinder", [0.8, 0.16, 0.8], "#6b4e3d"),
        p("Tank", [0, 0.45, 0], "cylinder", [0.42, 0.55, 0.42], "#f08ef0c0"),
        p("Elixir", [0, 0.38, 0], "cylinder", [0.36, 0.4, 0.36], ELIXIR),
        p("Cap", [0, 0.76, 0], "sphere", [0.46, 0.16, 0.46], "trim"),
        p("Pump Arm", [0.28, 0.55, 0], "box", [0.06, 0.6, 0.06], "frame", [0, 0, 25]),
        p("Pipe", [-0.3, 0.2, 0.2], "cylinder", [0.08, 0.3, 0.08], "frame")],
    "builder_hut": [
        p("Hut", [0, 0.2, 0], "box", [0.6, 0.4, 0.55], "#c9a66b"),
        p("Roof", [0, 0.52, 0], "wedge", [0.72, 0.26, 0.68], "roof"),
        p("Door", [0, 0.14, 0.28], "box", [0.16, 0.26, 0.02], "trim"),
        p("Hammer", [0.38, 0.1, 0.2], "box", [0.06, 0.2, 0.06], "#6d4c41", [0, 0, 30])],
    "gold_storage": [
        p("Chest", [0, 0.22, 0], "box", [0.85, 0.44, 0.7], "#8c6d1f"),
        p("Lid", [0, 0.47, 0], "cylinder", [0.86, 0.14, 0.7], "trim", [0, 0, 90]),
        p("Band L", [-0.28, 0.25, 0], "box", [0.06, 0.5, 0.72], "frame"),
        p("Band R", [0.28, 0.25, 0], "box", [0.06, 0.5, 0.72], "frame"),
        p("Gold", [0, 0.58, 0], "sphere", [0.55, 0.16, 0.42], GOLD),
        p("Lock", [0, 0.3, 0.36], "box", [0.1, 0.12, 0.03], GOLD)],
    "elixir_storage": [
        p("Stand", [0, 0.08, 0], "cylinder", [0.95, 0.16, 0.95], "#5b2a86"),
        p("Glass", [0, 0.48, 0], "sphere", [0.8, 0.7, 0.8], "#f3b6f3a0"),
        p("Elixir", [0, 0.4, 0], "sphere", [0.68, 0.52, 0.68], ELIXIR),
        p("Ring", [0, 0.48, 0], "torus", [0.84, 0.06, 0.84], "trim"),
        p("Top", [0, 0.86, 0], "cylinder", [0.18, 0.1, 0.18], "frame")],
    "cannon": [
        p("Platform", [0, 0.06, 0], "cylinder", [0.85, 0.12, 0.85], "#7a7a72"),
        p("Carriage", [0, 0.2, 0], "box", [0.36, 0.18, 0.45], "frame"),
        p("Wheel L", [-0.22, 0.2, 0], "cylinder", [0.28, 0.06, 0.28], "trim", [0, 0, 90]),
        p("Wheel R", [0.22, 0.2, 0], "cylinder", [0.28, 0.06, 0.28], "trim", [0, 0, 90]),
        p("Barrel", [0, 0.35, 0.12], "cylinder", [0.2, 0.62, 0.2], "#262626", [75, 0, 0]),
        p("Muzzle", [0, 0.42, 0.42], "torus", [0.24, 0.05, 0.24], "#3a3a3a", [75, 0, 0])],
    "army_camp": [
        p("Ground", [0, 0.02, 0], "cylinder", [1.2, 0.04, 1.2], "#8a7a4a"),
        p("Fire Ring", [0, 0.05, 0], "torus", [0.3, 0.06, 0.3], "#6b6b6b"),
        p("Fire", [0, 0.12, 0], "cone", [0.18, 0.22, 0.18], "#ff7a1a"),
        p("Tent 1", [0.36, 0.18, 0.3], "pyramid", [0.38, 0.36, 0.38], "roof"),
        p("Tent 2", [-0.36, 0.18, 0.3], "pyramid", [0.38, 0.36, 0.38], "roof"),
        p("Tent 3", [0, 0.18, -0.4], "pyramid", [0.38, 0.36, 0.38], "roof"),
        p("Fence", [0, 0.08, 0], "torus", [1.16, 0.05, 1.16], "frame")],
    "barrack": [
        p("Hall", [0, 0.22, 0], "box", [0.9, 0.44, 0.65], "#9c2f2f"),
        p("Roof", [0, 0.58, 0], "wedge", [1.0, 0.3, 0.75], "roof"),
        p("Door", [0, 0.16, 0.33], "box", [0.22, 0.3, 0.02], "frame"),
        p("Sword 1", [0, 0.86, 0], "box", [0.04, 0.5, 0.02], "#d8dee9", [0, 0, 35]),
        p("Sword 2", [0, 0.86, 0], "box", [0.04, 0.5, 0.02], "#d8dee9", [0, 0, -35]),
        p("Shield", [0, 0.86, 0.02], "cylinder", [0.2, 0.03, 0.2], "trim", [90, 0, 0])],
    "super_cannon": [
        p("Bunker", [0, 0.14, 0], "box", [0.8, 0.28, 0.8], "#2f3552"),
        p("Turret", [0, 0.34, 0], "cylinder", [0.5, 0.14, 0.5], "frame"),
        p("Barrel", [-0.09, 0.45, 0.15], "cylinder", [0.16, 0.72, 0.16], "#c0392b", [75, 0, 0]),
        p("Barrel 2", [0.09, 0.45, 0.15], "cylinder", [0.16, 0.72, 0.16], "#c0392b", [75, 0, 0]),
        p("Rivets", [0, 0.28, 0], "torus", [0.82, 0.04, 0.82], "trim")],
    "dragon_fire": [
        p("Pedestal", [0, 0.15, 0], "cylinder", [0.65, 0.3, 0.65], "#3b2b2b"),
        p("Brazier", [0, 0.36, 0], "cone", [0.55, 0.2, 0.55], "frame", [180, 0, 0]),
        p("Flame", [0, 0.62, 0], "cone", [0.42, 0.55, 0.42], "#ff4500"),
        p("Core", [0, 0.55, 0], "sphere", [0.24, 0.3, 0.24], "#ffd54a"),
        p("Horn L", [-0.3, 0.42, 0], "cone", [0.1, 0.3, 0.1], "trim", [0, 0, 25]),
        p("Horn R", [0.3, 0.42, 0], "cone", [0.1, 0.3, 0.1], "trim", [0, 0, -25])],
    "air_defense": [
        p("Base", [0, 0.18, 0], "pyramid", [0.8, 0.36, 0.8], "#7f8c8d"),
        p("Mount", [0, 0.42, 0], "cylinder", [0.34, 0.16, 0.34], "frame"),
        p("Rocket 1", [-0.12, 0.68, 0], "capsule", [0.12, 0.42, 0.12], "#2e86de", [-15, 0, 0]),
        p("Rocket 2", [0.12, 0.68, 0], "capsule", [0.12, 0.42, 0.12], "#2e86de", [-15, 0, 0]),
        p("Tips", [0, 0.9, 0.06], "box", [0.36, 0.06, 0.06], "trim")],
    "super_defense": [
        p("Base", [0, 0.18, 0], "cylinder", [0.8, 0.36, 0.8], "#117a65"),
        p("Mast", [0, 0.5, 0], "cylinder", [0.1, 0.4, 0.1], "frame"),
        p("Dish", [0, 0.74, 0.05], "cone", [0.6, 0.2, 0.6], "#48c9b0", [200, 0, 0]),
        p("Emitter", [0, 0.74, 0.14], "sphere", [0.12, 0.12, 0.12], "#b2fff0"),
        p("Ring", [0, 0.36, 0], "torus", [0.8, 0.05, 0.8], "trim")],
    "archer_tower": [
        p("Leg 1", [-0.2, 0.45, -0.2], "box", [0.08, 0.9, 0.08], "#8b6914"),
        p("Leg 2", [0.2, 0.45, -0.2], "box", [0.08, 0.9, 0.08], "frame"),
        p("Leg 3", [-0.2, 0.45, 0.2], "box", [0.08, 0.9, 0.08], "frame"),
        p("Leg 4", [0.2, 0.45, 0.2], "box", [0.08, 0.9, 0.08], "frame"),
        p("Brace", [0, 0.45, 0.2], "box", [0.5, 0.05, 0.05], "trim", [0, 0, 40]),
        p("Deck", [0, 0.92, 0], "box", [0.6, 0.08, 0.6], "frame"),
        p("Rail", [0, 1.02, 0], "box", [0.6, 0.12, 0.6], "#a67c3a80"),
        p("Roof", [0, 1.22, 0], "pyramid", [0.7, 0.3, 0.7], "roof")],
    "tesla": [
        p("Plinth", [0, 0.08, 0], "cylinder", [0.55, 0.16, 0.55], "#4b5066"),
        p("Coil", [0, 0.45, 0], "cylinder", [0.16, 0.6, 0.16], "#b87333"),
        p("Winding 1", [0, 0.3, 0], "torus", [0.3, 0.06, 0.3], "#d9a066"),
        p("Winding 2", [0, 0.45, 0], "torus", [0.3, 0.06, 0.3], "#d9a066"),
        p("Winding 3", [0, 0.6, 0], "torus", [0.3, 0.06, 0.3], "#d9a066"),
        p("Orb", [0, 0.88, 0], "sphere", [0.32, 0.32, 0.32], "#00e5ff"),
        p("Collar", [0, 0.76, 0], "torus", [0.3, 0.06, 0.3], "trim")],
    "tower": [
        p("Tower", [0, 0.5, 0], "cylinder", [0.55, 1.0, 0.55], "#a9a9a9"),
        p("Band", [0, 0.5, 0], "torus", [0.58, 0.05, 0.58], "trim"),
        p("Crown", [0, 1.05, 0], "cylinder", [0.68, 0.14, 0.68], "frame"),
        p("Merlon 1", [0.26, 1.17, 0], "box", [0.12, 0.12, 0.12], "frame"),
        p("Merlon 2", [-0.26, 1.17, 0], "box", [0.12, 0.12, 0.12], "frame"),
        p("Merlon 3", [0, 1.17, 0.26], "box", [0.12, 0.12, 0.12], "frame"),
        p("Merlon 4", [0, 1.17, -0.26], "box", [0.12, 0.12, 0.12], "frame"),
        p("Door", [0, 0.14, 0.27], "box", [0.16, 0.26, 0.03], "#3e2a1a")],
    "wizard_tower": [
        p("Tower", [0, 0.4, 0], "cylinder", [0.5, 0.8, 0.5], "#6c3483"),
        p("Base", [0, 0.06, 0], "cylinder", [0.66, 0.12, 0.66], "frame"),
        p("Hat", [0, 1.0, 0], "cone", [0.66, 0.42, 0.66], "#1a237e"),
        p("Brim", [0, 0.8, 0], "torus", [0.7, 0.05, 0.7], "trim"),
        p("Orb", [0, 1.32, 0], "sphere", [0.18, 0.18, 0.18], "#c77dff"),
        p("Window", [0, 0.5, 0.25], "sphere", [0.12, 0.16, 0.04], "#ffe066")],
    "bomb": [
        p("Bomb", [0, 0.12, 0], "sphere", [0.26, 0.24, 0.26], "#1b1b1b"),
        p("Cap", [0, 0.24, 0], "cylinder", [0.08, 0.04, 0.08], "trim"),
        p("Fuse", [0, 0.3, 0], "cylinder", [0.025, 0.1, 0.025], "#ffb300")],
    "multi_bomb": [
        p("Bomb 1", [-0.13, 0.1, 0], "sphere", [0.2, 0.2, 0.2], "#5c1010"),
        p("Bomb 2", [0.13, 0.1, 0], "sphere", [0.2, 0.2, 0.2], "#5c1010"),
        p("Bomb 3", [0, 0.1, 0.18], "sphere", [0.2, 0.2, 0.2], "#5c1010"),
        p("Strap", [0, 0.1, 0.06], "torus", [0.5, 0.04, 0.5], "trim")],
    "town_hall": [
        p("Keep", [0, 0.33, 0], "box", [1.1, 0.66, 1.1], "#b08d57"),
        p("Plinth", [0, 0.04, 0], "box", [1.3, 0.08, 1.3], "frame"),
        p("Roof", [0, 0.82, 0], "pyramid", [1.25, 0.36, 1.25], "roof"),
        p("Tower L", [-0.55, 0.45, 0.55], "cylinder", [0.26, 0.9, 0.26], "frame"),
        p("Tower R", [0.55, 0.45, 0.55], "cylinder", [0.26, 0.9, 0.26], "frame"),
        p("Spire L", [-0.55, 1.02, 0.55], "cone", [0.32, 0.26, 0.32], "roof"),
        p("Spire R", [0.55, 1.02, 0.55], "cone", [0.32, 0.26, 0.32], "roof"),
        p("Gate", [0, 0.2, 0.56], "box", [0.3, 0.38, 0.03], "trim"),
        p("Pole", [0, 1.2, 0], "cylinder", [0.03, 0.44, 0.03], "#5d4037"),
        p("Banner", [0.12, 1.32, 0], "box", [0.22, 0.14, 0.02], "#e74c3c")],
}
# Kinds too small to carry a banner (the traps lie on the ground).
NO_BANNER = {"bomb", "multi_bomb"}


def footprint(kind):
    """Footprint of a kind (x, height, z in body units): the picking collider and scaffold."""
    xs, ys, zs = [0.3], [0.2], [0.3]
    for name, pos, mesh, size, color, rot in MODELS[kind]:
        xs.append(abs(pos[0]) + size[0] / 2)
        zs.append(abs(pos[2]) + size[2] / 2)
        ys.append(pos[1] + size[1] / 2)
    return [round(min(2 * max(xs), 1.4), 2), round(max(ys), 2), round(min(2 * max(zs), 1.4), 2)]


def model(kind):
    """The kind's parts once (role-coloured parts carry their three tier colours), then
    "Tier 2" (a red banner) and "Tier 3" (a gold ring round the foot) that TierByLevel adds."""
    kids = []
    for name, pos, mesh, size, color, rot in MODELS[kind]:
        o = {"name": name, "position": pos}
        if rot:
            o["rotation"] = rot
        if color in TIER_PALETTE:
            c1, c2, c3 = TIER_PALETTE[color]
            o["shape"] = shape(mesh, size, c1)
            o["components"] = [{"type": "TierColour", "colour1": c1, "colour2": c2,
                                "colour3": c3}]
        else:
            o["shape"] = shape(mesh, size, color)
        kids.append(o)
    fp = footprint(kind)
    if kind not in NO_BANNER:
        # A banner on a pole at the back corner: red at tier 2, blue at tier 3.
        h = round(fp[1] + 0.15, 2)
        cx, cz = round(-fp[0] / 2 * 0.85, 2), round(-fp[2] / 2 * 0.85, 2)
        banner = [{"name": "Banner Pole", "position": [cx, round(h / 2, 3), cz],
                   "shape": shape("cylinder", [0.03, h, 0.03], "#4e342e")},
                  {"name": "Banner", "position": [round(cx + 0.09, 2), round(h - 0.08, 2), cz],
                   "shape": shape("box", [0.16, 0.12, 0.015], "#c0392b"),
                   "components": [{"type": "TierColour", "colour1": "#c0392b",
                                   "colour2": "#c0392b", "colour3": "#2e4fa8"}]}]
    else:
        banner = [{"name": "Band", "position": [0, 0.02, 0],
                   "shape": shape("torus", [0.5, 0.03, 0.5], "#c0392b")}]
    kids.append({"name": "Tier 2", "active": False, "children": banner})
    ring = round(max(fp[0], fp[2]) * 0.9, 2)
    kids.append({"name": "Tier 3", "active": False, "children": [
        {"name": "Gold Ring", "position": [0, 0.03, 0],
         "shape": shape("torus", [ring, 0.04, ring], "#f1c40f")}]})
    return {"name": "Model", "children": kids}
