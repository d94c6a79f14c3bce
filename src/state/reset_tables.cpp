// The new-game tables, row for row as the game design states them, and the army reset.
#include "state/reset_tables.h"

#include <array>

namespace state::reset_tables {

namespace {

using K = SaveKeys;

// Campaign loot by row n: gold and elixir still to be taken from level n (0: tutorial).
struct LootRow {
  int n, gold, elixir;
};
// clang-format off
constexpr std::array<LootRow, 14> kLoot{{
    {0, 400, 400},    {1, 400, 400},    {2, 400, 700},    {3, 700, 700},    {4, 1000, 1000},
    {5, 1000, 1500},  {6, 1500, 2000},  {7, 2500, 2500},  {8, 3500, 2500},  {9, 3500, 5000},
    {10, 4500, 6000}, {11, 6000, 5000}, {12, 6500, 6000}, {13, 6500, 6000},
}};
// clang-format on

// Starting positions of the buildings a new village shows.
struct Position {
  int id;
  float x, y, z;
};
constexpr std::array<Position, 11> kPositions{{
    {1, 12.23714f, 0, 4.071667f},    // first gold mine
    {8, 18.42232f, 0, 11.91105f},    // first elixir collector
    {15, -6.233223f, 0, 4.575367f},  // first builder hut
    {16, -5.30961f, 0, 13.07211f},   // second builder hut
    {20, 20.52364f, 0, 0.9078484f},  // first gold storage
    {25, 25.46722f, 0, 11.15136f},   // first elixir storage
    {29, 19.38035f, 0, -8.00527f},   // first cannon
    {35, 3.943535f, 0, 3.369038f},   // seventh cannon
    {36, -1.89698f, 0, -9.74879f},   // first army camp
    {40, 9.0898f, 0, -10.4439f},     // first barracks
    {100, 5.084095f, 0, 11.97841f},  // town hall
}};

void placeAll(KeyWriteTable& t, std::initializer_list<NumberRange> ranges, float x, float y,
              float z) {
  for (NumberRange r : ranges) {
    for (int id : r.numbers()) t.position(id, x, y, z);
  }
}

// Table A: every frame of the first scene of a new game.
std::vector<KeyWrite> buildEveryFrame() {
  KeyWriteTable t;
  t.ints({K::level}, 1);
  t.ints({K::xp}, 0);
  t.ints({K::moeda, K::elixir}, 750);
  t.ints({K::gema}, 500);
  t.ints({K::trofeu}, 0);
  t.set(K::temevolucao(1), 1);
  t.ints({K::mine, K::hut, K::camp}, 1);
  t.ints({K::collector, K::gstorage, K::estorage, K::barrack, K::wp_cannon, K::wp_cannon2}, 0);
  t.ints({K::level_goblin}, 0);
  t.ints({K::level_geral_campanha}, 1);
  t.ints(K::estrela1, kCampaignLevels, 0);  // "estrela11" .. "estrela112"
  t.ints({K::somahero}, 0);
  for (int id : {1, 15, 35}) t.set(K::totalcomprado(id), 1);
  t.ints({K::saque_moeda, K::saque_elixir}, 400);
  for (const LootRow& row : kLoot) {
    t.set(K::saque_moedaLevel(row.n), row.gold);
    t.set(K::saque_elixirLevel(row.n), row.elixir);
  }
  for (const Position& p : kPositions) t.position(p.id, p.x, p.y, p.z);
  // The other slots of mines, collectors, huts, storages, camps and barracks: at the origin.
  placeAll(t, {{2, 7}, {9, 14}, {17, 19}, {21, 23}, {26, 28}, {37, 38}, {41, 43}}, 0, 0, 0);
  return std::move(t).rows();
}

// Table B: once, 0.2 s after the first scene starts. The rows "as in table A" copy A's value.
std::vector<KeyWrite> buildOnce() {
  const std::vector<KeyWrite>& a = everyFrame();
  KeyWriteTable t;
  t.ints({K::heroblock}, 0);
  for (int k : kTroopKinds.numbers()) t.set(K::tempoheroblock(k), kTrainingTimes[k]);
  t.ints(K::temevolucao, {2, 5}, 1);
  t.sameAs(a, {K::level, K::xp, K::moeda, K::elixir, K::gema});
  t.sameAs(a, {K::temevolucao(1)});
  t.sameAs(a, {K::mine, K::collector, K::gstorage, K::estorage, K::hut, K::camp, K::barrack});
  t.sameAs(a, {K::totalcomprado(1), K::totalcomprado(15), K::totalcomprado(35)});
  for (int id : {1, 15, 29, 35, 36, 40, 100}) t.positionAs(a, id);
  // Table A puts 8, 16, 20 and 25 back in their places on the next frame.
  placeAll(t, {{2, 14}, {16, 23}, {25, 28}, {37, 38}, {41, 43}}, 0, 0, 0);
  return std::move(t).rows();
}

// The army reset: the army emptied, the training times of a new game.
std::vector<KeyWrite> buildArmyReset() {
  KeyWriteTable t;
  t.ints(K::tropa, kTroopKinds, 0);
  t.ints({K::treinadas}, 0);
  for (int k : kTroopKinds.numbers()) t.set(K::tempoheroblock(k), kTrainingTimes[k]);
  return std::move(t).rows();
}

}  // namespace

const std::vector<KeyWrite>& everyFrame() {
  static const std::vector<KeyWrite> table = buildEveryFrame();
  return table;
}

const std::vector<KeyWrite>& once() {
  static const std::vector<KeyWrite> table = buildOnce();
  return table;
}

const std::vector<KeyWrite>& armyReset() {
  static const std::vector<KeyWrite> table = buildArmyReset();
  return table;
}

}  // namespace state::reset_tables
