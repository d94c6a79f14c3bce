// The training panel's frame.
#include "battle/training/gerenciartreino.h"

#include <string>

#include "engine/ui_show.h"
#include "state/building_ids.h"
#include "state/save_keys.h"

namespace battle {

// Runs the training panel as a chain of frame-delayed steps over the saved values. awake looks up
// the save keys once, and update then shows the numbers held from the previous frame before
// reading new ones, so the order of its steps decides how late each label is. The army size and
// capacity it works out are also written back to the save, where the training slots read them to
// decide whether another unit may start.
QUILL_COMPONENT(gerenciartreino);

void gerenciartreino::reflect(engine::Reflect<gerenciartreino>& r) {
  r.field("ativo1", &gerenciartreino::ativo1).field("ativo2", &gerenciartreino::ativo2);
  r.field("ativo3", &gerenciartreino::ativo3).field("ativo4", &gerenciartreino::ativo4);
  r.field("ativo5", &gerenciartreino::ativo5).field("ativo6", &gerenciartreino::ativo6);
  r.field("ativo7", &gerenciartreino::ativo7).field("ativo8", &gerenciartreino::ativo8);
  r.field("ativo9", &gerenciartreino::ativo9).field("ativo10", &gerenciartreino::ativo10);
  r.field("ativo11", &gerenciartreino::ativo11).field("ativo12", &gerenciartreino::ativo12);
  r.field("avisoelixir", &gerenciartreino::avisoelixir)
      .field("totaltropastx", &gerenciartreino::totaltropastx)
      .field("totaltropas2tx", &gerenciartreino::totaltropas2tx)
      .field("elixirtx", &gerenciartreino::elixirtx)
      .field("elixir2tx", &gerenciartreino::elixir2tx)
      .field("gematx", &gerenciartreino::gematx)
      .field("gema2tx", &gerenciartreino::gema2tx);
  ArmyCounts::reflectCounts(r);
  r.field("treinadas", &gerenciartreino::treinadas)
      .field("maxtropa1", &gerenciartreino::maxtropa1)
      .field("maxtropa2", &gerenciartreino::maxtropa2)
      .field("maxtropa3", &gerenciartreino::maxtropa3)
      .field("maxtropa4", &gerenciartreino::maxtropa4)
      .field("totaltropas", &gerenciartreino::totaltropas)
      .field("heroblock", &gerenciartreino::heroblock)
      .field("hero", &gerenciartreino::hero)
      .field("totalboneco", &gerenciartreino::totalboneco)
      .field("elixir", &gerenciartreino::elixir)
      .field("gema", &gerenciartreino::gema)
      .method("fechareli", &gerenciartreino::fechareli);
}

// Index k holds the card area of kind k, so index 0 is ativo1; update relies on this order.
std::array<const engine::ObjectRef*, 12> gerenciartreino::areas() const {
  return {&ativo1, &ativo2, &ativo3, &ativo4,  &ativo5,  &ativo6,
          &ativo7, &ativo8, &ativo9, &ativo10, &ativo11, &ativo12};
}

void gerenciartreino::awake() {
  using state::SaveKeys;
  // update uses this pointer and the keys below without checking them, so awake has to run first.
  prefs_ = &service<platform::PrefsStore>();
  army_.intern(*prefs_);
  // Ids 40 to 43 fill slots 0 to 3, which update reads into maxtropa1 to maxtropa4.
  for (int i = 0; i < 4; ++i)
    maxtropaKeys_[static_cast<std::size_t>(i)] = SaveKeys::maxtropa.intern(*prefs_, 40 + i);
  elixirKey_ = prefs_->key(SaveKeys::elixir);
  gemaKey_ = prefs_->key(SaveKeys::gema);
  heroKey_ = prefs_->key(SaveKeys::hero);
  heroblockKey_ = prefs_->key(SaveKeys::heroblock);
  treinadasKey_ = prefs_->key(SaveKeys::treinadas);
  totaltropasKey_ = prefs_->key(SaveKeys::totaltropas);
}

void gerenciartreino::update() {
  platform::PrefsStore& prefs = *prefs_;
  // 1. What the previous frame read.
  for (const auto* label : {&elixirtx, &elixir2tx})
    engine::showText(*label, std::to_string(elixir));
  for (const auto* label : {&gematx, &gema2tx}) engine::showText(*label, std::to_string(gema));

  // 2. Balances, the card used last and the unlock counter; areas are only ever shown here.
  elixir = prefs.getInt(elixirKey_);
  gema = prefs.getInt(gemaKey_);
  hero = prefs.getInt(heroKey_);
  heroblock = prefs.getInt(heroblockKey_);
  const auto all = areas();
  for (int k : state::kTroopKinds.numbers()) {
    // With heroblock at 2, kinds 0, 1 and 2 pass, showing ativo1 to ativo3. A lower value later
    // hides nothing.
    if (heroblock >= k) engine::setShown(*all[static_cast<std::size_t>(k)], true);
  }

  // 3. The trained army.
  copyCounts(prefs, army_);

  // 4. Army against capacity, as the previous frame worked them out.
  const std::string army = std::to_string(treinadas) + "/" + std::to_string(totaltropas);
  engine::showText(totaltropastx, army);
  engine::showText(totaltropas2tx, army);

  // 5. The army size of this frame and the capacity of the previous frame's reading.
  treinadas = total();
  // A capacity saved before frame N is read at the end of N, summed and stored in N+1, and reaches
  // the label in N+2.
  totaltropas = maxtropa1 + maxtropa2 + maxtropa3 + maxtropa4;
  prefs.setInt(treinadasKey_, treinadas);
  prefs.setInt(totaltropasKey_, totaltropas);

  // 6. The queue of the card used last, and the four barracks' capacities for next frame.
  if (!queueKey_ || queueOf_ != hero) {
    queueKey_ = state::SaveKeys::totalboneco.intern(prefs, hero);  // only when the card changes
    queueOf_ = hero;
  }
  totalboneco = prefs.getInt(*queueKey_);
  maxtropa1 = prefs.getInt(maxtropaKeys_[0]);
  maxtropa2 = prefs.getInt(maxtropaKeys_[1]);
  maxtropa3 = prefs.getInt(maxtropaKeys_[2]);
  maxtropa4 = prefs.getInt(maxtropaKeys_[3]);
}

// update never touches this notice, so it stays hidden until something else shows it.
void gerenciartreino::fechareli() {
  engine::setShown(avisoelixir, false);
}

}  // namespace battle
