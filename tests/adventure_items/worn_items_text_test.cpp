// The worn-items text: its exact form, and what reading a text from a peer makes of it.
#include <gtest/gtest.h>

#include "adventure/items/worn_items_text.h"

namespace {

using adventure::ItemSlot;
using adventure::parseWornItemsText;
using adventure::wornItemsText;

TEST(WornItemsText, ListsEveryPointsIndexThenEveryPointsFlagWithTrailingCommas) {
  EXPECT_EQ(wornItemsText({{7, 1, true}, {0, 0, false}, {0, 0, false}}),
            "7,0,0,|True,False,False,");
  EXPECT_EQ(wornItemsText({{1, 1, true}, {2, 0, true}}, '%'), "1,2,%True,True,");
  EXPECT_EQ(wornItemsText({}), "|");
}

TEST(WornItemsText, ReadsBackWhatItWrites) {
  const std::vector<ItemSlot> worn{{3, 1, false}, {12, 1, true}, {-1, 1, true}};
  const auto entries = parseWornItemsText(wornItemsText(worn));
  ASSERT_EQ(entries.size(), 4u);  // the trailing comma gives an empty last piece
  for (std::size_t i = 0; i < worn.size(); ++i) {
    ASSERT_TRUE(entries[i]) << i;
    EXPECT_EQ(entries[i]->index, worn[i].Index);
    EXPECT_EQ(entries[i]->worn, worn[i].Active);
  }
  EXPECT_FALSE(entries[3]);
}

TEST(WornItemsText, SkipsPositionsWithoutAWholeIndexOrAFlag) {
  struct Case {
    const char* text;
    std::vector<int> kept;  // positions read; -1 marks a skipped one
  };
  const Case cases[] = {
      {"x,2,|True,True,", {-1, 2}},            // not a number
      {"1.5,2,|True,False,", {-1, 2}},         // not a whole number
      {",2,|True,True,", {-1, 2}},             // empty index
      {"1,2,|True,,", {1, -1}},                // empty flag
      {"1,2,3,|True,", {1, -1, -1}},           // fewer flags than indices
      {"1,2,", {-1, -1}},                      // no flags at all
      {"99999999999,4,|True,True,", {-1, 4}},  // out of range
  };
  for (const Case& c : cases) {
    const auto entries = parseWornItemsText(c.text);
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      ASSERT_LT(i, entries.size()) << c.text;
      if (c.kept[i] < 0) {
        EXPECT_FALSE(entries[i]) << c.text << " at " << i;
      } else {
        ASSERT_TRUE(entries[i]) << c.text << " at " << i;
        EXPECT_EQ(entries[i]->index, c.kept[i]) << c.text;
      }
    }
  }
}

TEST(WornItemsText, AnyFlagOtherThanTrueMeansNotWorn) {
  const auto entries = parseWornItemsText("1,2,3,|True,False,true,");
  EXPECT_TRUE(entries[0]->worn);
  EXPECT_FALSE(entries[1]->worn);
  EXPECT_FALSE(entries[2]->worn);
}

}  // namespace
