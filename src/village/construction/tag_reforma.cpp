// tagReforma: takes the site over, shows the marker and routes the walking builders by tag.
#include "village/construction/tag_reforma.h"

#include "engine/game_object.h"
#include "state/building_ids.h"
#include "state/save_keys.h"
#include "village/common/labels.h"

namespace village {

QUILL_COMPONENT(tagReforma);

void tagReforma::bindKeys() {
  if (prefs_) return;
  using state::SaveKeys;
  prefs_ = &service<platform::PrefsStore>();
  buildKey_ = SaveKeys::build.intern(*prefs_, tipo);
  for (int n : state::kBuilderSlots.numbers()) {
    builderKeys_[n] = SaveKeys::temevolucao.intern(*prefs_, n);
    progressTags_[n] = "progress" + std::to_string(n);
  }
}

void tagReforma::start() {
  bindKeys();
  block = 0;
}

int& tagReforma::builderState(int n) {
  return state::builderStateField(*this, n);
}

int tagReforma::claimIdleBuilder() {
  for (int n : state::kBuilderSlots.numbers()) {
    if (builderState(n) != 1) continue;
    builderState(n) = 2;
    prefs_->setInt(builderKeys_[n], 2);
    return n;
  }
  return 0;
}

void tagReforma::update() {
  bindKeys();
  if (!tookOver_) {
    // Taking a new site over: a placed building that nothing started yet starts its
    // construction. This waits for the first frame so that the countdown before this
    // component has ticked once (a building that needs no time completes as new); a
    // building already under construction or complete is left alone.
    tookOver_ = true;
    if (prefs_->getInt(buildKey_) == 0) prefs_->setInt(buildKey_, 1);
  }
  for (int n : state::kBuilderSlots.numbers()) builderState(n) = prefs_->getInt(builderKeys_[n]);
  build = prefs_->getInt(buildKey_);

  engine::GameObject* marker = progress.get();
  if (build == 2) {
    // No builder looks for this tag: every one of them goes home.
    if (marker && !marker->compareTag(kCompletedTag)) marker->setTag(kCompletedTag);
    setShown(progress, false);
  } else if (build == 0) {
    setShown(progress, true);
    if (block != 1 && claimIdleBuilder() != 0) block = 1;
  } else if (build == 1) {
    setShown(progress, true);
    // Every frame: the site carries the tag of the last builder it claimed.
    if (const int n = claimIdleBuilder(); n != 0 && marker) marker->setTag(progressTags_[n]);
  }
}

}  // namespace village
