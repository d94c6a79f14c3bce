#!/usr/bin/env python3
# Writes the adventure's character prefabs (heroes/, monsters/) and their missiles, damage text
# and dead bodies from one table, so the looks and numbers of every class sit side by side.
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.dirname(HERE)


def shape(mesh, size, offset, color):
    return {"mesh": mesh, "size": size, "offset": offset, "color": color}


def humanoid_looks(body, limbs, legs, head, weapon):
    return {
        "Body/shape": shape("box", [0.6, 0.7, 0.34], [0, 1.25, 0], body),
        "Body/ArmL/shape": shape("capsule", [0.17, 0.7, 0.17], [0, -0.32, 0], limbs),
        "Body/ArmR/shape": shape("capsule", [0.17, 0.7, 0.17], [0, -0.32, 0], limbs),
        "Body/LegL/shape": shape("capsule", [0.22, 0.92, 0.22], [0, -0.45, 0], legs),
        "Body/LegR/shape": shape("capsule", [0.22, 0.92, 0.22], [0, -0.45, 0], legs),
        "Body/Head/shape": shape("sphere", [0.4, 0.42, 0.4], [0, 0.2, 0], head),
        "Body/ArmR/Weapon/shape": weapon,
    }


def part(name, mesh, pos, size, color, rot=None):
    o = {"name": name, "position": pos, "shape": shape(mesh, size, [0, 0, 0], color)}
    if rot:
        o["rotation"] = rot
    return o


def monster_head(eyes, *extras):
    """A humanoid monster's face: two eyes on the head sphere, and its own extras (ears,
    crown, tusks), so monsters read apart from heroes at a glance."""
    return {"Body/Head/children": [part("EyeL", "sphere", [-0.08, 0.25, 0.17], [0.08] * 3, eyes),
                                   part("EyeR", "sphere", [0.08, 0.25, 0.17], [0.08] * 3, eyes)]
            + list(extras)}


GOBLIN_EARS = [part("EarL", "cone", [-0.24, 0.24, 0], [0.09, 0.26, 0.09], "#7fae3f", [0, 0, 90]),
               part("EarR", "cone", [0.24, 0.24, 0], [0.09, 0.26, 0.09], "#7fae3f", [0, 0, -90])]
OGRE_CROWN = [part("Crown", "cylinder", [0, 0.44, 0], [0.32, 0.12, 0.32], "#e5c100"),
              part("CrownTipF", "cone", [0, 0.56, 0.12], [0.08, 0.14, 0.08], "#e5c100"),
              part("CrownTipL", "cone", [-0.12, 0.56, -0.04], [0.08, 0.14, 0.08], "#e5c100"),
              part("CrownTipR", "cone", [0.12, 0.56, -0.04], [0.08, 0.14, 0.08], "#e5c100"),
              part("TuskL", "cone", [-0.07, 0.1, 0.17], [0.05, 0.12, 0.05], "#f2ecd8"),
              part("TuskR", "cone", [0.07, 0.1, 0.17], [0.05, 0.12, 0.05], "#f2ecd8")]
def figure_children(figure, path):
    """The children a figure gives one of its parts, kept when a look adds more."""
    with open(os.path.join(PREFABS, "figures", figure + ".json")) as f:
        o = json.load(f)
    for name in path.split("/"):
        o = next(c for c in o.get("children", []) if c["name"] == name)
    return o.get("children", [])


WOLF_LOOK = {
    "Body/LegFL/shape.color": "#4c4c53", "Body/LegFR/shape.color": "#4c4c53",
    "Body/LegBL/shape.color": "#4c4c53", "Body/LegBR/shape.color": "#4c4c53",
    "Body/Tail/shape.color": "#6a6a72", "Body/Head/Jaw/shape.color": "#3b3b41",
    "Body/Head/children": figure_children("quadruped", "Body/Head") + [
        part("EyeL", "sphere", [-0.1, 0.17, 0.44], [0.08] * 3, "#ffd21f"),
        part("EyeR", "sphere", [0.1, 0.17, 0.44], [0.08] * 3, "#ffd21f"),
        part("EarL", "pyramid", [-0.11, 0.3, 0.12], [0.1, 0.18, 0.08], "#4f4f56"),
        part("EarR", "pyramid", [0.11, 0.3, 0.12], [0.1, 0.18, 0.08], "#4f4f56")],
}


SWORD = shape("box", [0.07, 0.07, 0.95], [0, 0, 0.42], "#d8dce4")
BOW = shape("torus", [0.9, 0.06, 0.9], [0, 0, 0.1], "#8b5a2b")
STAFF = shape("cylinder", [0.07, 1.4, 0.07], [0, 0.2, 0.1], "#6a3fa0")
CLUB = shape("cylinder", [0.2, 1.0, 0.2], [0, -0.1, 0.35], "#5b4630")
AXE = shape("box", [0.12, 0.5, 1.1], [0, 0, 0.45], "#9a9aa4")


def moves(*spec):
    return [{"AttackName": n, "AttackTime": t} for n, t in spec]


def sound(name, clip, volume=1.0):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "volume": volume,
                                          "spatial": True, "minDistance": 4, "maxDistance": 40}]}


def sounds(launch, strike):
    """The character's sound sources: its attack launch, its weapon striking a target, and its
    own cry when hit. CharacterStatus and CharacterAttack name them by path."""
    return {"name": "Sounds", "children": [sound("Launch", launch, 0.7), sound("Strike", strike),
                                           sound("Hurt", "hit", 0.8)]}


# Monsters hunt what they see, walk back and patrol; the village builders share the controller.
AI = {"type": "AICharacterController"}


# Heroes wear their items at four attachment points: right hand, left hand, head and chest
# (items/make_items.py gives each wearable one of these indices).
WEAR_POINTS = ["@./Figure/Body/ArmR/Weapon", "@./Figure/Body/ArmL/Offhand",
               "@./Figure/Body/Head/Helm", "@./Armour"]


def wear_point(name, position):
    return {"name": name, "position": position, "components": [{"type": "ItemEmbedSlot"}]}


def wearer(looks, kit):
    """A hero's look with empty attachment points (its weapon is the worn item), and the
    inventory and starter kit components."""
    looks = {k: v for k, v in looks.items() if k != "Body/ArmR/Weapon/shape"}
    looks["Body/ArmR/children"] = [wear_point("Weapon", [0, -0.62, 0.02])]
    looks["Body/ArmL/children"] = [wear_point("Offhand", [0, -0.62, 0.02])]
    looks["Body/Head/children"] = [wear_point("Helm", [0, 0, 0])]
    comps = [{"type": "CharacterInventory", "ItemEmbedSlot": WEAR_POINTS},
             {"type": "CharacterStarterItem", "StarterItem": kit}]
    return looks, comps


def character(name, tag, figure, looks, status, system, attack, die, mover, scale=1.0, kit=None,
              launch="swing", strike="hit", ai=None):
    inventory = []
    if kit is not None:
        looks, inventory = wearer(looks, kit)
    # The footstep source sits on the figure, whose run clips play it at each foot-down.
    fig = {"prefab": "figures/" + figure, "name": "Figure", "overrides": looks,
           "components": [{"type": "AudioSource", "clip": "footstep", "volume": 0.35,
                           "spatial": True, "minDistance": 3, "maxDistance": 25}]}
    if scale != 1.0:
        fig["scale"] = [scale, scale, scale]
    s = {"type": "CharacterStatus", "ParticleObject": "fx/hit_sparks", "LevelUpFx": "fx/level_up",
         "FloatingText": "heroes/damage_text",
         "DeadbodyModel": "heroes/deadbody_" + ("quadruped" if figure == "quadruped" else "humanoid"),
         "SoundHit": ["@./Sounds/Hurt"], "SoundLaunch": ["@./Sounds/Launch"]}
    s.update(status)
    sysc = {"type": "CharacterSystem", "PoseIdle": "idle", "PoseRun": "run", "PoseHit": "hit"}
    sysc.update(system)
    comps = [
        dict({"type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
              "stepOffset": 0.4}, **mover),
        sysc,
        dict({"type": "CharacterAttack", "Offset": [0, 1, 0], "SoundHit": ["@./Sounds/Strike"]},
             **attack),
        {"type": "CharacterMotor"},
    ] + inventory + [  # before the numbers: they add up the worn bonuses in the same frame
        s,
        die,
    ]
    comps.append({"type": "CharacterHUD"})  # its bars while hurt
    if ai is not None:
        comps += [dict(AI, **ai), {"type": "AIInstance"}]
    children = [fig, sounds(launch, strike)] + (
        [wear_point("Armour", [0, 0, 0])] if kit is not None else [])
    return {"name": name, "tag": tag, "components": comps, "children": children}


HEROES = {
    "swordsman": character(
        "Swordsman", "Player", "humanoid",
        humanoid_looks("#3f6fb5", "#345d99", "#4a3b2a", "#f0c8a0", SWORD),
        {"Name": "Swordsman", "ModelIndex": 0, "FloatingText": "heroes/hero_damage_text", "STR": 4, "AGI": 2, "INT": 1, "BaseDamage": 2,
         "PrimaryWeaponDistance": 2.2, "HP": 40, "SP": 10},
        {"IsHero": True, "Speed": 0.6, "TargetTag": ["Enemy"], "ComboAttackLists": ["0,1,2"],
         "AttackAnimations": moves(("attack1", 0.35), ("attack2", 0.25), ("attack3", 0.5))},
        {"Force": 300}, {"type": "HeroDie"}, {}, kit=[1, 2], strike="sword"),
    "archer": character(
        "Archer", "Player", "humanoid",
        humanoid_looks("#3f8f4a", "#2f6f3a", "#5a4630", "#e8c098", BOW),
        {"Name": "Archer", "ModelIndex": 1, "FloatingText": "heroes/hero_damage_text", "STR": 2, "AGI": 5, "INT": 2,
         "PrimaryWeaponType": "Ranged", "PrimaryWeaponDistance": 9, "Projectile": "heroes/arrow",
         "HP": 30},
        {"IsHero": True, "Speed": 0.6, "TargetTag": ["Enemy"], "ComboAttackLists": ["0,0"],
         "AttackAnimations": moves(("shoot", 0.55))},
        {"Offset": [0, 1.4, 0.6]}, {"type": "HeroDie"}, {}, kit=[0, 6], launch="arrow"),
    "mage": character(
        "Mage", "Player", "humanoid",
        humanoid_looks("#6a3fa0", "#553288", "#3a2f4a", "#f0d0b0", STAFF),
        {"Name": "Mage", "ModelIndex": 2, "FloatingText": "heroes/hero_damage_text", "STR": 1, "AGI": 2, "INT": 6,
         "PrimaryWeaponType": "Ranged", "PrimaryWeaponDistance": 8,
         "Projectile": "heroes/magic_bolt", "HP": 25, "SP": 28},
        {"IsHero": True, "Mecanim": True, "Speed": 0.55, "TargetTag": ["Enemy"],
         "ComboAttackLists": ["0,1,2"],
         "AttackAnimations": moves(("attack1", 0.45), ("attack2", 0.4), ("attack3", 0.5))},
        {"Offset": [0, 1.4, 0.6]}, {"type": "HeroDie"}, {}, kit=[5, -1], launch="spell"),
}

# Every hero class keeps its save: the character screen creates, lists and loads heroes by it.
# Heroes take on the town's quests and say so with a floating text over their heads.
for hero in HEROES.values():
    hero["components"].append({"type": "PlayerSave"})
    hero["components"].append({"type": "PlayerQuestManager", "TextFloating": "heroes/damage_text",
                               "skin": "hero"})

# The main bar of the hero's screen shows the class's portrait (textures/make_icons.py).
for key, hero in HEROES.items():
    status = next(c for c in hero["components"] if c["type"] == "CharacterStatus")
    status["ThumbnailImage"] = "portrait_" + key
# Every hero carries its screen, off until the local player marker switches it on.
for hero in HEROES.values():
    hero["components"].append({"type": "PlayerCharacterUI", "Active": False})

# What monsters may drop (items/make_items.py): one entry at random, "" for nothing.
LOOT = {
    "skeleton": ["items/pickup_gold", "items/pickup_healing_potion", ""],
    "goblin": ["items/pickup_gold", "items/pickup_key", ""],
    "wolf": ["items/pickup_wolf_pelt", ""],
    "boss": ["items/pickup_battle_axe"],
}

MONSTERS = {
    "skeleton": character(
        "Skeleton", "Enemy", "humanoid",
        dict(humanoid_looks("#d9d6c8", "#c9c6b8", "#bcb8a8", "#ecead8", CLUB),
             **monster_head("#1a1414")),
        {"Name": "Skeleton", "HP": 20, "STR": 2, "BaseDamage": 1, "DamageInventory": 0,
         "DefendInventory": 0, "EXPgive": 20, "HPregen": 0},
        {"Speed": 0.4, "TargetTag": ["Player"], "ComboAttackLists": ["0,1"],
         "AttackAnimations": moves(("attack1", 0.35), ("attack2", 0.25))},
        {}, {"type": "EnemyDie", "ItemDropAfterDead": LOOT["skeleton"]}, {}, strike="sword",
        ai={}),
    "goblin_archer": character(
        "Goblin Archer", "Enemy", "humanoid",
        dict(humanoid_looks("#5a7a2a", "#6f9a35", "#4a3a22", "#8fbf4a", BOW),
             **monster_head("#ff3b1f", *GOBLIN_EARS)),
        {"Name": "Goblin Archer", "HP": 15, "STR": 1, "AGI": 3, "DamageInventory": 0,
         "DefendInventory": 0, "EXPgive": 15, "HPregen": 0, "PrimaryWeaponType": "Ranged",
         "PrimaryWeaponDistance": 8, "Projectile": "monsters/goblin_arrow"},
        {"Speed": 0.45, "TargetTag": ["Player"], "ComboAttackLists": ["0"],
         "AttackAnimations": moves(("shoot", 0.55))},
        {"Offset": [0, 1.2, 0.6]}, {"type": "EnemyDie", "ItemDropAfterDead": LOOT["goblin"]},
        {"radius": 0.32, "height": 1.4, "center": [0, 0.7, 0]}, scale=0.8, launch="arrow", ai={}),
    "wolf": character(
        "Wolf", "Enemy", "quadruped",
        dict({"Body/shape": shape("box", [0.55, 0.45, 1.3], [0, 0.85, 0], "#5f5f66"),
              "Body/Head/shape": shape("box", [0.36, 0.34, 0.5], [0, 0.08, 0.22], "#4f4f56")},
             **WOLF_LOOK),
        {"Name": "Wolf", "HP": 18, "BaseHPmax": 8, "STR": 2, "AGI": 4, "DamageInventory": 0,
         "DefendInventory": 0, "EXPgive": 18, "HPregen": 0, "PrimaryWeaponDistance": 1.8},
        {"Speed": 0.7, "TargetTag": ["Player"], "ComboAttackLists": ["0"], "PoseIdle": "idle",
         "AttackAnimations": moves(("attack", 0.4))},
        {"Offset": [0, 0.8, 0.5]}, {"type": "EnemyDie", "ItemDropAfterDead": LOOT["wolf"]},
        {"radius": 0.5, "height": 1.2, "center": [0, 0.6, 0]}, ai={"DistanceMoveTo": 7}),
    "ogre_boss": character(
        "Ogre King", "Enemy", "humanoid",
        dict(humanoid_looks("#8a2f2f", "#9a6a4a", "#3a2a20", "#b08060", AXE),
             **monster_head("#ffe14a", *OGRE_CROWN)),
        {"Name": "Ogre King", "HP": 120, "BaseHPmax": 80, "STR": 8, "BaseDamage": 4, "DefendInventory": 3,
         "EXPgive": 150, "HPregen": 1, "PrimaryWeaponDistance": 3.2},
        {"Speed": 0.35, "TargetTag": ["Player"], "ComboAttackLists": ["0,2,1"],
         "AttackAnimations": moves(("attack1", 0.4), ("attack2", 0.3), ("attack3", 0.55))},
        {"Force": 900, "Offset": [0, 1.5, 0]},
        {"type": "EnemyBossDie", "ItemDropAfterDead": LOOT["boss"]},
        {"radius": 0.8, "height": 3.2, "center": [0, 1.6, 0]}, scale=1.8, launch="roar",
        strike="sword", ai={"DistanceMoveTo": 8, "PatrolRange": 4}),
}


def missile(name, size, color, speed, mesh="capsule"):
    return {"name": name, "shape": shape(mesh, size, [0, 0, 0], color),
            "collider": {"type": "sphere", "radius": 0.25, "isTrigger": True},
            "rigidbody": {"mass": 0.1, "useGravity": False},
            "components": [{"type": "MissileBase", "Speed": speed, "LifeTime": 3,
                            "ExplosiveObject": "fx/hit_sparks"}]}


def damage_text(color):
    return {"name": "Damage Text", "components": [{"type": "FloatingText", "LifeTime": 1}],
            "children": [{"name": "Label", "position": [0, 2.2, 0], "components": [
                {"type": "TextMesh", "text": "", "color": color, "characterSize": 0.7}]}]}


DEATH_CRY = {"type": "AudioSource", "clip": "death", "playOnAwake": True, "spatial": True,
             "minDistance": 4, "maxDistance": 40}

EXTRAS = {
    "heroes/arrow": missile("Arrow", [0.06, 0.06, 0.8], "#e0c080", 16),
    "heroes/magic_bolt": dict(missile("Magic Bolt", [0.35, 0.35, 0.35], "#b070ff", 11, "sphere"),
                              children=[{"prefab": "fx/magic", "name": "Glow"}]),
    "monsters/goblin_arrow": missile("Goblin Arrow", [0.05, 0.05, 0.6], "#9acd32", 12),
    # Damage numbers rise from above the head: gold on monsters, red on heroes.
    "heroes/damage_text": damage_text("#ffe14a"),
    "heroes/hero_damage_text": damage_text("#ff5a4a"),
    # A dead body cries out as it falls.
    "heroes/deadbody_humanoid": {"name": "Dead Body", "components": [DEATH_CRY], "children": [
        {"prefab": "figures/humanoid", "name": "Figure", "overrides": {"Animation.play": "die"}}]},
    "heroes/deadbody_quadruped": {"name": "Dead Body", "components": [DEATH_CRY], "children": [
        {"prefab": "figures/quadruped", "name": "Figure", "overrides": {"Animation.play": "die"}}]},
}


# Skills: heroes cast the skills of the level's skill table by number (see
# assets/prefabs/skills/make_skills.py), one slot each at level 1; the Ogre King quakes.
HERO_SKILLS = {"swordsman": [0, 1, 2], "archer": [3, 4, 5], "mage": [6, 7, 8]}
for hero, numbers in HERO_SKILLS.items():
    HEROES[hero]["components"].append({"type": "CharacterSkillManager", "SkillIndex": numbers,
                                       "SkillLevel": [1] * len(numbers)})
MONSTERS["ogre_boss"]["components"].append(
    {"type": "CharacterSkillDeployer", "Skill": ["skills/ogre_quake"], "ManaCost": [5]})


def write(rel, obj):
    with open(os.path.join(PREFABS, rel + ".json"), "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


for k, v in HEROES.items():
    write("heroes/" + k, v)
for k, v in MONSTERS.items():
    write("monsters/" + k, v)
for k, v in EXTRAS.items():
    write(k, v)
