// The names scene data and buttons use for the producer and building components: every field a
// scene may set and every operation a control may call, under its exact name.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/registry.h"

namespace {

// Checks that the global component registry knows four component types and that each field and
// method listed for them can be found under its exact name. Every entry of kNames drives one
// parameterized run: the type is looked up once, then its two lists are checked against it. The
// shared lists are joined by helper functions while the tables are initialised at program start,
// so they must stand above the tables that copy them. The check runs only from list to registry,
// so a registered name that is absent here goes unreported.
struct Names {
  const char* type;
  std::vector<const char*> fields;
  std::vector<const char*> methods;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its type name
// instead of the raw bytes of the struct.
void PrintTo(const Names& n, std::ostream* os) {
  *os << n.type;
}

const std::vector<const char*> kSlotFields = {
    "construtor1", "construtor2", "construtor3", "construtor4", "construtor5", "builder1",
    "builder2",    "builder3",    "builder4",    "builder5",    "construtor"};

// The list is taken by value, so the caller's list, such as kProducerFields, stays as it is while
// the copy gains the eleven slot names.
std::vector<const char*> withSlots(std::vector<const char*> fields) {
  fields.insert(fields.end(), kSlotFields.begin(), kSlotFields.end());
  return fields;
}

const std::vector<const char*> kProducerFields = {
    "tipo",       "tempogeral",  "nomepredio",    "levelLabel1",   "levelLabel2",
    "nameLabel1", "nameLabel2",  "priceLabel",    "efeito1",       "efeitoevoluir",
    "nopode",     "alerta_gold", "decoleta_gold", "nocoleta_gold", "basebuilding",
    "pickedbase", "somcoleta",   "nivel",         "build",         "goldmine1",
    "soma",       "pode",        "ganhomoeda",    "custoevolucao", "moeda",
    "elixir",     "building1",   "hora1",         "minuto1",       "segundo1",
    "atual",      "somageral"};

// For "goldmine" this gives 32 common names, 11 slot names and the cap, 44 in all.
std::vector<const char*> producerFields(const char* cap) {
  std::vector<const char*> fields = withSlots(kProducerFields);
  fields.push_back(cap);
  return fields;
}

const std::vector<const char*> kProducerMethods = {"coletar", "upgrade", "resetar", "addtempo",
                                                   "somar1"};

const Names kNames[] = {
    {"goldmine", producerFields("maxgoldprod"), kProducerMethods},
    {"elixirmine", producerFields("maxelixirprod"), kProducerMethods},
    {"prefeitura",
     withSlots({"tipo", "categoria", "nomepredio", "levelLabel1", "levelLabel2", "nameLabel1",
                "nameLabel2", "priceLabel", "nopode", "nopode2", "efeitoevoluir", "nivel", "build",
                "custoevolucao", "moeda", "elixir", "building1"}),
     {"upgrade", "upgrade2"}},
    {"TownHall1",
     {"tipo", "tempogeral", "nomepredio", "levelLabel", "nameLabel", "priceLabel", "efeitoevoluir",
      "efeito1", "nivel", "custoevolucao", "moeda", "hora1", "minuto1", "segundo1", "atual",
      "somageral"},
     {"upgrade", "resetar", "addtempo", "somar1"}},
};

class ComponentNames : public ::testing::TestWithParam<Names> {};

TEST_P(ComponentNames, EveryFieldAndOperationIsReflectedByItsName) {
  const Names& n = GetParam();
  const engine::ComponentType* type = engine::ComponentRegistry::global().find(n.type);
  ASSERT_NE(type, nullptr);
  for (const char* field : n.fields) EXPECT_NE(type->field(field), nullptr) << field;
  for (const char* method : n.methods) {
    const engine::MethodInfo* m = type->method(method);
    // A missing method ends the run here, because the next line reads through m. A missing field
    // only fails an EXPECT, so one run reports all missing fields.
    ASSERT_NE(m, nullptr) << method;
    EXPECT_EQ(m->arg, engine::MethodInfo::Arg::None) << method;
  }
  // The elixir collector's cap has its own name, not the mine's.
  if (std::string(n.type) == "elixirmine") {
    EXPECT_EQ(type->field("maxgoldprod"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Producers, ComponentNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
