// The building limits and slot visibility of the village.
#include "village/catalogue/gerenciarbuilding.h"

#include "engine/engine.h"
#include "state/building_ids.h"
#include "state/save_keys.h"

namespace village {

// Turns the saved town-hall level into the limits the shop cards read, and the saved building
// counters into visible slots. start() interns the keys and shows the economy slots; each update()
// writes the limits and then reads the counters again, so a purchase that only raises a counter
// gets its building shown here. internKeys() has to come first, because it fills the keys and
// group tables the other methods walk.
QUILL_COMPONENT(gerenciarbuilding);

using state::SaveKeys;

void gerenciarbuilding::reflect(engine::Reflect<gerenciarbuilding>& r) {
  using G = gerenciarbuilding;
  r.field("slotsmine", &G::slotsmine)
      .field("slotscollector", &G::slotscollector)
      .field("slotshut", &G::slotshut)
      .field("buildershut", &G::buildershut)
      .field("slotsgstorage", &G::slotsgstorage)
      .field("slotsestorage", &G::slotsestorage)
      .field("slotscamp", &G::slotscamp)
      .field("slotsbarrack", &G::slotsbarrack)
      .field("slotscannon", &G::slotscannon)
      .field("slotscannon2", &G::slotscannon2)
      .field("slotsdragao", &G::slotsdragao)
      .field("slotsair", &G::slotsair)
      .field("slotsair2", &G::slotsair2)
      .field("slotsarcher", &G::slotsarcher)
      .field("slotstesla", &G::slotstesla)
      .field("slotstower", &G::slotstower)
      .field("slotswizard", &G::slotswizard)
      .field("slotsbomb", &G::slotsbomb)
      .field("slotsmultibomb", &G::slotsmultibomb)
      .field("mine", &G::mine)
      .field("collector", &G::collector)
      .field("gstorage", &G::gstorage)
      .field("estorage", &G::estorage)
      .field("hut", &G::hut)
      .field("camp", &G::camp)
      .field("barrack", &G::barrack)
      .field("canon", &G::canon)
      .field("wp_cannon2", &G::wp_cannon2)
      .field("wp_air", &G::wp_air)
      .field("wp_air2", &G::wp_air2)
      .field("wp_muro", &G::wp_muro)
      .field("wp_bomb", &G::wp_bomb)
      .field("wp_multibomb", &G::wp_multibomb)
      .field("wp_archer", &G::wp_archer)
      .field("wp_dragao", &G::wp_dragao)
      .field("wp_wizard", &G::wp_wizard)
      .field("wp_tower", &G::wp_tower)
      .field("wp_tesla", &G::wp_tesla)
      .field("townhall", &G::townhall);
}

void gerenciarbuilding::internKeys() {
  auto& prefs = service<platform::PrefsStore>();
  townHallKey_ = SaveKeys::nivel.intern(prefs, state::kTownHallId);
  for (std::size_t i = 0; i < kBuildingLimits.size(); ++i) {
    // Key i belongs to row i of kBuildingLimits; writeLimits() pairs them by index alone.
    limitKeys_[i] = prefs.key(kBuildingLimits[i].key);
  }
  auto k = [&](std::string_view name) { return prefs.key(name); };
  // The groups point at this component's own slot lists and count fields, so they hold only while
  // it stays at the same address.
  defences_ = {
      {&slotscannon, 1, k(SaveKeys::wp_cannon), &canon, true},
      {&slotscannon2, 1, k(SaveKeys::wp_cannon2), &wp_cannon2, true},
      {&slotsair, 1, k(SaveKeys::wp_air), &wp_air, true},
      {&slotsair2, 1, k(SaveKeys::wp_air2), &wp_air2, true},
      {&slotsbomb, 1, k(SaveKeys::wp_bomb), &wp_bomb, true},
      {&slotsmultibomb, 1, k(SaveKeys::wp_multibomb), &wp_multibomb, true},
      {&slotsarcher, 1, k(SaveKeys::wp_archer), &wp_archer, true},
      {&slotsdragao, 1, k(SaveKeys::wp_dragao), &wp_dragao, true},
      {&slotswizard, 1, k(SaveKeys::wp_wizard), &wp_wizard, true},
      {&slotstower, 1, k(SaveKeys::wp_tower), &wp_tower, true},
      {&slotstesla, 1, k(SaveKeys::wp_tesla), &wp_tesla, true},
  };
  // Both hut groups read one counter; false on the second keeps a new hut from counting as two
  // purchases.
  economy_ = {
      {&slotsbarrack, 1, k(SaveKeys::barrack), &barrack, true},
      {&slotscamp, 2, k(SaveKeys::camp), &camp, true},
      {&slotshut, 2, k(SaveKeys::hut), &hut, true},
      {&buildershut, 2, k(SaveKeys::hut), &hut, false},
      {&slotsestorage, 1, k(SaveKeys::estorage), &estorage, true},
      {&slotsgstorage, 1, k(SaveKeys::gstorage), &gstorage, true},
      {&slotsmine, 2, k(SaveKeys::mine), &mine, true},
      {&slotscollector, 1, k(SaveKeys::collector), &collector, true},
  };
}

void gerenciarbuilding::showSlots(platform::PrefsStore& prefs,
                                  const std::vector<SlotGroup>& groups) {
  for (const SlotGroup& g : groups) {
    *g.mirror = prefs.getInt(g.counter);
    // The count that reveals the first listed slot: with firstSlot 2, a counter of 1 shows none
    // and 3 shows two.
    int slot = g.firstSlot;
    for (const engine::ObjectRef& o : *g.slots) {
      const bool show = *g.mirror >= slot;
      // Must run before setActive(), while activeSelf() still tells the old state. Only a hidden
      // slot turning visible after the first update counts as bought.
      if (o && show && !o->activeSelf() && settled_ && g.buildings) {
        ++boughtShown_;
        lastBought_ = o;
      }
      if (o) o->setActive(show);  // no-op when unchanged
      // An empty reference still uses up its number, so later slots keep theirs.
      ++slot;
    }
  }
}

void gerenciarbuilding::start() {
  internKeys();
  // The economy buildings are right from the first frame.
  showSlots(service<platform::PrefsStore>(), economy_);
}

void gerenciarbuilding::writeLimits() {
  auto& prefs = service<platform::PrefsStore>();
  townhall = prefs.getInt(townHallKey_);
  // Outside 1..10 the table has no column, so the stored limits stay as they were.
  if (townhall < kMinTownHallLevel || townhall > kMaxTownHallLevel) return;
  for (std::size_t i = 0; i < kBuildingLimits.size(); ++i) {
    // Level 3 reads index 2, which gives 50 walls.
    prefs.setInt(limitKeys_[i], kBuildingLimits[i].byLevel[townhall - kMinTownHallLevel]);
  }
}

void gerenciarbuilding::update() {
  auto& prefs = service<platform::PrefsStore>();
  writeLimits();
  showSlots(prefs, defences_);
  showSlots(prefs, economy_);
  // Set after both groups, so buildings already owned at load, defences included, are not taken
  // for purchases.
  settled_ = true;
}

}  // namespace village
