// TownHall1: its frame (copies, labels, countdown, capacity row), touch and instant upgrade.
#include "village/producers/townhall1.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/clock/clock.h"
#include "state/save_keys.h"
#include "village/common/labels.h"
#include "village/producers/townhall_levels.h"

namespace village {

QUILL_COMPONENT(TownHall1);

using state::SaveKeys;

void TownHall1::ensureBound() {
  if (prefs_) return;
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs_ = &prefs;
  nivelKey_ = SaveKeys::nivel.intern(prefs, tipo);
  custoKey_ = SaveKeys::custoevolucao.intern(prefs, tipo);
  capacityKey_ = SaveKeys::maxgoldStorage.intern(prefs, tipo);
  moedaKey_ = prefs.key(SaveKeys::moeda);
  buildingKey_ = prefs.key(SaveKeys::building);
  blockdragKey_ = prefs.key(SaveKeys::blockdrag);
  timer_.bind(prefs, service<platform::GameClocks>().trusted,
              std::string(SaveKeys::unbiasedTimer.prefix), tipo);
}

void TownHall1::ensureStarted() {
  ensureBound();
  if (!timer_.running()) timer_.start(kDefaultDelay);
}

void TownHall1::start() {
  ensureStarted();
  nivel = prefs_->getInt(nivelKey_);
  // A building that was never completed counts as level 1 once it stands a second.
  startRoutine(1.0, [this] {
    if (nivel <= 0) prefs_->setInt(nivelKey_, 1);
  });
}

void TownHall1::update() {
  platform::PrefsStore& prefs = *prefs_;
  moeda = prefs.getInt(moedaKey_);
  custoevolucao = prefs.getInt(custoKey_);
  showText(priceLabel, std::to_string(custoevolucao));
  showText(levelLabel, levelText(nivel));
  showText(nameLabel, nomepredio);
  nivel = prefs.getInt(nivelKey_);

  timer_.beginFrame();
  copyCountdown(timer_);

  if (const CapacityRow* row = findRow<CapacityRow>(kTownHall1Capacity, nivel)) {
    prefs.setInt(capacityKey_, row->capacity);
  }

  timer_.endFrame();
}

void TownHall1::onMouseDown() {
  ensureBound();
  prefs_->setInt(buildingKey_, tipo);
  prefs_->setInt(blockdragKey_, 1);
  startRoutine(2.0, [this] {
    setShown(efeito1, false);
    prefs_->setInt(blockdragKey_, 0);
  });
}

void TownHall1::upgrade() {
  ensureBound();
  // The save as it is now, not the frame's copies: two presses in one frame pay twice.
  const int owned = prefs_->getInt(moedaKey_);
  const int price = prefs_->getInt(custoKey_);
  if (owned < price) return;
  setShown(efeitoevoluir, true);
  prefs_->setInt(moedaKey_, owned - price);
  const int newLevel = prefs_->getInt(nivelKey_) + 1;
  prefs_->setInt(nivelKey_, newLevel);
  startRoutine(3.0, [this] { setShown(efeitoevoluir, false); });
  // The price grows as the product of the levels reached; it stops at the largest price
  // the save can hold instead of wrapping round to a negative (free) one.
  const std::int64_t next = static_cast<std::int64_t>(price) * newLevel;
  custoevolucao = static_cast<int>(std::clamp<std::int64_t>(next, INT_MIN, INT_MAX));
  prefs_->setInt(custoKey_, custoevolucao);
}

void TownHall1::resetar() {
  ensureStarted();
  timer_.restart(tempogeral);
}

void TownHall1::addtempo() {
  ensureStarted();
  timer_.addSeconds(60.0);
}

void TownHall1::somar1() {
  startRoutine(0.1, [this] { resetar(); });
}

void TownHall1::onApplicationPause(bool paused) {
  if (paused) {
    timer_.onPause();
  } else {
    timer_.onResume(kDefaultDelay);
  }
}

void TownHall1::onApplicationQuit() {
  timer_.onQuit();
}

}  // namespace village
