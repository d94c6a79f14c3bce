// The GUI styles table: what a description sets, what it refuses, and that the shipped styles
// read (text against panels, captions against buttons).
#include "engine/gui_skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/assets.h"

namespace {

using engine::Color;
using engine::GuiSkin;
using engine::GuiSkinError;
using engine::GuiSkins;

// Checks the table of GUI styles, in which JSON objects keyed by style name become GuiSkin values
// found by that name. Hand-written descriptions show how fields, defaults and errors behave, with
// a bad entry reported through GuiSkinError. The shipped table is then loaded from the real assets
// and its colour pairs are measured with the contrast helpers below. A folder that has no table
// counts as an empty set of styles.
TEST(GuiSkins, ADescriptionSetsItsFieldsAndTheRestKeepTheirDefaults) {
  const GuiSkins skins = GuiSkins::fromJson(nlohmann::json::parse(R"({
    "dark": {"text": "#ff000080", "button": [0, 0.5, 1], "fontSize": 20, "borderSize": 0},
    "plain": {}
  })"));
  EXPECT_EQ(skins.size(), 2u);
  const GuiSkin* dark = skins.find("dark");
  ASSERT_NE(dark, nullptr);
  // The last hex pair is alpha: 0x80 is 128, so 128 / 255. The three-number list below has no
  // alpha and gets 1.
  EXPECT_EQ(dark->text, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(dark->button, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(dark->fontSize, 20.0f);
  EXPECT_EQ(dark->borderSize, 0.0f);
  EXPECT_EQ(dark->panel, GuiSkin{}.panel);
  ASSERT_NE(skins.find("plain"), nullptr);
  EXPECT_EQ(*skins.find("plain"), GuiSkin{});
  // A miss gives null, with no fallback style, so callers have to test the pointer.
  EXPECT_EQ(skins.find(""), nullptr);
  EXPECT_EQ(skins.find("Dark"), nullptr) << "names are exact";
}

TEST(GuiSkins, ABrokenDescriptionNamesTheStyleAndField) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([1, 2])", "expected an object of styles"},
      {R"({"a": 3})", "style 'a': expected an object"},
      {R"({"a": {"colour": "#fff"}})", "style 'a', colour: no such field"},
      {R"({"a": {"text": "red"}})", "style 'a', text: expected a colour"},
      {R"({"a": {"text": [1, 1]}})", "style 'a', text: expected a colour"},
      {R"({"a": {"panel": [1, "x", 1]}})", "style 'a', panel: expected a colour"},
      {R"({"a": {"rounding": -1}})", "style 'a', rounding: expected a number of at least 0"},
      {R"({"a": {"fontSize": "big"}})", "style 'a', fontSize: expected a number"},
      {R"({"a": {"fontSize": 0}})", "style 'a', fontSize: must be above 0"},
  };
  // A case that is wrongly accepted is recorded and the loop goes on, so one run shows every bad
  // case. Messages match as substrings, which lets a case give only the part that matters.
  for (const auto& c : cases) {
    try {
      GuiSkins::fromJson(nlohmann::json::parse(c.json));
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const GuiSkinError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.json << ": " << e.what();
    }
  }
}

// WCAG's relative luminance and contrast ratio of two opaque colours.
double luminance(const Color& c) {
  // Turns an sRGB channel into linear light: a straight line near black, a power curve above it.
  // White gives 1 in each channel, and the three weights below add up to 1.
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(const Color& a, const Color& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(GuiSkins, TheShippedStylesAreThereAndReadable) {
  engine::Assets assets(engine::Assets::defaultRoot());
  const GuiSkins skins = GuiSkins::load(assets);
  for (const char* name : {"hero", "popup", "menu"}) {
    const GuiSkin* s = skins.find(name);
    // This has to be an ASSERT: the lines below dereference s, and so do the look-ups after the
    // loop.
    ASSERT_NE(s, nullptr) << name;
    // The limits fall from 7 for running text to 4.5 for captions and 3 for the passing hover
    // state.
    EXPECT_GE(contrast(s->text, s->panel), 7.0) << name << ": text on its panels";
    EXPECT_GE(contrast(s->buttonText, s->button), 4.5) << name << ": captions on buttons";
    EXPECT_GE(contrast(s->buttonText, s->buttonHover), 3.0) << name << ": hovered captions";
    EXPECT_GE(s->panel.a, 0.8f) << name << ": panels hide the busy world behind them";
    EXPECT_GE(s->fontSize, 14.0f) << name;
  }
  // One look across the adventure: the screens share their buttons.
  EXPECT_EQ(skins.find("hero")->button, skins.find("menu")->button);
  EXPECT_EQ(skins.find("hero")->button, skins.find("popup")->button);
}

TEST(GuiSkins, AFolderWithoutTheTableHasNoStyles) {
  engine::Assets assets(std::filesystem::temp_directory_path() / "no-such-quillmoor-assets");
  // Loading must not throw here; the missing table simply gives zero styles.
  EXPECT_EQ(GuiSkins::load(assets).size(), 0u);
}

}  // namespace
