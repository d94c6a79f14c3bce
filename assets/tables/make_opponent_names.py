#!/usr/bin/env python3
"""Writes opponent_names.json beside this file: the names the online battle draws its opponents
from. They are made up here from syllables and a fixed seed (run it again for the same list; an argument names another
output file):
a first part, sometimes a joining sound, an ending, and now and then a title or a number, as
players pick names for themselves."""
import json
import os
import random
import sys

SEED = 20261225
COUNT = 1000

STARTS = ["Ar", "Bel", "Cor", "Dra", "El", "Fen", "Gor", "Hal", "Isk", "Jor", "Kal", "Lun",
          "Mor", "Nar", "Ost", "Pel", "Quin", "Ros", "Sar", "Tor", "Ul", "Vor", "Wen", "Xan",
          "Yor", "Zan", "Bram", "Cald", "Dun", "Eld", "Fal", "Grim", "Hed", "Ith", "Kor",
          "Lor", "Mag", "Nim", "Or", "Pyr", "Rag", "Syl", "Thal", "Ves", "Wyl", "Brig", "Crag",
          "Tam", "Mil", "Sko"]
MIDDLES = ["", "", "", "a", "e", "i", "o", "u", "an", "el", "ir", "or", "ra", "ve"]
ENDS = ["dor", "wen", "ric", "mir", "gar", "lin", "thas", "bek", "nor", "vik", "dan", "ria",
        "ssa", "mund", "rik", "wyn", "grim", "hold", "fast", "mar", "ven", "dil", "tor", "ka",
        "zar", "bryn", "lek", "nis", "rath", "sil", "ton", "ly", "ix", "or", "us"]
TITLES = ["the Bold", "the Quick", "of the Marsh", "Ironhand", "Stormborn", "the Grey",
          "Oakshield", "the Lucky", "Fireheart", "of the Hills", "the Wise", "Blackmoor",
          "the Red", "Stonewall", "Swiftfoot", "the Tall"]
WORDS = ["Wolf", "Raven", "Bear", "Hawk", "Fox", "Boar", "Stag", "Viper", "Owl", "Lynx",
         "Tide", "Ember", "Frost", "Thorn", "Dusk", "Storm", "Stone", "Oak", "Ash", "Moon"]
KINDS = ["King", "Queen", "Lord", "Chief", "Knight", "Baron", "Hunter", "Smith", "Rider",
         "Keeper", "Slayer", "Warden"]


def one(rng):
    shape = rng.random()
    base = rng.choice(STARTS) + rng.choice(MIDDLES) + rng.choice(ENDS)
    if shape < 0.45:
        return base
    if shape < 0.6:
        return base + " " + rng.choice(TITLES)
    if shape < 0.75:
        return base + str(rng.randint(1, 999))
    if shape < 0.9:
        return rng.choice(WORDS) + rng.choice(KINDS) + (str(rng.randint(1, 99)) if rng.random() < 0.5 else "")
    return rng.choice(WORDS) + "_" + base


def main():
    rng = random.Random(SEED)
    names, seen = [], set()
    while len(names) < COUNT:
        n = one(rng)
        if n not in seen:
            seen.add(n)
            names.append(n)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "opponent_names.json")
    with open(out, "w") as f:
        f.write('{ "names": [\n')
        f.write(",\n".join("  " + json.dumps(n) for n in names))
        f.write("\n] }\n")


main()
