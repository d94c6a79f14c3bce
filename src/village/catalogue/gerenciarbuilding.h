// The village's building limits: writes how many of each kind the town hall allows, and
// shows each building slot once the kind's counter reaches it (hiding it again if it drops).
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"
#include "village/catalogue/building_limits.h"

namespace village {

class gerenciarbuilding : public engine::Component {
 public:
  // Building slots by kind, in slot order. Kinds whose first slot always stands (gold
  // mines, builder huts, army camps) list their slots from the second one.
  std::vector<engine::ObjectRef> slotsmine;       ///< gold mines 2..7
  std::vector<engine::ObjectRef> slotscollector;  ///< elixir collectors 1..7
  std::vector<engine::ObjectRef> slotshut;        ///< builder huts 2..5
  std::vector<engine::ObjectRef> buildershut;     ///< builder figures 2..5 (shown with their hut)
  std::vector<engine::ObjectRef> slotsgstorage;   ///< gold storages 1..4
  std::vector<engine::ObjectRef> slotsestorage;   ///< elixir storages 1..4
  std::vector<engine::ObjectRef> slotscamp;       ///< army camps 2..4
  std::vector<engine::ObjectRef> slotsbarrack;    ///< barracks 1..4
  std::vector<engine::ObjectRef> slotscannon;     ///< cannons 1..7
  std::vector<engine::ObjectRef> slotscannon2;    ///< super cannons 1..5
  std::vector<engine::ObjectRef> slotsdragao;     ///< dragon fires 1..2
  std::vector<engine::ObjectRef> slotsair;        ///< air defenses 1..4
  std::vector<engine::ObjectRef> slotsair2;       ///< super defenses 1..6
  std::vector<engine::ObjectRef> slotsarcher;     ///< archer towers 1..3
  std::vector<engine::ObjectRef> slotstesla;      ///< teslas 1..4
  std::vector<engine::ObjectRef> slotstower;      ///< towers 1..7
  std::vector<engine::ObjectRef> slotswizard;     ///< wizard towers 1..4
  std::vector<engine::ObjectRef> slotsbomb;       ///< bombs 1..8
  std::vector<engine::ObjectRef> slotsmultibomb;  ///< multi bombs 1..5

  // Mirrors of the store.
  int mine = 0, collector = 0, gstorage = 0, estorage = 0, hut = 0, camp = 0, barrack = 0;
  int canon = 0;  ///< "wp_cannon"
  int wp_cannon2 = 0, wp_air = 0, wp_air2 = 0;
  int wp_muro = 0;  ///< walls have no slots; never read
  int wp_bomb = 0, wp_multibomb = 0, wp_archer = 0, wp_dragao = 0, wp_wizard = 0, wp_tower = 0,
      wp_tesla = 0;
  int townhall = 0;  ///< "nivel100"

  void start() override;
  void update() override;

  /// How many building slots came into view while the village ran (after its first frame):
  /// each is a building just bought. The builder figures are not counted.
  int boughtShown() const { return boughtShown_; }
  /// The building slot shown last that way (none before the first).
  const engine::ObjectRef& lastBought() const { return lastBought_; }

  static void reflect(engine::Reflect<gerenciarbuilding>& r);

 private:
  /// A list of slots, the slot number of its first entry, the counter that shows them.
  struct SlotGroup {
    std::vector<engine::ObjectRef>* slots;
    int firstSlot;
    platform::PrefKey counter;
    int* mirror;
    bool buildings;  ///< the slots are buildings (not the builder figures)
  };
  void internKeys();
  /// Step 1: the limit keys of the town-hall level (nothing outside levels 1..10).
  void writeLimits();
  /// Steps 2 and 3: read the counters and show slot k exactly when its counter >= k.
  void showSlots(platform::PrefsStore& prefs, const std::vector<SlotGroup>& groups);

  platform::PrefKey townHallKey_;
  std::array<platform::PrefKey, kBuildingLimits.size()> limitKeys_{};
  std::vector<SlotGroup> defences_, economy_;
  bool settled_ = false;  ///< the first frame showed what the save holds
  int boughtShown_ = 0;
  engine::ObjectRef lastBought_;
};

}  // namespace village
