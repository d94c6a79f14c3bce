#!/usr/bin/env python3
"""Writes the clip sets of the primitive figures: humanoid.json and quadruped.json.

Edit the poses here, then rerun: python3 assets/anims/make_figure_clips.py
Rotations are Euler degrees [x, y, z] about each part's joint (its pivot child position).
+x bends a limb backwards / the body forwards, -x raises an arm to the front.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def FOOTSTEPS(*times):
    """Foot-down moments of a run: the figure's AudioSource (when it has one) plays a step."""
    return [(t, "playOneShot", "footstep") for t in times]


def clip(length, wrap, tracks, events=None):
    out = {"length": length, "wrap": wrap, "tracks": []}
    for (path, prop), keys in tracks.items():
        out["tracks"].append({"path": path, "property": prop,
                              "keys": [[round(t, 4), [round(v, 4) for v in val]] for t, val in keys]})
    if events:
        # An event is (time, function) or (time, function, argument).
        out["events"] = [dict({"time": e[0], "function": e[1]},
                              **({"argument": e[2]} if len(e) > 2 else {})) for e in events]
    return out


def swing(length, a, b, steps=(0.0, 0.5, 1.0)):
    """a -> b -> a over the clip, as rotation keys."""
    return [(steps[0] * length, a), (steps[1] * length, b), (steps[2] * length, a)]


# ---------------------------------------------------------------- humanoid
HEAD, ARM_L, ARM_R = [0, 1.62, 0], [-0.4, 1.55, 0], [0.4, 1.55, 0]


def up(p, dy):
    return [p[0], p[1] + dy, p[2]]


def humanoid():
    c = {}
    c["idle"] = clip(2.0, "loop", {
        ("Body/Head", "position"): [(0, HEAD), (1.0, up(HEAD, -0.04)), (2.0, HEAD)],
        ("Body/ArmL", "position"): [(0, ARM_L), (1.0, up(ARM_L, -0.035)), (2.0, ARM_L)],
        ("Body/ArmR", "position"): [(0, ARM_R), (1.0, up(ARM_R, -0.035)), (2.0, ARM_R)],
        ("Body/ArmL", "rotation"): swing(2.0, [0, 0, -6], [0, 0, -10]),
        ("Body/ArmR", "rotation"): swing(2.0, [0, 0, 6], [0, 0, 10]),
        ("Body", "scale"): swing(2.0, [1, 1, 1], [1.03, 1.0, 1.05]),
    })
    c["walk"] = clip(1.0, "loop", {
        ("Body/LegL", "rotation"): swing(1.0, [-28, 0, 0], [28, 0, 0]),
        ("Body/LegR", "rotation"): swing(1.0, [28, 0, 0], [-28, 0, 0]),
        ("Body/ArmL", "rotation"): swing(1.0, [24, 0, -4], [-24, 0, -4]),
        ("Body/ArmR", "rotation"): swing(1.0, [-24, 0, 4], [24, 0, 4]),
        ("Body", "position"): [(0, [0, 0, 0]), (0.25, [0, 0.05, 0]), (0.5, [0, 0, 0]),
                               (0.75, [0, 0.05, 0]), (1.0, [0, 0, 0])],
    })
    c["run"] = clip(0.6, "loop", {
        ("Body/LegL", "rotation"): swing(0.6, [-55, 0, 0], [45, 0, 0]),
        ("Body/LegR", "rotation"): swing(0.6, [45, 0, 0], [-55, 0, 0]),
        ("Body/ArmL", "rotation"): swing(0.6, [55, 0, -6], [-60, 0, -6]),
        ("Body/ArmR", "rotation"): swing(0.6, [-60, 0, 6], [55, 0, 6]),
        ("Body", "rotation"): [(0, [14, 0, 0]), (0.6, [14, 0, 0])],
        ("Body", "position"): [(0, [0, 0.02, 0]), (0.15, [0, 0.12, 0]), (0.3, [0, 0.02, 0]),
                               (0.45, [0, 0.12, 0]), (0.6, [0, 0.02, 0])],
    }, events=FOOTSTEPS(0.02, 0.32))
    # Swing: wind up to the right, sweep across the front.
    c["attack1"] = clip(0.8, "once", {
        ("Body/ArmR", "rotation"): [(0, [0, 0, 0]), (0.25, [-95, 0, 75]), (0.45, [-90, -70, 0]),
                                    (0.8, [0, 0, 0])],
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.25, [0, 30, 0]), (0.45, [8, -30, 0]),
                               (0.8, [0, 0, 0])],
        ("Body/ArmL", "rotation"): [(0, [0, 0, -6]), (0.25, [-30, 0, -25]), (0.8, [0, 0, -6])],
    }, [(0.45, "Hit")])
    # Thrust: pull back, lunge forward with the blade level.
    c["attack2"] = clip(0.6, "once", {
        ("Body/ArmR", "rotation"): [(0, [0, 0, 0]), (0.2, [-50, 0, 0]), (0.32, [-90, 0, 0]),
                                    (0.6, [0, 0, 0])],
        ("Body/ArmR", "position"): [(0, ARM_R), (0.2, [0.4, 1.55, -0.2]), (0.32, [0.4, 1.55, 0.35]),
                                    (0.6, ARM_R)],
        ("Body/ArmR/Weapon", "rotation"): [(0, [0, 0, 0]), (0.2, [50, 0, 0]), (0.32, [90, 0, 0]),
                                           (0.6, [0, 0, 0])],
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.2, [-6, 15, 0]), (0.32, [18, -10, 0]),
                               (0.6, [0, 0, 0])],
        ("Body/LegL", "rotation"): [(0, [0, 0, 0]), (0.32, [-35, 0, 0]), (0.6, [0, 0, 0])],
        ("Body/LegR", "rotation"): [(0, [0, 0, 0]), (0.32, [20, 0, 0]), (0.6, [0, 0, 0])],
    }, [(0.32, "Hit")])
    # Overhead: both arms high above the head, chop down.
    c["attack3"] = clip(1.0, "once", {
        ("Body/ArmR", "rotation"): [(0, [0, 0, 0]), (0.4, [-175, 0, 0]), (0.6, [-45, 0, 0]),
                                    (1.0, [0, 0, 0])],
        ("Body/ArmL", "rotation"): [(0, [0, 0, 0]), (0.4, [-170, 0, 0]), (0.6, [-45, 0, 0]),
                                    (1.0, [0, 0, 0])],
        ("Body/ArmL", "position"): [(0, ARM_L), (0.4, [-0.25, 1.55, 0]), (0.6, [-0.25, 1.55, 0.05]),
                                    (1.0, ARM_L)],
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.4, [-12, 0, 0]), (0.6, [22, 0, 0]),
                               (1.0, [0, 0, 0])],
    }, [(0.6, "Hit")])
    # Bow draw: side-on, bow arm out front, string hand pulls back to the chin, release.
    c["shoot"] = clip(1.0, "loop", {
        ("Body", "rotation"): [(0, [0, 35, 0]), (1.0, [0, 35, 0])],
        ("Body/ArmL", "rotation"): [(0, [-90, 0, 0]), (1.0, [-90, 0, 0])],
        ("Body/ArmL", "position"): [(0, [-0.3, 1.55, 0.1]), (1.0, [-0.3, 1.55, 0.1])],
        ("Body/ArmR", "rotation"): [(0, [-90, 0, 0]), (0.15, [-90, -30, 0]), (0.9, [-95, -75, 0]),
                                    (0.95, [-90, -10, 0]), (1.0, [-90, 0, 0])],
        ("Body/ArmR", "position"): [(0, [0.25, 1.55, 0.1]), (0.9, [0.3, 1.58, -0.25]),
                                    (0.95, [0.3, 1.55, 0.1]), (1.0, [0.25, 1.55, 0.1])],
        ("Body/ArmR/Weapon", "scale"): [(0, [1, 1, 0.5]), (1.0, [1, 1, 0.5])],
    }, [(0.95, "Shoot")])
    # Staff raise: both arms up, head back, a push forward at the cast.
    c["cast"] = clip(1.2, "once", {
        ("Body/ArmR", "rotation"): [(0, [0, 0, 0]), (0.5, [-160, 0, 10]), (0.75, [-160, 0, 10]),
                                    (0.85, [-100, 0, 0]), (1.2, [0, 0, 0])],
        ("Body/ArmL", "rotation"): [(0, [0, 0, 0]), (0.5, [-150, 0, -30]), (0.75, [-150, 0, -30]),
                                    (0.85, [-95, 0, -10]), (1.2, [0, 0, 0])],
        ("Body/ArmR/Weapon", "rotation"): [(0, [0, 0, 0]), (0.5, [-90, 0, 0]), (0.85, [-90, 0, 0]),
                                           (1.2, [0, 0, 0])],
        ("Body/Head", "rotation"): [(0, [0, 0, 0]), (0.5, [-20, 0, 0]), (0.85, [5, 0, 0]),
                                    (1.2, [0, 0, 0])],
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.5, [-8, 0, 0]), (0.85, [10, 0, 0]),
                               (1.2, [0, 0, 0])],
    }, [(0.8, "Cast")])
    c["hit"] = clip(0.45, "once", {
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.1, [-18, 0, 6]), (0.45, [0, 0, 0])],
        ("Body", "position"): [(0, [0, 0, 0]), (0.1, [0, 0, -0.2]), (0.45, [0, 0, 0])],
        ("Body/Head", "rotation"): [(0, [0, 0, 0]), (0.1, [-25, 0, 0]), (0.45, [0, 0, 0])],
        ("Body/ArmL", "rotation"): [(0, [0, 0, 0]), (0.1, [-30, 0, -40]), (0.45, [0, 0, 0])],
        ("Body/ArmR", "rotation"): [(0, [0, 0, 0]), (0.1, [-30, 0, 40]), (0.45, [0, 0, 0])],
    })
    c["die"] = clip(1.3, "clamp", {
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.25, [8, 0, 0]), (1.0, [-90, 0, 0]),
                               (1.12, [-82, 0, 0]), (1.3, [-90, 0, 0])],
        ("Body", "position"): [(0, [0, 0, 0]), (1.0, [0, 0.14, 0]), (1.3, [0, 0.14, 0])],
        ("Body/ArmL", "rotation"): [(0, [0, 0, 0]), (1.0, [-20, 0, -70]), (1.3, [-20, 0, -80])],
        ("Body/ArmR", "rotation"): [(0, [0, 0, 0]), (1.0, [-20, 0, 70]), (1.3, [-20, 0, 80])],
        ("Body/Head", "rotation"): [(0, [0, 0, 0]), (1.3, [-20, 30, 0])],
        ("Body/LegL", "rotation"): [(0, [0, 0, 0]), (1.3, [-15, 0, -8])],
    }, [(1.0, "Fallen")])
    c["spawn"] = clip(1.0, "once", {
        ("Body", "position"): [(0, [0, -1.9, 0]), (0.7, [0, 0.1, 0]), (0.85, [0, -0.04, 0]),
                               (1.0, [0, 0, 0])],
        ("Body", "scale"): [(0, [0.6, 0.6, 0.6]), (0.7, [1, 1, 1]), (1.0, [1, 1, 1])],
        ("Body/ArmL", "rotation"): [(0, [-170, 0, 0]), (0.7, [-120, 0, -20]), (1.0, [0, 0, 0])],
        ("Body/ArmR", "rotation"): [(0, [-170, 0, 0]), (0.7, [-120, 0, 20]), (1.0, [0, 0, 0])],
    })
    return {"clips": c}


# ---------------------------------------------------------------- quadruped
Q_HEAD = [0, 1.0, 0.62]


def quadruped():
    c = {}
    c["idle"] = clip(2.4, "loop", {
        ("Body/Head", "position"): [(0, Q_HEAD), (1.2, up(Q_HEAD, -0.05)), (2.4, Q_HEAD)],
        ("Body/Head", "rotation"): swing(2.4, [0, -8, 0], [8, 10, 0]),
        ("Body/Tail", "rotation"): [(0, [-30, -25, 0]), (0.6, [-30, 25, 0]), (1.2, [-30, -25, 0]),
                                    (1.8, [-30, 25, 0]), (2.4, [-30, -25, 0])],
        ("Body", "scale"): swing(2.4, [1, 1, 1], [1.04, 1.03, 1.0]),
    })
    walk_a, walk_b = [-25, 0, 0], [25, 0, 0]
    c["walk"] = clip(1.0, "loop", {
        ("Body/LegFL", "rotation"): swing(1.0, walk_a, walk_b),
        ("Body/LegBR", "rotation"): swing(1.0, walk_a, walk_b),
        ("Body/LegFR", "rotation"): swing(1.0, walk_b, walk_a),
        ("Body/LegBL", "rotation"): swing(1.0, walk_b, walk_a),
        ("Body/Head", "rotation"): [(0, [5, 0, 0]), (0.25, [12, 0, 0]), (0.5, [5, 0, 0]),
                                    (0.75, [12, 0, 0]), (1.0, [5, 0, 0])],
        ("Body/Tail", "rotation"): swing(1.0, [-35, -15, 0], [-35, 15, 0]),
        ("Body", "position"): [(0, [0, 0, 0]), (0.25, [0, 0.04, 0]), (0.5, [0, 0, 0]),
                               (0.75, [0, 0.04, 0]), (1.0, [0, 0, 0])],
    })
    # Gallop: front legs together, back legs together, the body rocking.
    front_a, front_b = [-55, 0, 0], [40, 0, 0]
    c["run"] = clip(0.5, "loop", {
        ("Body/LegFL", "rotation"): swing(0.5, front_a, front_b),
        ("Body/LegFR", "rotation"): swing(0.5, [-45, 0, 0], [45, 0, 0]),
        ("Body/LegBL", "rotation"): swing(0.5, front_b, front_a),
        ("Body/LegBR", "rotation"): swing(0.5, [45, 0, 0], [-45, 0, 0]),
        ("Body", "rotation"): swing(0.5, [-10, 0, 0], [10, 0, 0]),
        ("Body", "position"): swing(0.5, [0, 0.15, 0], [0, 0.0, 0]),
        ("Body/Tail", "rotation"): [(0, [-70, 0, 0]), (0.5, [-70, 0, 0])],
        ("Body/Head", "rotation"): swing(0.5, [10, 0, 0], [-10, 0, 0]),
    }, events=FOOTSTEPS(0.12, 0.37))
    # Bite: crouch back, lunge forward with the head down and the jaw open, snap shut.
    c["attack"] = clip(0.8, "once", {
        ("Body", "position"): [(0, [0, 0, 0]), (0.2, [0, -0.08, -0.2]), (0.35, [0, 0.05, 0.5]),
                               (0.8, [0, 0, 0])],
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.2, [-10, 0, 0]), (0.35, [15, 0, 0]),
                               (0.8, [0, 0, 0])],
        ("Body/Head", "rotation"): [(0, [0, 0, 0]), (0.2, [-25, 0, 0]), (0.35, [25, 0, 0]),
                                    (0.8, [0, 0, 0])],
        ("Body/Head/Jaw", "rotation"): [(0, [0, 0, 0]), (0.25, [40, 0, 0]), (0.36, [0, 0, 0]),
                                        (0.8, [0, 0, 0])],
        ("Body/LegFL", "rotation"): [(0, [0, 0, 0]), (0.35, [-45, 0, 0]), (0.8, [0, 0, 0])],
        ("Body/LegFR", "rotation"): [(0, [0, 0, 0]), (0.35, [-45, 0, 0]), (0.8, [0, 0, 0])],
        ("Body/LegBL", "rotation"): [(0, [0, 0, 0]), (0.35, [35, 0, 0]), (0.8, [0, 0, 0])],
        ("Body/LegBR", "rotation"): [(0, [0, 0, 0]), (0.35, [35, 0, 0]), (0.8, [0, 0, 0])],
    }, [(0.35, "Hit")])
    c["hit"] = clip(0.45, "once", {
        ("Body", "position"): [(0, [0, 0, 0]), (0.1, [0, 0.05, -0.25]), (0.45, [0, 0, 0])],
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.1, [-15, 0, 10]), (0.45, [0, 0, 0])],
        ("Body/Head", "rotation"): [(0, [0, 0, 0]), (0.1, [-30, 20, 0]), (0.45, [0, 0, 0])],
    })
    c["die"] = clip(1.2, "clamp", {
        ("Body", "rotation"): [(0, [0, 0, 0]), (0.2, [0, 0, -8]), (0.9, [0, 0, 90]),
                               (1.05, [0, 0, 82]), (1.2, [0, 0, 90])],
        ("Body", "position"): [(0, [0, 0, 0]), (0.9, [-0.45, -0.3, 0]), (1.2, [-0.45, -0.3, 0])],
        ("Body/Head", "rotation"): [(0, [0, 0, 0]), (1.2, [30, 0, 0])],
        ("Body/LegFL", "rotation"): [(0, [0, 0, 0]), (1.2, [-30, 0, 0])],
        ("Body/LegBL", "rotation"): [(0, [0, 0, 0]), (1.2, [30, 0, 0])],
        ("Body/Tail", "rotation"): [(0, [0, 0, 0]), (1.2, [-80, 0, 0])],
    }, [(0.9, "Fallen")])
    return {"clips": c}


def write(name, doc):
    path = os.path.join(HERE, name + ".json")
    # One line per track and event, so diffs of a pose stay readable.
    lines = ['{"clips": {']
    names = list(doc["clips"])
    for i, name in enumerate(names):
        c = doc["clips"][name]
        lines.append(f' {json.dumps(name)}: {{"length": {c["length"]}, "wrap": {json.dumps(c["wrap"])}, "tracks": [')
        lines.append(",\n".join("  " + json.dumps(t) for t in c["tracks"]))
        events = c.get("events")
        tail = "]" + (', "events": ' + json.dumps(events) if events else "") + "}"
        lines.append(" " + tail + ("," if i + 1 < len(names) else ""))
    lines.append("}}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write("humanoid", humanoid())
    write("quadruped", quadruped())
