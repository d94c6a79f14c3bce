// The builder-slot walk and the start of an upgrade, shared by every upgradable building.
#include "village/producers/builder_slots.h"

#include "state/building_ids.h"
#include "state/save_keys.h"
#include "village/common/labels.h"

namespace village {

void BuilderSlotKeys::intern(platform::PrefsStore& prefs) {
  for (int n : state::kBuilderSlots.numbers()) {
    construtor[n - 1] = state::SaveKeys::construtor.intern(prefs, n);
    builder[n - 1] = state::SaveKeys::builder.intern(prefs, n);
  }
  nobuilder = prefs.key(state::SaveKeys::nobuilder);
}

void BuilderSlotFields::copySlots(const platform::PrefsStore& prefs, const BuilderSlotKeys& keys) {
  int* exists[] = {&construtor1, &construtor2, &construtor3, &construtor4, &construtor5};
  int* busy[] = {&builder1, &builder2, &builder3, &builder4, &builder5};
  for (std::size_t i = 0; i < keys.construtor.size(); ++i) {
    *exists[i] = prefs.getInt(keys.construtor[i]);
    *busy[i] = prefs.getInt(keys.builder[i]);
  }
}

int chooseBuilderSlot(platform::PrefsStore& prefs, const BuilderSlotKeys& keys) {
  // The save is read here rather than the per-frame copies: two upgrades started in the
  // same frame must not take the same slot.
  for (int n : state::kBuilderSlots.numbers()) {
    if (prefs.getInt(keys.construtor[n - 1]) != 1) break;
    if (prefs.getInt(keys.builder[n - 1]) == 0) return n;
  }
  prefs.setInt(keys.nobuilder, 2);
  return 0;
}

UpgradeResult startUpgrade(platform::PrefsStore& prefs, const BuilderSlotKeys& slots,
                           const UpgradeOrder& order, int& slotTaken) {
  if (prefs.getInt(order.build) == 1) return UpgradeResult::AlreadyRunning;
  const int slot = chooseBuilderSlot(prefs, slots);
  if (slot == 0) return UpgradeResult::NoBuilder;
  const int owned = prefs.getInt(order.currency);
  if (owned < order.price) return UpgradeResult::ShortOfCurrency;
  slotTaken = slot;
  prefs.setInt(order.construindo, slot);
  prefs.setInt(slots.builder[slot - 1], 1);
  prefs.setInt(order.currency, owned - order.price);
  prefs.setInt(order.build, 1);
  return UpgradeResult::Started;
}

UpgradeResult upgradeWithLooks(engine::Component& building, platform::PrefsStore& prefs,
                               const BuilderSlotKeys& slots, const UpgradeOrder& order,
                               int& slotTaken, const UpgradeLooks& looks) {
  const UpgradeResult result = startUpgrade(prefs, slots, order, slotTaken);
  switch (result) {
    case UpgradeResult::Started:
      // The effect is a field of the building: the routine ends with the building's object.
      building.startRoutine(looks.effectSeconds,
                            [effect = &looks.effect] { setShown(*effect, false); });
      break;
    case UpgradeResult::ShortOfCurrency:
      setShown(looks.notice, true);
      break;
    case UpgradeResult::NoBuilder:
    case UpgradeResult::AlreadyRunning:
      break;
  }
  return result;
}

}  // namespace village
