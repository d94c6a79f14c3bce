// The remote calls of the co-op adventure, as the dispatch table checks them.
#pragma once

#include "platform/net/call_table.h"

namespace net {

/// Longest chat line, worn-items text and scene or door name accepted from the wire.
inline constexpr std::size_t kMaxChatBytes = 512;
inline constexpr std::size_t kMaxItemsBytes = 2048;
inline constexpr std::size_t kMaxSceneBytes = 64;

/// Every call of the adventure's co-op game with its arguments and allowed sender.
CallTable coopCalls();

}  // namespace net
