// The co-op chat: lines sent to every peer, the log drawn top left for a few seconds after the
// last line, and the line being typed after Return.
#pragma once

#include <string>

#include "adventure/common/typing_focus.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class MultiplayerManager;

/// The chat log. It sits on the co-op manager's object, so its "SendChatMessage" calls go
/// through the manager's networked identity and it travels with the manager between levels.
/// While its line is being typed it holds the keyboard (the engine's TypingFocus).
class ChatLog : public engine::Component, public TypingFocus {
 public:
  engine::Color TextColor{1, 1, 1, 1};  ///< colour of untagged text
  float ShowTextDuration = 5.0f;        ///< seconds the log stays after the last activity
  std::string Log;                      ///< all lines, newline-separated
  std::string chattext;                 ///< the line being typed
  bool ActiveChat = false;              ///< typing
  bool showLog = false;
  float timeTemp = 0.0f;  ///< (unscaled) time of the last activity
  engine::ComponentRef<MultiplayerManager> multiplayerManage;

  /// Lines kept: the window shows the newest few, and a flood of lines must not grow memory.
  static constexpr int kMaxLines = 100;

  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;
  void onDestroy() override;
  /// Typing a line in a game in play.
  bool typing() const override;

  /// Sends the line to every peer (this one too); offline it is dropped.
  void AddLog(const std::string& text);
  /// A line from a peer: appended (and logged as "Chat: " + text), and the log shows again.
  void SendChatMessage(const std::string& text);
  /// The line being typed becomes `text` (scripts; in the window the text field types it).
  void SetChatText(const std::string& text) { chattext = text; }
  /// Empties the log.
  void Clear();

  static void reflect(engine::Reflect<ChatLog>& r);

 private:
  bool playing() const;
  /// Makes this chat the engine's typing focus (again, after another chat gave it up).
  void holdFocus();
  float now();
  void showNow();
};

}  // namespace adventure
