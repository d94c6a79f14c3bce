#!/usr/bin/env python3
# Writes the adventure's skills: the skill table every level carries (skills/skill_table) and
# the skill objects a cast spawns. Three skills per hero class, numbered in table order:
# 0-2 the swordsman's, 3-5 the archer's, 6-8 the mage's (the hero templates name their slots
# by these numbers), plus the Ogre King's quake.
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def shape(mesh, size, color, offset=(0, 0, 0)):
    return {"mesh": mesh, "size": list(size), "offset": list(offset), "color": color}


def sound(clip):
    return {"name": "Sound", "components": [{"type": "AudioSource", "clip": clip,
                                             "playOnAwake": True}]}


def burst(name, radius, force, fx, clip, tags=("Enemy",), damage=0):
    """One blast at start; lives on only for its effect and sound."""
    return {"name": name,
            "components": [{"type": "DamageSkill", "Radius": radius, "Force": force,
                            "Damage": damage, "TagDamage": list(tags)},
                           {"type": "SkillLifetime", "LifeTime": 1.5}],
            "children": [{"prefab": fx, "name": "Effect"}, sound(clip)]}


def flying(name, look, components, fx=None, clip="spell"):
    o = {"name": name, "shape": look,
         "collider": {"type": "sphere", "radius": 0.35, "isTrigger": True},
         "rigidbody": {"mass": 0.1, "useGravity": False},
         "components": components, "children": [sound(clip)]}
    if fx:
        o["children"].append({"prefab": fx, "name": "Glow"})
    return o


OBJECTS = {
    # Swordsman
    "skills/whirlwind": burst("Whirlwind", 2.8, 250, "fx/dust", "sword"),
    "skills/ground_split": {
        "name": "Ground Split",
        "components": [{"type": "ShockWaveSkill", "Skill": "skills/split_burst", "Speed": 9,
                        "Spawnrate": 0.12, "LifeTime": 0.9}]},
    "skills/split_burst": burst("Split Burst", 1.4, 120, "fx/dust", "drop"),
    "skills/leap_slam": burst("Leap Slam", 3.6, 500, "fx/explosion", "explosion"),
    # Archer
    "skills/volley_arrow": flying(
        "Volley Arrow", shape("capsule", (0.07, 0.07, 0.9), "#ffe08a"),
        [{"type": "MissileBase", "Speed": 18, "LifeTime": 2, "ExplosiveObject": "fx/hit_sparks"}],
        clip="arrow"),
    "skills/seeker_arrow": flying(
        "Seeker Arrow", shape("capsule", (0.08, 0.08, 0.8), "#9fe8ff"),
        [{"type": "MoverMissile", "Seeker": True, "TargetTag": "Enemy", "Speed": 420,
          "SpeedMax": 900, "SpeedMult": 8, "Noise": [0.4, 0.2, 0.4], "distanceLock": 14,
          "DurationLock": 8, "LifeTime": 3, "damping": 3},
         {"type": "DamageHitActive", "explosiveObject": "skills/seeker_pop"}],
        fx="fx/magic", clip="arrow"),
    "skills/seeker_pop": burst("Seeker Pop", 1.0, 60, "fx/hit_sparks", "sword", damage=8),
    "skills/fire_trap": {
        "name": "Fire Trap", "shape": shape("sphere", (0.45, 0.45, 0.45), "#3a3a3a"),
        "collider": {"type": "sphere", "radius": 0.22},
        "rigidbody": {"mass": 1.0},
        "components": [{"type": "ThrowBombSkill", "Dulation": 1.6, "Force": 260,
                        "DamageSkill": "skills/fire_burst"}],
        "children": [{"prefab": "fx/magic", "name": "Fuse"}]},
    "skills/fire_burst": burst("Fire Burst", 3.0, 400, "fx/explosion", "explosion", damage=30),
    # Mage
    "skills/fireball": flying(
        "Fireball", shape("sphere", (0.6, 0.6, 0.6), "#ff7a2a"),
        [{"type": "MissileBase", "Speed": 12, "LifeTime": 3,
          "ExplosiveObject": "skills/fireball_blast"}], fx="fx/magic"),
    "skills/fireball_blast": {"name": "Fireball Blast",
                              "components": [{"type": "SkillLifetime", "LifeTime": 1.5}],
                              "children": [{"prefab": "fx/explosion", "name": "Effect"},
                                           sound("explosion")]},
    "skills/frost_nova": burst("Frost Nova", 4.2, 150, "fx/magic", "spell"),
    "skills/arcane_seeker": flying(
        "Arcane Seeker", shape("sphere", (0.3, 0.3, 0.3), "#c080ff"),
        [{"type": "MoverMissile", "Seeker": True, "TargetTag": "Enemy", "Speed": 300,
          "SpeedMax": 700, "SpeedMult": 6, "Noise": [0.6, 0.3, 0.6], "distanceLock": 16,
          "DurationLock": 12, "LifeTime": 4, "damping": 2},
         {"type": "DamageHitActive", "explosiveObject": "skills/arcane_pop"}], fx="fx/magic"),
    "skills/arcane_pop": burst("Arcane Pop", 1.2, 80, "fx/magic", "spell", damage=10),
    # The Ogre King's quake: a wave towards the heroes.
    "skills/ogre_quake": {
        "name": "Ogre Quake",
        "components": [{"type": "ShockWaveSkill", "Skill": "skills/quake_burst", "Speed": 7,
                        "Spawnrate": 0.15, "LifeTime": 1.2, "Damage": 12,
                        "TagDamage": ["Player"]}]},
    "skills/quake_burst": burst("Quake Burst", 1.6, 300, "fx/dust", "drop", tags=("Player",),
                                damage=12),
}


def level(cost, cooldown, damage, obj, num=1):
    return {"ManaCost": cost, "CoolDown": cooldown, "Damage": damage, "Num": num,
            "SkillObject": obj}


def skill(name, icon, text, levels):
    return {"SkillIcon": icon, "SkillName": name, "Descrtiption": text, "Level": 1,
            "LevelMax": len(levels), "SkillLevel": levels}


SKILLS = [
    skill("Whirlwind", "skill_whirlwind", "Spin with the blade, hitting every foe around you.",
          [level(4, 4, 14, "skills/whirlwind"), level(5, 3.5, 20, "skills/whirlwind"),
           level(6, 3, 28, "skills/whirlwind")]),
    skill("Ground Split", "skill_ground_split", "Split the ground in a line ahead of you.",
          [level(6, 6, 10, "skills/ground_split"), level(7, 5.5, 14, "skills/ground_split"),
           level(8, 5, 18, "skills/ground_split", 2)]),
    skill("Leap Slam", "skill_leap_slam", "Slam the ground and throw foes back.",
          [level(8, 9, 30, "skills/leap_slam"), level(10, 8, 42, "skills/leap_slam")]),
    skill("Volley", "skill_volley", "Loose a fan of arrows.",
          [level(4, 3, 9, "skills/volley_arrow", 3), level(5, 3, 11, "skills/volley_arrow", 4),
           level(6, 2.5, 13, "skills/volley_arrow", 5)]),
    skill("Seeker Arrows", "skill_seeker", "Arrows that find the nearest foe.",
          [level(6, 5, 8, "skills/seeker_arrow", 2), level(7, 4.5, 10, "skills/seeker_arrow", 3)]),
    skill("Fire Trap", "skill_fire_trap", "Throw a bomb that bursts after a moment.",
          [level(7, 7, 30, "skills/fire_trap"), level(8, 6, 30, "skills/fire_trap")]),
    skill("Fireball", "skill_fireball", "Hurl a ball of fire.",
          [level(5, 2.5, 22, "skills/fireball"), level(6, 2.5, 30, "skills/fireball"),
           level(7, 2, 40, "skills/fireball")]),
    skill("Frost Nova", "skill_frost_nova", "A ring of frost around you.",
          [level(8, 8, 18, "skills/frost_nova"), level(10, 7, 26, "skills/frost_nova")]),
    skill("Arcane Seekers", "skill_arcane", "Bolts that home in on foes.",
          [level(9, 6, 10, "skills/arcane_seeker", 3), level(11, 5, 12, "skills/arcane_seeker", 4),
           level(13, 4, 14, "skills/arcane_seeker", 5)]),
]

OBJECTS["skills/skill_table"] = {"name": "Skill Table",
                                 "components": [{"type": "SkillManager", "Skills": SKILLS}]}


def main():
    # --out DIR writes DIR/prefabs/... instead (the asset check compares the two).
    out = os.path.dirname(HERE)
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        out = os.path.join(sys.argv[2], "prefabs")
    os.makedirs(os.path.join(out, "skills"), exist_ok=True)
    for rel, obj in OBJECTS.items():
        with open(os.path.join(out, rel + ".json"), "w") as f:
            json.dump(obj, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
