// The chat log: sending, receiving, the hide timer and the typing line.
#include "adventure/game/chat_log.h"

#include <algorithm>

#include "adventure/common/network_role.h"
#include "adventure/game/multiplayer_manager.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(ChatLog);

void ChatLog::reflect(engine::Reflect<ChatLog>& r) {
  r.field("TextColor", &ChatLog::TextColor)
      .field("ShowTextDuration", &ChatLog::ShowTextDuration)
      .field("Log", &ChatLog::Log)
      .field("chattext", &ChatLog::chattext)
      .field("ActiveChat", &ChatLog::ActiveChat)
      .field("showLog", &ChatLog::showLog)
      .field("timeTemp", &ChatLog::timeTemp)
      .field("multiplayerManage", &ChatLog::multiplayerManage)
      .method("AddLog", &ChatLog::AddLog)
      .method("SendChatMessage", &ChatLog::SendChatMessage)
      .method("SetChatText", &ChatLog::SetChatText)
      .method("Clear", &ChatLog::Clear);
}

void ChatLog::start() {
  if (!multiplayerManage) multiplayerManage = gameObject().getComponent<MultiplayerManager>();
  if (!multiplayerManage) multiplayerManage = scene().findFirst<MultiplayerManager>();
  holdFocus();
}

void ChatLog::holdFocus() {
  if (engine().findService<TypingFocus>() != this) engine().provide<TypingFocus>(*this);
}

void ChatLog::onDestroy() {
  if (engine().findService<TypingFocus>() == this) engine().withdraw<TypingFocus>();
}

bool ChatLog::typing() const {
  return ActiveChat && playing();
}

float ChatLog::now() {
  // Unscaled: the log hides on time while the game is paused too.
  return static_cast<float>(engine().time().unscaledTime);
}

bool ChatLog::playing() const {
  return multiplayerManage && multiplayerManage->IsPlaying;
}

void ChatLog::showNow() {
  showLog = true;
  timeTemp = now();
}

void ChatLog::AddLog(const std::string& text) {
  NetworkRole& net = networkRole(engine());
  if (!net.networked()) return;  // no one to chat with
  net.send(gameObject(), "SendChatMessage", RpcMode::All, {text});
}

void ChatLog::SendChatMessage(const std::string& text) {
  // A host without a window keeps what was said in its log.
  engine::log("Chat: " + text);
  Log += "\n" + text;
  // Only the newest lines stay: the oldest go once there are more than kMaxLines.
  const auto lines = std::count(Log.begin(), Log.end(), '\n');
  if (lines > kMaxLines) {
    // Up to the newline that starts the oldest kept line.
    std::size_t cut = 0;
    for (auto n = lines - kMaxLines; n >= 0; --n) cut = Log.find('\n', cut) + (n > 0 ? 1 : 0);
    Log.erase(0, cut);
  }
  showNow();
}

void ChatLog::Clear() {
  Log.clear();
}

void ChatLog::update() {
  // A chat of a level that gave way to the game's own may have taken the focus for a moment.
  holdFocus();
  // Return belongs to the chat only in a game: on the menu it confirms the menu's own fields.
  if (playing() && engine().input().getKeyDown("return")) {
    if (ActiveChat && !chattext.empty()) {
      AddLog("<color=yellow>" + service<platform::PrefsStore>().getString("PlayerTemp") +
             " : </color>" + chattext);
      chattext.clear();
      ActiveChat = false;
    } else {
      ActiveChat = !ActiveChat;
      if (ActiveChat) showNow();
    }
  }
  if (ActiveChat) timeTemp = now();  // typing keeps the log up
  if (showLog && now() - timeTemp > ShowTextDuration) showLog = false;
}

void ChatLog::onGui(engine::Gui& gui) {
  if (!playing()) return;
  if (showLog) {
    gui.setColor(TextColor);
    gui.setLabelStyle(17.0f, false);
    gui.markupLabel({10, 10, gui.screenWidth(), 200}, Log);
    gui.setLabelStyle(16.0f, false);
    gui.setColor({1, 1, 1, 1});
  }
  if (ActiveChat) {
    gui.focusNextField("Chattext");
    chattext = gui.textField({10, 210, 200, 20}, chattext);
  }
}

}  // namespace adventure
