// Storing and loading a hero; the inventory's side is in player_save_items.cpp.
#include "adventure/saves/player_save.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/common/component_lookup.h"
#include "adventure/saves/save_format.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(PlayerSave);

namespace {

constexpr const char* kHeroList = "GAME_CHARACTER";

// The int fields of CharacterStatus under their save names, in the order they are written.
struct IntKey {
  const char* key;
  int CharacterStatus::*field;
};
constexpr IntKey kIntKeys[] = {
    {"STR", &CharacterStatus::STR},
    {"AGI", &CharacterStatus::AGI},
    {"INT", &CharacterStatus::INT},
    {"LEVEL", &CharacterStatus::LEVEL},
    {"EXP", &CharacterStatus::EXP},
    {"EXPmax", &CharacterStatus::EXPmax},
    {"HP", &CharacterStatus::HP},
    {"SP", &CharacterStatus::SP},
    {"POINT", &CharacterStatus::StatusPoint},
    {"MODELINDEX", &CharacterStatus::ModelIndex},
};

// The skill points live in the skills' component, reached by name and field.
engine::Component* skills(const engine::GameObject& hero) {
  return componentByName(hero, "CharacterSkillBase");
}

}  // namespace

void PlayerSave::reflect(engine::Reflect<PlayerSave>& r) {
  r.field("character", &PlayerSave::character)
      .field("Prefix", &PlayerSave::Prefix)
      .method("Save", &PlayerSave::saveNow)
      .method("Load", &PlayerSave::loadNow);
}

void PlayerSave::awake() {
  if (!character) character = gameObject().getComponent<CharacterSystem>();
}

CharacterStatus* PlayerSave::status() const {
  CharacterSystem* cs = character.get();
  if (!cs) return nullptr;
  if (CharacterStatus* s = cs->characterStatus.get()) return s;
  return cs->gameObject().getComponent<CharacterStatus>();
}

platform::PrefsStore& PlayerSave::prefs() const {
  return service<platform::PrefsStore>();
}

bool PlayerSave::Save() {
  CharacterStatus* st = status();
  if (!st) return false;
  auto& p = prefs();
  const std::string s = heroSuffix(st->Name, Prefix);
  std::string date = "";
  if (auto* clocks = engine().findService<platform::GameClocks>())
    date = clocks->device.now().toIsoString();
  // A save without a date would not count as saved: fall back to the game's frame time.
  if (date.empty()) date = fmt::format("frame {}", engine().time().frameCount);
  p.setString("SAVEDATE" + s, date);
  for (const auto& k : kIntKeys) p.setInt(k.key + s, st->*k.field);
  if (engine::Component* sk = skills(gameObject())) {
    if (const auto* f = sk->type()->field("SkillPoint")) {
      const auto v = f->write(*sk);
      if (v.is_number_integer()) p.setInt("SKILLPOINT" + s, v.get<int>());
    }
  }
  writeInventory(s);
  return true;
}

bool PlayerSave::Load() {
  CharacterStatus* st = status();
  if (!st) return false;
  auto& p = prefs();
  const std::string& temp = p.getString("PlayerTemp");
  if (!temp.empty()) st->Name = temp;
  const std::string s = heroSuffix(st->Name, Prefix);
  if (p.getString("SAVEDATE" + s).empty()) return false;
  for (const auto& k : kIntKeys) st->*k.field = p.getInt(k.key + s);
  if (engine::Component* sk = skills(gameObject())) {
    const int points = p.getInt("SKILLPOINT" + s);
    if (const auto* f = sk->type()->field("SkillPoint")) {
      const auto now = f->write(*sk);
      if (now.is_number_integer()) addToIntField(*sk, "SkillPoint", points - now.get<int>());
    }
  }
  if (const int skipped = readInventory(s); skipped > 0)
    engine::log(fmt::format("save of {}: {} damaged item entries skipped", st->Name, skipped));
  return true;
}

bool PlayerSave::NewCharacter(const std::string& Name) {
  CharacterStatus* st = status();
  auto& p = prefs();
  const std::string list = p.getString(kHeroList);
  // An empty name always matches (the split yields an empty piece); a "|" would split the
  // hero into two list entries, so it is refused too.
  if (!heroNameProblem(list, Name).empty() || !st) return false;
  st->Name = Name;
  p.setString(kHeroList, list + Name + "|");
  Save();
  return true;
}

bool PlayerSave::RemoveCharacter() {
  CharacterStatus* st = status();
  if (!st) return false;
  auto& p = prefs();
  std::string rest;
  if (!removeHeroName(p.getString(kHeroList), st->Name, rest)) return false;
  p.setString(kHeroList, rest);
  return true;
}

int PlayerSave::LoadIndexModel(const std::string& name) {
  return prefs().getInt("MODELINDEX_" + name + Prefix);
}

}  // namespace adventure
