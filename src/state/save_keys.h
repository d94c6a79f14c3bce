// The saved-game key catalogue: every key of the village and battle game with the type it is
// always written with. Numbered keys are a prefix followed directly by the number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_store.h"
#include "state/building_ids.h"

namespace state {

/// A fixed key ("moeda") and its type. Converts to the key name, so it can be passed to the
/// store directly: prefs.getInt(SaveKeys::moeda).
struct SaveKey {
  std::string_view name;
  platform::PrefType type;
  constexpr operator std::string_view() const { return name; }  // NOLINT: a key is its name
};

/// A numbered key family: prefix + decimal number, no separator ("nivel"(20) is "nivel20").
struct SaveKeyPrefix {
  std::string_view prefix;
  platform::PrefType type;

  /// The key name for one number.
  std::string operator()(int number) const;
  /// The interned key for one number (resolve once, then use every frame).
  platform::PrefKey intern(platform::PrefsStore& prefs, int number) const {
    return prefs.key(prefix, number);
  }
};

/// Every key of the saved game, grouped as the save catalogue groups them. Ids are building
/// ids (building_ids.h), N builder slots 1..5, k troop kinds 0..11, n campaign levels/loot rows.
struct SaveKeys {
  static constexpr auto Int = platform::PrefType::Int;
  static constexpr auto Float = platform::PrefType::Float;
  static constexpr auto String = platform::PrefType::String;

  // 1. Currencies and player progress
  static constexpr SaveKey moeda{"moeda", Int};          ///< gold owned
  static constexpr SaveKey elixir{"elixir", Int};        ///< elixir owned
  static constexpr SaveKey gema{"gema", Int};            ///< gems owned
  static constexpr SaveKey xp{"xp", Int};                ///< experience towards the next level
  static constexpr SaveKey level{"level", Int};          ///< player level
  static constexpr SaveKey trofeu{"trofeu", Int};        ///< trophies
  static constexpr SaveKey maxgold{"maxgold", Int};      ///< gold capacity of all storages
  static constexpr SaveKey maxelixir{"maxelixir", Int};  ///< elixir capacity of all storages
  static constexpr SaveKey maxgema{"maxgema", Int};      ///< maximum of the gem bar (never written)

  // 2. Per building (prefix + building id)
  static constexpr SaveKeyPrefix nivel{"nivel", Int};              ///< building level
  static constexpr SaveKeyPrefix build{"build", Int};              ///< 0 placed, 1 building, 2 done
  static constexpr SaveKeyPrefix construindo{"construindo", Int};  ///< builder slot on it
  static constexpr SaveKeyPrefix custoevolucao{"custoevolucao", Int};  ///< next upgrade price
  static constexpr SaveKeyPrefix hitpoint{"hitpoint", Int};            ///< hit points at its level
  static constexpr SaveKeyPrefix tempobuild{"tempobuild", Float};      ///< upgrade duration, s
  static constexpr SaveKeyPrefix maxgoldprod{"maxgoldprod", Int};      ///< unclaimed gold cap
  static constexpr SaveKeyPrefix maxelixirprod{"maxelixirprod", Int};  ///< unclaimed elixir cap
  static constexpr SaveKeyPrefix maxgoldStorage{"maxgold", Int};      ///< "maxgold"+id: one storage
  static constexpr SaveKeyPrefix maxelixirStorage{"maxelixir", Int};  ///< "maxelixir"+id
  static constexpr SaveKeyPrefix maxtropa{"maxtropa", Int};           ///< barracks troop capacity
  static constexpr SaveKeyPrefix unbiasedTimer{"unbiasedTimer", String};  ///< countdown end time
  static constexpr SaveKeyPrefix casax{"casax", Float};                   ///< position x
  static constexpr SaveKeyPrefix casay{"casay", Float};                   ///< position y (height)
  static constexpr SaveKeyPrefix casaz{"casaz", Float};                   ///< position z

  // 3. Builders (prefix + slot N, except "hut" and "nobuilder")
  static constexpr SaveKeyPrefix builder{"builder", Int};        ///< slot N busy
  static constexpr SaveKeyPrefix construtor{"construtor", Int};  ///< slot N exists
  static constexpr SaveKeyPrefix temevolucao{"temevolucao",
                                             Int};  ///< builder figure N: 1 idle, 2 working
  static constexpr SaveKeyPrefix descanso{"descanso", Int};  ///< figure N on its way to work
  static constexpr SaveKey hut{"hut", Int};                  ///< builder huts bought
  static constexpr SaveKey nobuilder{"nobuilder", Int};      ///< 2: show "no free builder"

  // 4. Building counts and limits
  static constexpr SaveKey mine{"mine", Int};
  static constexpr SaveKey collector{"collector", Int};
  static constexpr SaveKey gstorage{"gstorage", Int};
  static constexpr SaveKey estorage{"estorage", Int};
  static constexpr SaveKey barrack{"barrack", Int};
  static constexpr SaveKey camp{"camp", Int};
  static constexpr SaveKey wp_cannon{"wp_cannon", Int};
  static constexpr SaveKey wp_cannon2{"wp_cannon2", Int};
  static constexpr SaveKey wp_air{"wp_air", Int};
  static constexpr SaveKey wp_air2{"wp_air2", Int};
  static constexpr SaveKey wp_dragao{"wp_dragao", Int};
  static constexpr SaveKey wp_archer{"wp_archer", Int};
  static constexpr SaveKey wp_tesla{"wp_tesla", Int};
  static constexpr SaveKey wp_tower{"wp_tower", Int};
  static constexpr SaveKey wp_wizard{"wp_wizard", Int};
  static constexpr SaveKey wp_bomb{"wp_bomb", Int};
  static constexpr SaveKey wp_multibomb{"wp_multibomb", Int};
  static constexpr SaveKey wp_muro{"wp_muro", Int};
  static constexpr SaveKey maxtotalmine{"maxtotalmine", Int};
  static constexpr SaveKey maxtotalcollector{"maxtotalcollector", Int};
  static constexpr SaveKey maxtotalgstorage{"maxtotalgstorage", Int};
  static constexpr SaveKey maxtotalestorage{"maxtotalestorage", Int};
  static constexpr SaveKey maxtotalbarrack{"maxtotalbarrack", Int};
  static constexpr SaveKey maxtotalcamp{"maxtotalcamp", Int};
  static constexpr SaveKey maxtotalcannon{"maxtotalcannon", Int};
  static constexpr SaveKey maxtotalcannon2{"maxtotalcannon2", Int};
  static constexpr SaveKey maxtotalair{"maxtotalair", Int};
  static constexpr SaveKey maxtotalair2{"maxtotalair2", Int};
  static constexpr SaveKey maxtotaldragao{"maxtotaldragao", Int};
  static constexpr SaveKey maxtotalarcher{"maxtotalarcher", Int};
  static constexpr SaveKey maxtotaltesla{"maxtotaltesla", Int};
  static constexpr SaveKey maxtotaltower{"maxtotaltower", Int};
  static constexpr SaveKey maxtotalwizard{"maxtotalwizard", Int};
  static constexpr SaveKey maxtotalbomb{"maxtotalbomb", Int};
  static constexpr SaveKey maxtotalmultibomb{"maxtotalmultibomb", Int};
  static constexpr SaveKey maxtotalmuro{"maxtotalmuro", Int};

  // 5. Selection and touch flags
  static constexpr SaveKey building{"building", Int};    ///< id of the building touched last
  static constexpr SaveKey blockdrag{"blockdrag", Int};  ///< 1 while a touch is handled
  static constexpr SaveKey blockmove{"blockmove", Int};  ///< 1 while a building is selected

  // 6. Army and training (prefix + troop kind k)
  static constexpr SaveKeyPrefix tropa{"tropa", Int};                      ///< trained units
  static constexpr SaveKeyPrefix totalboneco{"totalboneco", Int};          ///< units queued
  static constexpr SaveKeyPrefix tempoheroblock{"tempoheroblock", Float};  ///< training time, s
  static constexpr SaveKeyPrefix novotempo{"novotempo", String};           ///< training end time
  static constexpr SaveKey treinadas{"treinadas", Int};                    ///< army size
  static constexpr SaveKey totaltropas{"totaltropas", Int};                ///< training capacity
  static constexpr SaveKey heroblock{"heroblock", Int};                    ///< troop kinds unlocked
  static constexpr SaveKey somahero{"somahero", Int};                      ///< army housing taken
  static constexpr SaveKey hero{"hero", Int};                              ///< troop card used last

  // 7. Battle, loot and campaign (prefix + campaign level or loot row n)
  static constexpr SaveKey saque_moeda{"saque_moeda", Int};    ///< online opponent's gold
  static constexpr SaveKey saque_elixir{"saque_elixir", Int};  ///< online opponent's elixir
  static constexpr SaveKeyPrefix saque_moedaLevel{"saque_moeda", Int};    ///< "saque_moeda"+n
  static constexpr SaveKeyPrefix saque_elixirLevel{"saque_elixir", Int};  ///< "saque_elixir"+n
  static constexpr SaveKey ganhoumoeda{"ganhoumoeda", Int};    ///< gold looted this battle
  static constexpr SaveKey ganhouelixir{"ganhouelixir", Int};  ///< elixir looted this battle
  static constexpr SaveKey permitido{"permitido", Int};        ///< the player may deploy
  static constexpr SaveKey level_goblin{"level_goblin", Int};  ///< campaign level in play
  static constexpr SaveKey level_geral_campanha{"level_geral_campanha", Int};  ///< highest open
  static constexpr SaveKeyPrefix estrela1{"estrela1", Int};  ///< "estrela1"+n: stars of level n
  static constexpr SaveKey modoonline{"modoonline", Int};    ///< 1 in an online battle
  static constexpr SaveKey usuario{"usuario", String};       ///< online opponent's name
  static constexpr SaveKey victory{"victory", Int};          ///< opponent's victory count
  static constexpr SaveKey ataque{"ataque", Int};            ///< units' weapon switch

  // 8. Tutorial
  static constexpr SaveKey tutorial1{"tutorial1", Int};  ///< step reached; 30 = finished
  static constexpr SaveKey testador{"testador", Int};    ///< diagnostic, always 5

  // 9. Product cards (prefix + building id)
  static constexpr SaveKeyPrefix totalcomprado{"totalcomprado", Int};  ///< bought on the card
  static constexpr SaveKeyPrefix maxdecompra{"maxdecompra", Int};      ///< card purchase limit
  static constexpr SaveKeyPrefix buildingCopy{"building", Int};  ///< "building"+id: purchase copy
  static constexpr SaveKey ocupacao{"ocupacao", Int};            ///< read by troop cards only

  // 10. Scene and settings
  static constexpr SaveKey landingpage{"landingpage", String};  ///< adventure's return scene
  static constexpr SaveKey QualityLevel{"QualityLevel", Int};
  static constexpr SaveKey AntiAliasing{"AntiAliasing", Int};
  static constexpr SaveKey Vsync{"Vsync", Int};
  static constexpr SaveKey textureQuality{"textureQuality", Int};
  static constexpr SaveKey blendWeights{"blendWeights", Int};
  static constexpr SaveKey anisotropicFiltering{"anisotropicFiltering", Int};
  static constexpr SaveKey shadowCascades{"shadowCascades", Int};
  static constexpr SaveKey shadowProjection{"shadowProjection", Int};
  static constexpr SaveKey shadowDistance{"shadowDistance", Int};
  static constexpr SaveKey ambientLight{"ambientLight", Float};
  static constexpr SaveKey volume{"volume", Float};
  static constexpr SaveKey camMoveSpeed{"camMoveSpeed", Float};  ///< 0: settings never opened
  static constexpr SaveKey camZoomSpeed{"camZoomSpeed", Float};
  static constexpr SaveKey camMouseSensitivity{"camMouseSensitivity", Float};
  static constexpr SaveKey camClampAngle{"camClampAngle", Float};

  /// The catalogue type of a key name: a fixed key, or a known prefix followed by decimal
  /// digits. nullopt for names outside the catalogue (the adventure's own keys, typos).
  static std::optional<platform::PrefType> typeOf(std::string_view key);
};

}  // namespace state
