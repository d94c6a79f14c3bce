// The trained army as the village's panels mirror it: the twelve counts "tropa0".."tropa11",
// copied from the save every frame into fields named as the keys.
#pragma once

#include <array>

#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"
#include "state/building_ids.h"
#include "state/save_keys.h"

namespace battle {

/// The twelve "tropa"+k keys, interned once.
struct ArmyKeys {
  std::array<platform::PrefKey, 12> tropa;
  void intern(platform::PrefsStore& prefs) {
    for (int k : state::kTroopKinds.numbers())
      tropa[static_cast<std::size_t>(k)] = state::SaveKeys::tropa.intern(prefs, k);
  }
};

/// Copies of "tropa0".."tropa11" (trained units of each kind).
struct ArmyCounts {
  int tropa0 = 0, tropa1 = 0, tropa2 = 0, tropa3 = 0, tropa4 = 0, tropa5 = 0;
  int tropa6 = 0, tropa7 = 0, tropa8 = 0, tropa9 = 0, tropa10 = 0, tropa11 = 0;

  /// The count of kind k (0..11).
  int& count(int k) { return *members()[static_cast<std::size_t>(k)]; }
  /// Reads the twelve counts from the save.
  void copyCounts(const platform::PrefsStore& prefs, const ArmyKeys& keys) {
    for (int k : state::kTroopKinds.numbers())
      count(k) = prefs.getInt(keys.tropa[static_cast<std::size_t>(k)]);
  }
  /// The army size: the sum of the twelve counts.
  int total() {
    int sum = 0;
    for (int k : state::kTroopKinds.numbers()) sum += count(k);
    return sum;
  }

  /// Binds the twelve fields by their names for a component T deriving from this.
  template <class T>
  static void reflectCounts(engine::Reflect<T>& r) {
    using A = ArmyCounts;
    auto as = [](int A::*m) { return static_cast<int T::*>(m); };
    r.field("tropa0", as(&A::tropa0)).field("tropa1", as(&A::tropa1));
    r.field("tropa2", as(&A::tropa2)).field("tropa3", as(&A::tropa3));
    r.field("tropa4", as(&A::tropa4)).field("tropa5", as(&A::tropa5));
    r.field("tropa6", as(&A::tropa6)).field("tropa7", as(&A::tropa7));
    r.field("tropa8", as(&A::tropa8)).field("tropa9", as(&A::tropa9));
    r.field("tropa10", as(&A::tropa10)).field("tropa11", as(&A::tropa11));
  }

 private:
  std::array<int*, 12> members() {
    return {&tropa0, &tropa1, &tropa2, &tropa3, &tropa4,  &tropa5,
            &tropa6, &tropa7, &tropa8, &tropa9, &tropa10, &tropa11};
  }
};

}  // namespace battle
