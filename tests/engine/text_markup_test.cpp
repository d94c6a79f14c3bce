// Colour markup read into runs: the chat's own lines, nesting, hex colours, and what is not a
// tag staying text.
#include <gtest/gtest.h>

#include "engine/text_markup.h"

namespace {

using engine::Color;
using engine::TextRun;

constexpr Color kBase{1, 1, 1, 1}, kYellow{1, 1, 0, 1},
    kGray{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}, kRed{1, 0, 0, 1},
    kTeal{0, 128 / 255.0f, 128 / 255.0f, 1};

TEST(TextMarkup, SplitsTextIntoColouredRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"<color=yellow>Ann : </color>hello", {{"Ann : ", kYellow}, {"hello", kBase}}},
      {"<color=gray>10.0.0.2 is Joined!</color>", {{"10.0.0.2 is Joined!", kGray}}},
      {"\nhi\n<color=red>a</color>", {{"\nhi\n", kBase}, {"a", kRed}}},
      // Nested tags come back to the outer colour.
      {"<color=red>a<color=#008080>b</color>c</color>d",
       {{"a", kRed}, {"b", kTeal}, {"c", kRed}, {"d", kBase}}},
      {"<COLOR=Yellow>x</Color>", {{"x", kYellow}}},
      {"<color=\"red\">x</color>", {{"x", kRed}}},
      {"<color=#ff000080>x</color>", {{"x", Color{1, 0, 0, 128 / 255.0f}}}},
      // Left open: coloured to the end.
      {"<color=red>open", {{"open", kRed}}},
      // Not tags this game reads: shown as typed.
      {"a </color> b", {{"a </color> b", kBase}}},
      {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", kBase}}},
      {"<color=#12>x", {{"<color=#12>x", kBase}}},
      {"<b>bold</b> 1 < 2 <color=red", {{"<b>bold</b> 1 < 2 <color=red", kBase}}},
      // Tags with nothing between them leave no empty runs.
      {"<color=red></color>", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::parseMarkup(c.text, kBase), c.runs) << c.text;
}

TEST(TextMarkup, DeepNestingStopsBeingMarkupAndStrippingKeepsTheWords) {
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "<color=red>";
  deep += "x";
  const auto runs = engine::parseMarkup(deep, kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, kRed);
  // The first 16 open; the rest are text.
  EXPECT_EQ(runs[0].text.size(), 24 * std::string("<color=red>").size() + 1);
  EXPECT_EQ(engine::stripMarkup("<color=yellow>Ann : </color>hello"), "Ann : hello");
}

}  // namespace
