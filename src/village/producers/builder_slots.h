// The builder slots as the upgrade actions of the buildings see them: copies of the slot
// keys on the component, the walk that picks the first free slot, and starting an upgrade
// (take the slot, pay, mark the building as under construction).
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

/// "construtor1".."construtor5", "builder1".."builder5" and "nobuilder", interned once.
struct BuilderSlotKeys {
  std::array<platform::PrefKey, 5> construtor;  ///< slot N exists
  std::array<platform::PrefKey, 5> builder;     ///< slot N busy
  platform::PrefKey nobuilder;

  void intern(platform::PrefsStore& prefs);
};

/// The slot copies every upgradable building shows (fields named as the save keys).
struct BuilderSlotFields {
  /// Copies of "construtor1".."construtor5": 1 when builder slot N exists.
  int construtor1 = 0, construtor2 = 0, construtor3 = 0, construtor4 = 0, construtor5 = 0;
  /// Copies of "builder1".."builder5": 1 while builder slot N is busy.
  int builder1 = 0, builder2 = 0, builder3 = 0, builder4 = 0, builder5 = 0;
  /// The builder slot the last upgrade of this building took.
  int construtor = 0;

  /// Refreshes the ten copies from the save.
  void copySlots(const platform::PrefsStore& prefs, const BuilderSlotKeys& keys);

  /// Binds the eleven fields by their names for a building component T deriving from this.
  template <class T>
  static void reflectSlots(engine::Reflect<T>& r) {
    using F = BuilderSlotFields;
    auto as = [](int F::*member) { return static_cast<int T::*>(member); };
    r.field("construtor1", as(&F::construtor1))
        .field("construtor2", as(&F::construtor2))
        .field("construtor3", as(&F::construtor3))
        .field("construtor4", as(&F::construtor4))
        .field("construtor5", as(&F::construtor5))
        .field("builder1", as(&F::builder1))
        .field("builder2", as(&F::builder2))
        .field("builder3", as(&F::builder3))
        .field("builder4", as(&F::builder4))
        .field("builder5", as(&F::builder5))
        .field("construtor", as(&F::construtor));
  }
};

/// Walks the slots 1 to 5 and returns the first free one. A slot that does not exist ends
/// the walk: huts are bought in order, so no later slot can be there. Returns 0 after writing
/// "nobuilder" = 2 (the village shows its no-builder screen) when no slot is free.
int chooseBuilderSlot(platform::PrefsStore& prefs, const BuilderSlotKeys& keys);

/// What an upgrade needs to know about the building that starts it.
struct UpgradeOrder {
  platform::PrefKey currency;     ///< "moeda" or "elixir": what the upgrade is paid in
  int price = 0;                  ///< custoevolucao
  platform::PrefKey construindo;  ///< "construindo"+id
  platform::PrefKey build;        ///< "build"+id
};

enum class UpgradeResult {
  Started,          ///< slot taken, price paid, "build"+id = 1
  AlreadyRunning,   ///< "build"+id is 1 already: nothing changed
  NoBuilder,        ///< "nobuilder" = 2 written, nothing else changed
  ShortOfCurrency,  ///< nothing changed; the caller shows its notice
};

/// Starts an upgrade: refuses while the building's own countdown runs ("build"+id = 1: a
/// second press would pay again and take a builder that nothing frees), picks a slot
/// (chooseBuilderSlot), checks the price, then writes
/// "construindo"+id = N, "builder"+N = 1, the currency less the price and "build"+id = 1.
/// `slotTaken` receives N when the upgrade starts. The construction countdown of the
/// building takes over from "build"+id = 1.
UpgradeResult startUpgrade(platform::PrefsStore& prefs, const BuilderSlotKeys& slots,
                           const UpgradeOrder& order, int& slotTaken);

/// What a building's upgrade button shows around the upgrade.
struct UpgradeLooks {
  const engine::ObjectRef& effect;  ///< the upgrade effect, hidden `effectSeconds` after a start
  double effectSeconds;
  const engine::ObjectRef& notice;  ///< the "not enough" notice, shown when short of currency
};

/// An upgrade button of `building`: startUpgrade, then the effect is hidden once its time is
/// up (the construction countdown shows it again at completion), or the notice is shown when
/// the currency is short. Without a free builder only "nobuilder" changes.
UpgradeResult upgradeWithLooks(engine::Component& building, platform::PrefsStore& prefs,
                               const BuilderSlotKeys& slots, const UpgradeOrder& order,
                               int& slotTaken, const UpgradeLooks& looks);

}  // namespace village
