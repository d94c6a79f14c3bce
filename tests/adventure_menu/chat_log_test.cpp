// The chat log on the co-op manager's object: lines go to every peer through the network role
// and come back as remote calls; offline a line is dropped; Return starts and ends typing and
// sends the hero's tagged line; the log hides a few seconds after the last activity.
#include <gtest/gtest.h>

#include "adventure/common/network_role.h"
#include "adventure/game/chat_log.h"
#include "adventure/game/multiplayer_manager.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace {

/// A networked role of one peer: a call to all comes back to the sender at once, as the
/// session delivers its own calls.
struct LoopbackRole : adventure::NetworkRole {
  bool on = true;
  std::vector<std::pair<std::string, adventure::RpcArgs>> sent;
  bool networked() const override { return on; }
  void send(const engine::GameObject& object, std::string_view name, adventure::RpcMode,
            const adventure::RpcArgs& args) override {
    sent.emplace_back(std::string(name), args);
    for (const auto& c : object.components())
      if (const auto* m = c->type() ? c->type()->method(std::string(name)) : nullptr)
        m->invoke(*c, std::get<std::string>(args.at(0)));
  }
};

class ChatLogTest : public testing::Test {
 protected:
  void SetUp() override {
    g.loadJson(R"({"objects": [{"name": "Multiplayer", "components": [
        {"type": "ChatLog", "ShowTextDuration": 5},
        {"type": "MultiplayerManager", "logManager": "@/Multiplayer"}]}]})");
    g.prefs.setString("PlayerTemp", "");
    frame();
    // In place of the manager's own (idle) session: the manager plays offline, the chat
    // goes through the loopback role.
    g.engine.provide<adventure::NetworkRole>(role);
    g.prefs.setString("PlayerTemp", "Ann");
    mp().OfflineMode = true;
    frame();
    ASSERT_TRUE(mp().IsPlaying);
  }
  adventure::ChatLog& chat() { return g.component<adventure::ChatLog>("/Multiplayer"); }
  adventure::MultiplayerManager& mp() {
    return g.component<adventure::MultiplayerManager>("/Multiplayer");
  }
  void frame(const char* type = nullptr) {
    if (type) gui.typeNext(type);
    g.engine.tick(testing_support::GameHarness::kFrame, &gui);
  }
  void pressReturn(const char* type = nullptr) {
    g.engine.input().feedKey("return", true);
    frame(type);
    g.engine.input().feedKey("return", false);
    frame();
  }
  LoopbackRole role;
  testing_support::GameHarness g;
  engine::ScriptedGui gui;
};

TEST_F(ChatLogTest, TheManagersLogIsTheChatAndALineGoesToEveryPeer) {
  EXPECT_EQ(mp().logManager.get(), &chat()) << "the scene wires the manager's log";
  EXPECT_EQ(chat().multiplayerManage.get(), &mp());
  chat().AddLog("<color=gray>10.0.0.2 is Joined!</color>");
  ASSERT_EQ(role.sent.size(), 1u);
  EXPECT_EQ(role.sent[0].first, "SendChatMessage");
  EXPECT_EQ(chat().Log, "\n<color=gray>10.0.0.2 is Joined!</color>");
  EXPECT_TRUE(chat().showLog);
  frame();
  // Drawn top left across the screen, 200 high, with its tags for the coloured text.
  bool drawn = false;
  for (const auto& i : gui.items())
    if (i.kind == "markupLabel") {
      drawn = true;
      EXPECT_EQ(i.text, chat().Log);
      EXPECT_EQ(i.rect.x, 10);
      EXPECT_EQ(i.rect.y, 10);
      EXPECT_EQ(i.rect.w, 1280);
      EXPECT_EQ(i.rect.h, 200);
    }
  EXPECT_TRUE(drawn);
  chat().Clear();
  EXPECT_EQ(chat().Log, "");
}

TEST_F(ChatLogTest, OfflineALineIsDropped) {
  role.on = false;
  chat().AddLog("hello");
  EXPECT_TRUE(role.sent.empty());
  EXPECT_EQ(chat().Log, "");
  EXPECT_FALSE(chat().showLog);
}

TEST_F(ChatLogTest, ReturnTypesAndSendsTheHerosTaggedLine) {
  pressReturn();
  EXPECT_TRUE(chat().ActiveChat);
  EXPECT_TRUE(chat().showLog) << "typing shows the log";
  EXPECT_TRUE(gui.drew("focus", "Chattext"));
  bool field = false;
  for (const auto& i : gui.items())
    field |= i.kind == "textField" && i.rect.x == 10 && i.rect.y == 210 && i.rect.w == 200 &&
             i.rect.h == 20;
  EXPECT_TRUE(field);
  // Return with nothing typed ends typing and sends nothing.
  pressReturn();
  EXPECT_FALSE(chat().ActiveChat);
  EXPECT_TRUE(role.sent.empty());
  EXPECT_FALSE(gui.drew("focus", "Chattext"));

  pressReturn();
  frame("hello");
  EXPECT_EQ(chat().chattext, "hello");
  pressReturn();
  ASSERT_EQ(role.sent.size(), 1u);
  EXPECT_EQ(std::get<std::string>(role.sent[0].second.at(0)), "<color=yellow>Ann : </color>hello");
  EXPECT_EQ(chat().Log, "\n<color=yellow>Ann : </color>hello");
  EXPECT_FALSE(chat().ActiveChat);
  EXPECT_EQ(chat().chattext, "");
}

TEST_F(ChatLogTest, TheLogHidesAfterTheLastActivityButNotWhileTyping) {
  chat().SendChatMessage("one");
  g.step(60 * 4);
  chat().SendChatMessage("two");  // a new line restarts the timer
  g.step(60 * 4);
  EXPECT_TRUE(chat().showLog);
  g.step(60 * 2);
  EXPECT_FALSE(chat().showLog);
  frame();
  EXPECT_FALSE(gui.drew("markupLabel", chat().Log));

  pressReturn();
  g.step(60 * 8);
  EXPECT_TRUE(chat().showLog) << "typing keeps the log up";
  pressReturn();
  g.step(60 * 6);
  EXPECT_FALSE(chat().showLog);
  // Off the game (the menu) nothing is drawn and Return is the menu's.
  mp().OfflineMode = false;  // the manager's IsPlaying follows it
  role.on = false;
  frame();
  chat().SendChatMessage("three");
  pressReturn();
  EXPECT_FALSE(chat().ActiveChat);
  EXPECT_FALSE(gui.drew("markupLabel", chat().Log));
  EXPECT_FALSE(gui.drew("focus", "Chattext"));
}

TEST_F(ChatLogTest, OnlyTheNewestLinesAreKept) {
  for (int i = 0; i < adventure::ChatLog::kMaxLines + 20; ++i)
    chat().SendChatMessage("line " + std::to_string(i));
  const std::string& log = chat().Log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), adventure::ChatLog::kMaxLines);
  EXPECT_EQ(log.rfind("\nline 20\n", 0), 0u) << log.substr(0, 40);
  EXPECT_TRUE(log.ends_with("\nline 119"));
}

}  // namespace
