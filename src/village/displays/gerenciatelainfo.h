// gerenciatelainfo: the barracks info panel. Shows the selected barracks' hit points, the
// price and picture of its next level and whether a new troop kind is ready to train, and
// upgrades it for elixir with the first builder slot that is not busy.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class gerenciatelainfo : public engine::Component {
 public:
  /// Copy of "building" (the barracks touched last).
  int building = 0;
  /// "nivel"+building.
  int nivel = 0;
  /// Copy of "heroblock" (troop kinds unlocked).
  int heroblock = 0;
  /// "hitpoint"+building, and that value + 40 (the next level's gain as the panel shows it).
  int hitpoint = 0, hitpoint2 = 0;
  /// "custoevolucao"+building: the elixir price of the next level.
  int custoevolucao = 0;
  /// "tempobuild"+building: the next upgrade's duration in seconds.
  float tempobuild = 0.0f;
  /// nivel + 1: the next level's picture index, and the number shown as the next level.
  int proximahp = 0, proximaimagem = 0;
  /// Copy of "elixir".
  int elixir = 0;
  /// Copies of "builder1".."builder5" (slot busy).
  int builder1 = 0, builder2 = 0, builder3 = 0, builder4 = 0, builder5 = 0;
  /// Builder slot taken by the panel's last upgrade.
  int construtor = 0;
  /// One picture per level (sprite names), read at nivel + 1.
  std::vector<std::string> heros;

  /// One per barracks (ids 40-43), shown for the selected one.
  engine::ObjectRef botao1, botao2, botao3, botao4;
  /// "hitpoint + hitpoint2".
  engine::Ref<engine::UiText> hitpointtx;
  /// Hit-point bar: value hitpoint of 900.
  engine::Ref<engine::UiSlider> barra;
  /// Price label (custoevolucao) and next-level label (proximaimagem).
  engine::Ref<engine::UiText> custotx, niveltx;
  /// The next level's picture.
  engine::Ref<engine::UiImage> basehero;
  /// Coming-soon notice, training-time display, lock screen, elixir-short notice.
  engine::ObjectRef embreve, tempotreino, telabloqueio, elixiraviso;

  /// Full scale of the hit-point bar.
  static constexpr float kBarMaximum = 900.0f;
  /// What the panel adds to the hit points to show the next level's.
  static constexpr int kHitPointGain = 40;

  void start() override;
  void update() override;
  /// The panel's upgrade control, paid in elixir.
  void upgrade2();

  static void reflect(engine::Reflect<gerenciatelainfo>& r) {
    r.field("heros", &gerenciatelainfo::heros)
        .field("botao1", &gerenciatelainfo::botao1)
        .field("botao2", &gerenciatelainfo::botao2)
        .field("botao3", &gerenciatelainfo::botao3)
        .field("botao4", &gerenciatelainfo::botao4)
        .field("hitpointtx", &gerenciatelainfo::hitpointtx)
        .field("barra", &gerenciatelainfo::barra)
        .field("custotx", &gerenciatelainfo::custotx)
        .field("niveltx", &gerenciatelainfo::niveltx)
        .field("basehero", &gerenciatelainfo::basehero)
        .field("embreve", &gerenciatelainfo::embreve)
        .field("tempotreino", &gerenciatelainfo::tempotreino)
        .field("telabloqueio", &gerenciatelainfo::telabloqueio)
        .field("elixiraviso", &gerenciatelainfo::elixiraviso)
        .method("upgrade2", &gerenciatelainfo::upgrade2);
  }

 private:
  void bindKeys();
  /// The per-building keys of `id`, interned on first use.
  struct BuildingKeys {
    platform::PrefKey nivel, hitpoint, custoevolucao, tempobuild, construindo, build;
  };
  const BuildingKeys& keysOf(int id);
  /// The first slot whose "builder"+N is 0, whether or not the slot exists; 0 when none.
  int firstIdleSlot() const;

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildingKey_, heroblockKey_, elixirKey_;
  platform::PrefKey builderKeys_[5];
  int keysId_ = -1;
  BuildingKeys keys_;
};

}  // namespace village
