// A hero's save in the preferences store: its numbers, class, money, bag and worn items under
// keys that end in "_" + name + Prefix, and the hero list "GAME_CHARACTER".
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace platform {
class PrefsStore;
}

namespace adventure {

class CharacterSystem;
class CharacterStatus;

/// Loads and stores the hero it sits on.
class PlayerSave : public engine::Component {
 public:
  engine::ComponentRef<CharacterSystem> character;  ///< found at creation
  std::string Prefix;                               ///< appended to every per-hero key

  void awake() override;

  /// Writes the hero under its current Name; false without a character.
  bool Save();
  /// Reads the hero named by "PlayerTemp" (or its own Name); false without a save.
  bool Load();
  /// Lists a new hero and saves it; false for an empty, listed or "|"-holding name.
  bool NewCharacter(const std::string& Name);
  /// Unlists the hero (its keys stay); false when it is not listed.
  bool RemoveCharacter();
  /// The class index saved for `name` ("MODELINDEX_" + name + Prefix).
  int LoadIndexModel(const std::string& name);

  static void reflect(engine::Reflect<PlayerSave>& r);

 private:
  void saveNow() { Save(); }
  void loadNow() { Load(); }
  CharacterStatus* status() const;
  platform::PrefsStore& prefs() const;
  /// The bag, money and worn items (the inventory's side of the save).
  void writeInventory(const std::string& suffix);
  /// Restores them; returns how many damaged pieces were skipped.
  int readInventory(const std::string& suffix);
};

}  // namespace adventure
