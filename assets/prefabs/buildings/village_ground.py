"""The village plot: ground, path, border of trees and rocks, water, build grid and walls."""


# A collection's "+N": rises and fades over the producer (BuildingFeedback fills the text).
FLOATING_TEXT = {"name": "Floating Text",
                 "components": [{"type": "RisingLabel", "rise": 2.5, "lifetime": 1.4}],
                 "textMesh": {"text": "", "color": "#fff3b0", "characterSize": 0.6}}

# The village plot: ground (x, z centre and size), the wall line round it.
PLOT_CENTRE, PLOT_SIZE = (4, 2), (90, 80)
WALL_RECT = (-34, 42, -30, 34)  # x min, x max, z min, z max
WALL_SEGMENTS = 275  # the most walls any town hall level allows ("maxtotalmuro")


def _rng(seed):
    """A small fixed generator, so the scene file comes out the same on every run."""
    state = [seed]

    def nxt():
        state[0] = (state[0] * 1103515245 + 12345) % (1 << 31)
        return state[0] / float(1 << 31)
    return nxt


def ground_objects():
    """The plot: grass with patches of other greens, a dirt path, a ring of trees and rocks,
    water beyond, and the build grid shown while a building is selected to be moved."""
    cx, cz = PLOT_CENTRE
    w, d = PLOT_SIZE
    rnd = _rng(7)
    out = [{"name": "Water", "position": [cx, -0.4, cz],
            "shape": {"mesh": "plane", "size": [400, 0, 400], "color": "#3f7fb5"}},
           # The shore's top lies under the lawn, not level with it: two faces at the same
           # height fight over the depth buffer and the sand shows through in stripes.
           {"name": "Shore", "position": [cx, -0.3, cz],
            "shape": {"mesh": "box", "size": [w + 14, 0.4, d + 14], "color": "#d8c58a"}}]
    # The ground has no collider: a tap on it must pick nothing (a picked "Ground" counts as a
    # selection and would keep the next drag from panning); the camera and the building drag
    # use the camera's own ground plane.
    out.append({"name": "Ground", "tag": "Ground", "position": [cx, 0, cz],
                "shape": {"mesh": "plane", "size": [w, 0, d], "color": "#6b8e3a"}})
    greens = ["#739a3f", "#648636", "#7aa246", "#5f8033"]
    patches = []
    for n in range(22):
        px = round(cx - w / 2 + 6 + rnd() * (w - 12), 1)
        pz = round(cz - d / 2 + 6 + rnd() * (d - 12), 1)
        sx, sz = round(6 + rnd() * 10, 1), round(6 + rnd() * 10, 1)
        patches.append({"name": f"Patch {n + 1}", "position": [px, round(0.04 + 0.006 * n, 3), pz],
                        "shape": {"mesh": "plane", "size": [sx, 0, sz],
                                  "color": greens[n % len(greens)]}})
    out.append({"name": "Grass Patches", "children": patches})
    dirt = "#a88452"
    path = [{"name": "Path Main", "position": [cx, 0.2, 8],
             "shape": {"mesh": "plane", "size": [w - 8, 0, 3], "color": dirt}},
            {"name": "Path Hall", "position": [5, 0.2, cz - 12],
             "shape": {"mesh": "plane", "size": [3, 0, d - 30], "color": dirt}},
            {"name": "Square", "position": [5, 0.21, 8],
             "shape": {"mesh": "cylinder", "size": [9, 0.02, 9], "color": "#b59566"}}]
    out.append({"name": "Dirt Path", "children": path})
    # (Each patch lies a little above the one before, so overlapping patches never fight
    # over the same depth; the path lies above them all.)
    # Trees and rocks on the shore, just outside the walls.
    border = []
    x0, x1 = cx - w / 2 - 4, cx + w / 2 + 4
    z0, z1 = cz - d / 2 - 4, cz + d / 2 + 4
    edge = []
    for t in range(100):
        edge.append((x0 + (x1 - x0) * t / 100.0, z0))
        edge.append((x0 + (x1 - x0) * t / 100.0, z1))
    for t in range(90):
        edge.append((x0, z0 + (z1 - z0) * t / 90.0))
        edge.append((x1, z0 + (z1 - z0) * t / 90.0))
    for n, (ex, ez) in enumerate(edge[::4]):
        x = round(ex + (rnd() - 0.5) * 3, 2)
        z = round(ez + (rnd() - 0.5) * 3, 2)
        if n % 4 == 3:
            r = round(1.2 + rnd() * 1.6, 2)
            border.append({"name": f"Rock {n + 1}", "position": [x, 0, z], "shape": {
                "mesh": "sphere", "size": [round(r * 1.4, 2), r, round(r * 1.2, 2)],
                "color": "#8a8d91"}})
            continue
        h = round(3.5 + rnd() * 3, 2)
        leaf = ["#2f6b2f", "#3a7d32", "#2b5e2b"][n % 3]
        # A pine: one cone standing on the ground (one object a tree keeps the village small).
        border.append({"name": f"Tree {n + 1}", "position": [x, 0, z], "shape": {
            "mesh": "cone", "size": [round(h * 0.55, 2), h, round(h * 0.55, 2)],
            "offset": [0, round(h / 2, 2), 0], "color": leaf}})
    out.append({"name": "Border", "children": border})
    # The build grid: lines every 4 m over the plot, shown only while a building is selected.
    lines = []
    gx0, gx1 = cx - w / 2 + 4, cx + w / 2 - 4
    gz0, gz1 = cz - d / 2 + 4, cz + d / 2 - 4
    for x in range(int(gx0), int(gx1) + 1, 4):
        lines.append({"name": f"Line X {x}", "position": [x, 0.26, (gz0 + gz1) / 2], "shape": {
            "mesh": "box", "size": [0.08, 0.01, gz1 - gz0], "color": "#ffffff59"}})
    for z in range(int(gz0), int(gz1) + 1, 4):
        lines.append({"name": f"Line Z {z}", "position": [(gx0 + gx1) / 2, 0.26, z], "shape": {
            "mesh": "box", "size": [gx1 - gx0, 0.01, 0.08], "color": "#ffffff59"}})
    out.append({"name": "Build Grid", "active": False, "children": lines})
    out.append({"name": "Build Grid Display",
                "components": [{"type": "BuildGridDisplay", "grid": "@/Build Grid"}]})
    return out


def wall_objects():
    """The walls: WALL_SEGMENTS segments round the plot, as many shown as the village owns
    (WallRow), starting at the gate in front of the town hall and going round both ways."""
    xa, xb, za, zb = WALL_RECT
    per = 2 * ((xb - xa) + (zb - za))
    step = per / WALL_SEGMENTS

    def at(s):
        s %= per
        if s < xb - xa:
            return (xa + s, zb, 0)
        s -= xb - xa
        if s < zb - za:
            return (xb, zb - s, 90)
        s -= zb - za
        if s < xb - xa:
            return (xb - s, za, 0)
        s -= xb - xa
        return (xa, za + s, 90)
    gate = 5 - xa  # the far side's point in line with the town hall
    segs = []
    for k in range(WALL_SEGMENTS):
        off = (k // 2 + 1) * step * (1 if k % 2 == 0 else -1)
        x, z, rot = at(gate + off)
        segs.append({"name": f"Wall {k + 1}", "active": False,
                     "position": [round(x, 2), 0, round(z, 2)], "rotation": [0, rot, 0],
                     "shape": {"mesh": "box", "size": [round(step, 2), 1.3, 0.8],
                               "offset": [0, 0.65, 0], "color": "#9e9a92"}})
    return {"name": "Walls", "components": [{"type": "WallRow"}], "children": segs}
