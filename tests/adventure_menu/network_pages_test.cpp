// The shipped menu's network pages driven through the scripted GUI: where each button leads
// and what it sets on the co-op manager, the port field, the lobby's host buttons; and the
// lobby label of a listed host and the listing address setting.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>

#include "adventure/game/listing_setting.h"
#include "adventure/game/lobby_label.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/menu/character_creator.h"
#include "adventure/menu/mainmenu.h"
#include "engine/gui.h"
#include "menu_pages.h"
#include "support/game_harness.h"

namespace {

// Drives the menu one scripted frame at a time and checks what each button leaves behind. show()
// puts the page, the character screen and the manager in a known state, pass(name) presses a
// button, and a further plain pass() runs before page, flags and labels are read. Menu, character
// screen and manager belong to one loaded scene, so a case sets their fields directly and carries
// its state into the next unless show() clears it. The lobby label and the listing setting are
// checked as plain functions, without the menu.
class NetworkMenu : public menu_test::MenuPages {
 protected:
  adventure::Mainmenu& menu() { return g.component<adventure::Mainmenu>("/Main Menu"); }
  adventure::MultiplayerManager& mp() {
    return g.component<adventure::MultiplayerManager>("/Multiplayer");
  }
  /// Shows `page` with the character screen closed and the manager in a known state.
  void show(int page) {
    mp().KillGame();  // a game a case hosted ends
    creator().Active = false;
    // The page must change before the next frame: page 1 with the character screen closed would
    // fall back to page 0, and many cases end on page 1.
    menu().GoToPage(page);
    mp().refreshing = false;
    mp().OfflineMode = false;
    pass();
    // A hosted game gets a port of its own, clear of a real game's.
    if (page == 5 || page == 6) pass("", "38919");
  }
  const engine::ScriptedGui::Item* button(const std::string& text) {
    // The text must match in full, and the first match wins. The result points at the gui's own
    // item, not at a copy; nullptr means the last drawn page has no such button.
    for (const auto& i : gui.items())
      if (i.kind == "button" && i.text == text) return &i;
    return nullptr;
  }
};

TEST_F(NetworkMenu, EachButtonLeadsToItsPageAndSetsWhatItSays) {
  struct Case {
    int page;
    const char* button;
    int then;
    std::optional<bool> lanOnly;  ///< LanOnly afterwards (nullopt: untouched)
    bool characterScreen = false;
    bool refreshes = false;
  };
  // Read {5, "Host Game", 1, false, true} as: from page 5 the button leads to page 1, leaves
  // LanOnly false and opens the character screen without a refresh.
  const Case cases[] = {
      {0, "Network", 2, {}},
      {0, "Single Player", 1, {}, true},
      {2, "Host Game", 7, {}},
      {2, "Find Game", 4, {}, false, true},
      {2, "Connect IP", 3, {}},
      {2, "Back", 0, {}},
      {3, "Connect", 1, {}, true},
      {3, "Back", 2, {}},
      {4, "Refresh", 4, {}, false, true},
      {4, "Back", 2, {}},
      {5, "Host Game", 1, false, true},
      {5, "Back", 7, {}},
      {6, "Host Local Game", 1, true, true},
      {6, "Back", 7, {}},
      {7, "Master Server", 5, false},
      {7, "Local Game", 6, true},
      {7, "Back", 2, {}},
  };
  for (const Case& c : cases) {
    // Both starting values are needed for the rows with nullopt: with one alone, a button that
    // wrongly set LanOnly to that same value would pass.
    for (bool lan : {false, true}) {
      const std::string what = std::to_string(c.page) + " " + c.button;
      show(c.page);
      mp().LanOnly = lan;
      // The stale entry makes the emptiness check mean something: it is expected to go in the rows
      // that refresh and to stay in the others.
      mp().gameList = {"stale"};
      ASSERT_NE(button(c.button), nullptr) << what;
      pass(c.button);
      pass();
      EXPECT_EQ(menu().PageState, c.then) << what;
      EXPECT_EQ(mp().LanOnly, c.lanOnly.value_or(lan)) << what;
      EXPECT_EQ(creator().Active, c.characterScreen) << what;
      EXPECT_EQ(mp().refreshing, c.refreshes) << what;
      EXPECT_EQ(mp().gameList.empty(), c.refreshes) << what;
      // The std::string makes this a comparison of text; two const char* would compare addresses.
      EXPECT_EQ(mp().OfflineMode, std::string(c.button) == "Single Player") << what;
    }
  }
  // The character screen closed with "Main Menu" ends the game and goes back to the start.
  show(3);
  pass("Connect");
  pass();
  ASSERT_EQ(menu().PageState, 1);
  // Clearing the flag stands for closing the screen, and the next frame then takes page 1 back to
  // page 0.
  creator().Active = false;
  pass();
  EXPECT_EQ(menu().PageState, 0);
}

TEST_F(NetworkMenu, ThePortFieldReadsWholeNumbersAndKeepsTheLastGoodPort) {
  struct Case {
    const char* typed;
    int port;
  };
  // Each typed over the previous one's text.
  const Case cases[] = {{"26000", 26000}, {"abc", 26000},   {"", 26000},      {"70000", 26000},
                        {"0", 26000},     {"-5", 26000},    {"2601x", 26000}, {" 2602", 26000},
                        {"1", 1},         {"65535", 65535}, {"250001", 25000}};
  // On pages 5 and 6 show() has already typed 38919; the first row replaces it, so the refused
  // texts have the same port to keep on every page.
  for (int page : {3, 5, 6}) {
    show(page);
    for (const Case& c : cases) {
      pass("", c.typed);
      EXPECT_EQ(mp().Port, c.port) << page << " '" << c.typed << "'";
    }
  }
}

TEST_F(NetworkMenu, TheLobbyListsOneButtonPerHostAndPickingOneJoinsIt) {
  show(4);
  mp().refreshing = true;
  pass();
  EXPECT_TRUE(gui.drew("label", "Refreshing.."));
  mp().refreshing = false;
  mp().gameList.clear();
  pass();
  EXPECT_TRUE(gui.drew("label", "No game Found"));
  // These are labels in the form lobbyLabel() gives, the first with two addresses run together.
  mp().gameList = {"Room Ann  desktop 10.0.0.2192.168.1.4", "Room Bob  desktop 10.0.0.3",
                   "Room Cid  desktop 10.0.0.4"};
  pass();
  EXPECT_FALSE(gui.drew("label", "No game Found"));
  const engine::ScriptedGui::Item* first = button(mp().gameList[0]);
  ASSERT_NE(first, nullptr);
  for (std::size_t i = 0; i < mp().gameList.size(); ++i) {
    const auto* b = button(mp().gameList[i]);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->rect.w, 500);
    EXPECT_EQ(b->rect.h, 50);
    EXPECT_EQ(b->rect.x, first->rect.x);
    // A step of 60 with a height of 50 leaves a gap of 10, so the third button starts 120 below
    // the first.
    EXPECT_EQ(b->rect.y - first->rect.y, 60.0f * static_cast<float>(i));
  }
  // Set to true so that the false expected below can only come from picking the host.
  mp().LanOnly = true;
  // A copy, so the expected text holds even if the list changes in the frames that follow.
  const std::string bob = mp().gameList[1];
  pass(bob);
  pass();
  EXPECT_EQ(mp().ServerSelected, bob);
  EXPECT_FALSE(mp().LanOnly);
  EXPECT_TRUE(creator().Active);
  EXPECT_EQ(menu().PageState, 1);
}

TEST(LobbyLabel, IsTheGameNameASpaceAndTheAddressesRunTogether) {
  using net::listing::ListedHost;
  struct Case {
    ListedHost host;
    const char* label;
  };
  // The second text and the port never show up in the label. A host without addresses still gets
  // the space, hence "Solo " with its blank at the end.
  const Case cases[] = {
      {{"Room Ann  desktop", "", 25000, {"10.0.0.2", "192.168.1.4"}},
       "Room Ann  desktop 10.0.0.2192.168.1.4"},
      {{"Room Bob  desktop", "x", 25001, {"10.0.0.3"}}, "Room Bob  desktop 10.0.0.3"},
      {{"Solo", "", 1, {}}, "Solo "},
  };
  for (const Case& c : cases) EXPECT_EQ(adventure::lobbyLabel(c.host), c.label);
}

TEST(ListingSetting, DefaultsToThisDeviceAndTheFixedPortAndReadsTheStore) {
  struct Case {
    std::optional<std::string> address;
    std::optional<int> port;
    adventure::ListingSetting expected;
  };
  const std::uint16_t fixed = net::listing::kDefaultPort;
  const Case cases[] = {
      {{}, {}, {"127.0.0.1", fixed}},
      {"listing.example.org", 24000, {"listing.example.org", 24000}},
      {"10.0.0.9", {}, {"10.0.0.9", fixed}},
      {"", 0, {"127.0.0.1", fixed}},
      {"bad host", 70000, {"127.0.0.1", fixed}},
      {std::string(256, 'a'), -1, {"127.0.0.1", fixed}},
      {"::1", 65535, {"::1", 65535}},
  };
  for (const Case& c : cases) {
    testing_support::GameHarness g;
    // A key is written only if the row has a value, so an absent key and an empty text are tested
    // as two different cases.
    if (c.address) g.prefs.setString(adventure::kListingAddressKey, *c.address);
    if (c.port) g.prefs.setInt(adventure::kListingPortKey, *c.port);
    EXPECT_EQ(adventure::readListingSetting(g.prefs), c.expected) << c.address.value_or("-");
  }
}

}  // namespace

namespace {

TEST_F(NetworkMenu, APageChangeSlidesInAndTheRigMovesToThePagesPose) {
  adventure::Mainmenu& m = menu();
  ASSERT_GE(m.TargetLookat.size(), 8u);
  show(0);
  // Each step keeps nine tenths of delta, so 30 of them bring 1 down to about 0.04, under the
  // limit below.
  for (int i = 0; i < 30; ++i) pass();
  EXPECT_LT(m.delta, 0.05f);
  pass("Network");
  pass();
  // Reset to 1 at the change, then one step of (0 - delta) / 10.
  EXPECT_NEAR(m.delta, 0.9f, 1e-4f);
  const glm::vec3 target = m.TargetLookat[2]->transform().position();
  const float before = glm::distance(m.transform().position(), target);
  for (int i = 0; i < 600; ++i) pass();
  // The limit is one percent of the distance at the start, but not less than 0.01, so a rig that
  // starts close to its target is not held to a vanishing limit.
  EXPECT_LT(glm::distance(m.transform().position(), target), 0.01f * std::max(before, 1.0f));
  EXPECT_LT(m.delta, 1e-3f);
}

}  // namespace

namespace {

/// The menu of a game whose settings name another listing.
class ListedMenu : public NetworkMenu {
 protected:
  // The address is stored before the base SetUp loads the scene, so it is there from the menu's
  // first frame.
  void SetUp() override {
    g.prefs.setString(adventure::kListingAddressKey, "10.1.2.3");
    NetworkMenu::SetUp();
  }
};

TEST_F(ListedMenu, HostingOnTheListingHostsAndNamesTheListingOfTheSettings) {
  show(7);
  // Page 5 is reached by its button here, not by show(), so the port field has not been filled and
  // the test types its own.
  pass("Master Server");
  pass();
  pass("", "38917");  // a port of its own, clear of a real game's
  pass("Host Game");
  for (int i = 0; i < 3; ++i) pass();
  EXPECT_EQ(mp().Port, 38917);
  EXPECT_FALSE(mp().LanOnly);
  EXPECT_TRUE(creator().Active);
  EXPECT_FALSE(mp().IsPlaying) << "the host plays once its hero starts";
  EXPECT_TRUE(gui.drew("label", "Online Is Server IP: 10.1.2.3 (0) Players "));
  mp().KillGame();
}

}  // namespace
