// The text forms of a hero save, read back from good and damaged texts.
#include <gtest/gtest.h>

#include "adventure/saves/save_format.h"

namespace {

using adventure::SavedStack;

// Checks the text functions behind a hero save with no scene or settings store: the hero list, the
// item lists as written, and the reader that takes them back. Names are divided by bars, a bag is
// two comma lists matched by place, and the worn text is indices, a percent sign and flags. The
// damage table fixes what is kept, what is dropped and how much counts as skipped.
TEST(HeroList, NamesRemovalAndTheNameRules) {
  EXPECT_EQ(adventure::heroNames("Ann|Bob|"), (std::vector<std::string>{"Ann", "Bob"}));
  // An empty name between two bars is passed over, and the last name needs no closing bar.
  EXPECT_EQ(adventure::heroNames("Ann||Bob"), (std::vector<std::string>{"Ann", "Bob"}));
  std::string rest;
  EXPECT_TRUE(adventure::removeHeroName("Ann|Bob|Cid|", "Bob", rest));
  EXPECT_EQ(rest, "Ann|Cid|");
  EXPECT_TRUE(adventure::removeHeroName("Ann|Bob|Cid|", "Ann", rest));
  EXPECT_EQ(rest, "Bob|Cid|");
  // "Bo" is only the start of "Bob", so whole names are compared. When nothing is removed, rest
  // still receives the full list.
  EXPECT_FALSE(adventure::removeHeroName("Ann|Bob|", "Bo", rest));
  EXPECT_EQ(rest, "Ann|Bob|");
  struct Case {
    const char* list;
    const char* name;
    bool ok;
  };
  // Case counts: "ann" is free although "Ann" is taken.
  for (const Case& c :
       {Case{"", "Ann", true}, Case{"", "", false}, Case{"Ann|", "Ann", false},
        Case{"Ann|", "ann", true}, Case{"Ann|", "A|B", false}, Case{"Ann|Bob|", "Bob", false}}) {
    EXPECT_EQ(adventure::heroNameProblem(c.list, c.name).empty(), c.ok)
        << "'" << c.name << "' in '" << c.list << "'";
  }
  EXPECT_EQ(adventure::heroNameProblem("Ann|", "Ann"), "A hero named Ann already exists");
}

TEST(ItemLists, WrittenFormsAreTheSaveFormat) {
  const std::vector<SavedStack> bag{{1, 1, true}, {2, 1, true}, {4, 3, true}};
  EXPECT_EQ(adventure::indexList(bag), "1,2,4,");
  EXPECT_EQ(adventure::countList(bag), "1,1,3,");
  EXPECT_EQ(adventure::wornList({{1, 1, true}, {0, 0, false}, {0, 0, false}}),
            "1,0,0,%True,False,False,");
}

TEST(ItemLists, DamagedTextsLoadWhatTheyCanAndCountTheRest) {
  struct Case {
    const char* name;
    const char* indices;
    const char* counts;
    const char* worn;
    std::vector<std::pair<int, int>> bag;  // index, count
    std::vector<bool> wornFlags;
    int skipped;
    bool restored;
  };
  // A bad index takes its count with it: in "1,x,4," with "1,1,3," the 4 still gets 3. A surplus
  // count is one skip as well. A lone "%" means nothing is worn yet still restores the bag, unlike
  // an empty worn text. A bad flag reads as false, so "Yes,True," keeps True on the second point.
  const Case cases[] = {
      {"whole",
       "1,2,4,",
       "1,1,3,",
       "1,0,0,%True,False,False,",
       {{1, 1}, {2, 1}, {4, 3}},
       {true, false, false},
       0,
       true},
      {"no worn key: nothing restored", "1,", "1,", "", {}, {}, 0, false},
      {"not a number", "1,x,4,", "1,1,3,", "1,%True,", {{1, 1}, {4, 3}}, {true}, 1, true},
      {"fewer counts than items", "1,2,4,", "1,5,", "%", {{1, 1}, {2, 5}}, {}, 1, true},
      {"more counts than items", "1,", "1,7,", "%", {{1, 1}}, {}, 1, true},
      {"bad count", "1,2,", "1,-,", "%", {{1, 1}}, {}, 1, true},
      {"minus one is an item index", "5,-1,", "1,1,", "%", {{5, 1}, {-1, 1}}, {}, 0, true},
      {"a bad flag keeps the later points in place",
       "",
       "",
       "3,4,%Yes,True,",
       {},
       {false, true},
       1,
       true},
      {"flags missing", "", "", "3,4,%True,", {}, {true, false}, 1, true},
  };
  for (const Case& c : cases) {
    const auto items = adventure::readItems(c.indices, c.counts, c.worn);
    EXPECT_EQ(items.hasWorn, c.restored) << c.name;
    std::vector<std::pair<int, int>> bag;
    for (const auto& s : items.bag) bag.emplace_back(s.index, s.num);
    EXPECT_EQ(bag, c.bag) << c.name;
    std::vector<bool> flags;
    for (const auto& w : items.worn) flags.push_back(w.active);
    EXPECT_EQ(flags, c.wornFlags) << c.name;
    EXPECT_EQ(items.skipped, c.skipped) << c.name;
  }
}

}  // namespace
