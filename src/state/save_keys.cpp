// Key names of numbered families and the catalogue look-up by name.
#include "state/save_keys.h"

#include <algorithm>
#include <array>

namespace state {

namespace {

using K = SaveKeys;

// Every fixed key of the catalogue, in catalogue order.
// clang-format off
constexpr std::array kFixedKeys{
    // 1. currencies and progress
    K::moeda, K::elixir, K::gema, K::xp, K::level, K::trofeu, K::maxgold, K::maxelixir,
    K::maxgema,
    // 3. builders
    K::hut, K::nobuilder,
    // 4. counts and limits
    K::mine, K::collector, K::gstorage, K::estorage, K::barrack, K::camp,
    K::wp_cannon, K::wp_cannon2, K::wp_air, K::wp_air2, K::wp_dragao, K::wp_archer,
    K::wp_tesla, K::wp_tower, K::wp_wizard, K::wp_bomb, K::wp_multibomb, K::wp_muro,
    K::maxtotalmine, K::maxtotalcollector, K::maxtotalgstorage, K::maxtotalestorage,
    K::maxtotalbarrack, K::maxtotalcamp, K::maxtotalcannon, K::maxtotalcannon2,
    K::maxtotalair, K::maxtotalair2, K::maxtotaldragao, K::maxtotalarcher, K::maxtotaltesla,
    K::maxtotaltower, K::maxtotalwizard, K::maxtotalbomb, K::maxtotalmultibomb,
    K::maxtotalmuro,
    // 5. selection and touch
    K::building, K::blockdrag, K::blockmove,
    // 6. army and training
    K::treinadas, K::totaltropas, K::heroblock, K::somahero, K::hero,
    // 7. battle, loot and campaign
    K::saque_moeda, K::saque_elixir, K::ganhoumoeda, K::ganhouelixir, K::permitido,
    K::level_goblin, K::level_geral_campanha, K::modoonline, K::usuario, K::victory,
    K::ataque,
    // 8. tutorial, 9. product cards
    K::tutorial1, K::testador, K::ocupacao,
    // 10. scene and settings
    K::landingpage, K::QualityLevel, K::AntiAliasing, K::Vsync, K::textureQuality,
    K::blendWeights, K::anisotropicFiltering, K::shadowCascades, K::shadowProjection,
    K::shadowDistance, K::ambientLight, K::volume, K::camMoveSpeed, K::camZoomSpeed,
    K::camMouseSensitivity, K::camClampAngle,
};

// Every numbered family of the catalogue.
constexpr std::array kPrefixes{
    // 2. per building
    K::nivel, K::build, K::construindo, K::custoevolucao, K::hitpoint, K::tempobuild,
    K::maxgoldprod, K::maxelixirprod, K::maxgoldStorage, K::maxelixirStorage, K::maxtropa,
    K::unbiasedTimer, K::casax, K::casay, K::casaz,
    // 3. per builder slot
    K::builder, K::construtor, K::temevolucao, K::descanso,
    // 6. per troop kind
    K::tropa, K::totalboneco, K::tempoheroblock, K::novotempo,
    // 7. per campaign level or loot row
    K::saque_moedaLevel, K::saque_elixirLevel, K::estrela1,
    // 9. per product card
    K::totalcomprado, K::maxdecompra, K::buildingCopy,
};
// clang-format on

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string SaveKeyPrefix::operator()(int number) const {
  std::string name(prefix);
  name += std::to_string(number);
  return name;
}

std::optional<platform::PrefType> SaveKeys::typeOf(std::string_view key) {
  for (const SaveKey& k : kFixedKeys) {
    if (k.name == key) return k.type;
  }
  for (const SaveKeyPrefix& p : kPrefixes) {
    if (key.starts_with(p.prefix) && allDigits(key.substr(p.prefix.size()))) return p.type;
  }
  return std::nullopt;
}

}  // namespace state
