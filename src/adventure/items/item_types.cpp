// Reading and writing the item records in scene data.
#include "adventure/items/item_types.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/data/field_io.h"

namespace adventure {

namespace {

// An enumeration given by name or number; `names` are its values in order.
template <class E, std::size_t N>
void readEnum(const nlohmann::json& j, E& out, const std::array<std::string_view, N>& names,
              const char* what) {
  // A value is accepted either as an integer from 0 to N - 1 or as an exact, case-sensitive name
  // whose position in `names` is the value: 1 and "Edible" both give ItemType::Edible. Anything
  // else, such as 3, "edible" or 1.0, reaches the throw and leaves `out` as it was.
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    if (v >= 0 && v < static_cast<int>(N)) {
      out = static_cast<E>(v);
      return;
    }
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == s) {
        out = static_cast<E>(i);
        return;
      }
    }
  }
  throw engine::FieldError(std::string("expected an ") + what);
}

// Position is the enum value here, for reading and for writing alike, so both lists must keep the
// order of the enumerators in the header; swapping two names would change what existing scene data
// means.
constexpr std::array<std::string_view, 3> kItemTypes{"Weapon", "Edible", "Misc"};
constexpr std::array<std::string_view, 3> kRenderModes{"Player", "Sell", "Buy"};

}  // namespace

void readField(const nlohmann::json& j, ItemType& out, engine::LoadContext&) {
  readEnum(j, out, kItemTypes, "ItemType (\"Weapon\", \"Edible\", \"Misc\" or 0-2)");
}

void writeField(const ItemType& v, nlohmann::json& out) {
  // Writes the name, never the number. The value indexes the table directly, so it must be one of
  // the declared enumerators.
  out = std::string(kItemTypes[static_cast<std::size_t>(v)]);
}

void readField(const nlohmann::json& j, ItemRenderMode& out, engine::LoadContext&) {
  readEnum(j, out, kRenderModes, "ItemRenderMode (\"Player\", \"Sell\", \"Buy\" or 0-2)");
}

void writeField(const ItemRenderMode& v, nlohmann::json& out) {
  out = std::string(kRenderModes[static_cast<std::size_t>(v)]);
}

void readField(const nlohmann::json& j, ItemCollector& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected an item object");
  // Filled apart from `out`, so a bad field that throws halfway leaves the caller's item
  // untouched, and a key left out of the data gets the struct's default (Price 0, Name "Item
  // Name") rather than what `out` held before.
  ItemCollector item;
  for (const auto& [key, value] : j.items()) {
    if (key == "Icon") {
      engine::readField(value, item.Icon, ctx);
    } else if (key == "Name") {
      engine::readField(value, item.Name, ctx);
    } else if (key == "Description") {
      engine::readField(value, item.Description, ctx);
    } else if (key == "Price") {
      engine::readField(value, item.Price, ctx);
    } else if (key == "ItemType") {
      readField(value, item.ItemType, ctx);
    } else if (key == "ItemPrefab") {
      engine::readField(value, item.ItemPrefab, ctx);
    } else if (key == "ItemPrefabDrop") {
      engine::readField(value, item.ItemPrefabDrop, ctx);
    } else {
      // A misspelt key is reported instead of silently leaving the default in place.
      throw engine::FieldError("unknown item field '" + key + "'");
    }
  }
  out = item;
}

void writeField(const ItemCollector& v, nlohmann::json& out) {
  out = nlohmann::json::object();
  out["Icon"] = v.Icon;
  out["Name"] = v.Name;
  out["Description"] = v.Description;
  out["Price"] = v.Price;
  writeField(v.ItemType, out["ItemType"]);
  out["ItemPrefab"] = v.ItemPrefab;
  out["ItemPrefabDrop"] = v.ItemPrefabDrop;
}

void readField(const nlohmann::json& j, ItemSlot& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected an item stack object");
  // Same scheme as for items: {"Index": 1} alone gives item 1 with Num 0 and Active false.
  ItemSlot slot;
  for (const auto& [key, value] : j.items()) {
    if (key == "Index") {
      engine::readField(value, slot.Index, ctx);
    } else if (key == "Num") {
      engine::readField(value, slot.Num, ctx);
    } else if (key == "Active") {
      engine::readField(value, slot.Active, ctx);
    } else {
      throw engine::FieldError("unknown item stack field '" + key + "'");
    }
  }
  out = slot;
}

void writeField(const ItemSlot& v, nlohmann::json& out) {
  out = nlohmann::json::object();
  out["Index"] = v.Index;
  out["Num"] = v.Num;
  out["Active"] = v.Active;
}

}  // namespace adventure
