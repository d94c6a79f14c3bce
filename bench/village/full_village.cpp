// Seeding and loading the full village for the benchmarks.
#include "full_village.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/game_object.h"
#include "state/building_ids.h"
#include "state/save_keys.h"

namespace bench_village {

namespace {

using state::SaveKey;
using state::SaveKeys;

/// Every per-kind counter at the number of slots of its kind, so every slot is shown.
constexpr std::pair<SaveKey, int> kCounters[] = {
    {SaveKeys::mine, 7},      {SaveKeys::collector, 7}, {SaveKeys::hut, 5},
    {SaveKeys::gstorage, 4},  {SaveKeys::estorage, 4},  {SaveKeys::camp, 4},
    {SaveKeys::barrack, 4},   {SaveKeys::wp_cannon, 7}, {SaveKeys::wp_cannon2, 5},
    {SaveKeys::wp_dragao, 2}, {SaveKeys::wp_air, 4},    {SaveKeys::wp_air2, 6},
    {SaveKeys::wp_archer, 3}, {SaveKeys::wp_tesla, 4},  {SaveKeys::wp_tower, 7},
    {SaveKeys::wp_wizard, 4}, {SaveKeys::wp_bomb, 8},   {SaveKeys::wp_multibomb, 5},
};

}  // namespace

FullVillage::FullVillage() : FullVillage(std::make_unique<platform::PrefsStore>()) {}

FullVillage::FullVillage(const std::filesystem::path& saveDir)
    : FullVillage(platform::PrefsStore::open(saveDir)) {}

FullVillage::FullVillage(std::unique_ptr<platform::PrefsStore> prefs)
    : prefs_(std::move(prefs)),
      trusted_(platform::DateTime::fromUtc(2026, 1, 1)),
      device_(platform::DateTime::fromUtc(2026, 1, 1)),
      clocks_{trusted_, device_},
      engine_(engine::EngineConfig{QUILL_ASSET_DIR, 12345}),
      physics_(engine::attachPhysics(engine_)) {
  engine_.provide<platform::PrefsStore>(*prefs_);
  engine_.provide<platform::GameClocks>(clocks_);
  seed();
  load();
}

void FullVillage::seed() {
  platform::PrefsStore& p = *prefs_;
  p.setInt(SaveKeys::tutorial1, 30);
  p.setInt(SaveKeys::level, 3);
  p.setInt(SaveKeys::xp, 0);
  // Below the caps of the level-5 storages, so the manager clamps nothing.
  p.setInt(SaveKeys::moeda, 5000);
  p.setInt(SaveKeys::elixir, 5000);
  p.setInt(SaveKeys::gema, 500);
  for (int n : state::kBuilderSlots.numbers()) p.setInt(SaveKeys::temevolucao.intern(p, n), 1);
  for (auto [key, count] : kCounters) p.setInt(key, count);
  // Each building on its own spot of a grid 6 m apart, as a village that was laid out: a
  // building without a saved position stands at the origin, on top of all the others.
  int spot = 0;
  for (const state::BuildingIds& kind : state::kBuildingIds) {
    for (int id : kind.ids.numbers()) {
      p.setInt(SaveKeys::nivel.intern(p, id), kLevel);
      p.setInt(SaveKeys::build.intern(p, id), 2);
      p.setFloat(SaveKeys::casax.intern(p, id), -27.0f + 6.0f * static_cast<float>(spot % 10));
      p.setFloat(SaveKeys::casay.intern(p, id), 0.0f);
      p.setFloat(SaveKeys::casaz.intern(p, id), -27.0f + 6.0f * static_cast<float>(spot / 10));
      ++spot;
    }
  }
  p.endFrame();
  p.flush();
}

void FullVillage::load() {
  if (!engine_.loadSceneNow("gameplay"))
    throw std::runtime_error("the gameplay scene does not load");
  // Starts, level checks (1 s) and first frames; then the village is quiet.
  for (int i = 0; i < 180; ++i) frame();
  prefs_->flush();
}

std::vector<int> FullVillage::hiddenSlots() {
  std::set<int> shown;
  for (const engine::GameObject* root : engine_.scene().roots()) {
    const std::string& name = root->name();
    const std::size_t space = name.rfind(' ');
    if (!root->activeInHierarchy() || space == std::string::npos) continue;
    const std::string number = name.substr(space + 1);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
      shown.insert(std::stoi(number));
  }
  std::vector<int> hidden;
  for (const state::BuildingIds& kind : state::kBuildingIds) {
    for (int id : kind.ids.numbers()) {
      if (!shown.count(id)) hidden.push_back(id);
    }
  }
  return hidden;
}

std::string FullVillage::snapshot() {
  std::string out;
  prefs_->forEachSorted([&](const std::string& name, platform::PrefType type) {
    out += name;
    out += '=';
    switch (type) {
      case platform::PrefType::Int:
        out += std::to_string(prefs_->getInt(name));
        break;
      case platform::PrefType::Float:
        out += std::to_string(prefs_->getFloat(name));
        break;
      case platform::PrefType::String:
        out += prefs_->getString(name);
        break;
      case platform::PrefType::None:
        break;
    }
    out += '\n';
  });
  return out;
}

}  // namespace bench_village
