// The wire format: every message survives a round trip, and the decoder refuses every kind
// of broken packet without reading past it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/byte_io.h"
#include "platform/net/call_table.h"
#include "platform/net/coop_calls.h"
#include "platform/net/wire.h"

using namespace net;

namespace {

// Wraps the arguments in an otherwise fixed call packet, so tests vary only the payload. The
// default name is 11 bytes long, and the offsets in BrokenPacketsAreRefusedByKind are counted from
// that length.
std::vector<std::uint8_t> callPacket(const Args& args, const std::string& name = "StateUpdate") {
  return encode(CallMsg{3, Target::AllBuffered, kNoPeer, 7, firstViewOf(3) + 2, name, args});
}

}  // namespace

TEST(Wire, EveryMessageRoundTrips) {
  // One value of each argument kind, with a non-ASCII string: in UTF-8 its length in bytes is
  // larger than its number of letters.
  Args args{
      42, -1.5f, true, std::string("héllo"), glm::vec3(1, 2, 3), glm::quat(0.5f, 0.5f, 0.5f, 0.5f)};
  std::vector<Message> messages{
      HelloMsg{5, -2},
      CallMsg{3, Target::One, 9, 7, firstViewOf(3), "SendChatMessage", args},
      CallMsg{0, Target::Others, kNoPeer, 0, kFirstViewId + 1, "Dead", {}},
      InstantiateMsg{2, 4, firstViewOf(2) + 1, 1, "Hero", glm::vec3(-1, 0, 8),
                     glm::quat(0, 1, 0, 0)},
      DestroyMsg{1, firstViewOf(1)},
      RemoveBufferedMsg{RemoveScope::Group, 1},
  };
  // Each message is encoded, decoded and encoded again, and the two byte strings must match. The
  // variant index is compared too, so a message cannot come back as another kind.
  for (const Message& m : messages) {
    std::vector<std::uint8_t> bytes = encode(m);
    DecodeError err;
    std::optional<Message> back = decode(bytes.data(), bytes.size(), &err);
    ASSERT_TRUE(back) << describe(err);
    EXPECT_EQ(encode(*back), bytes);
    EXPECT_EQ(back->index(), m.index());
  }
  // Little-endian, versioned: 'Q', version, kind, then the fields low byte first.
  std::vector<std::uint8_t> hello = encode(HelloMsg{0x0102, 0x03040506});
  // Nine bytes: three of header, two for 0x0102 as 02 01, four for 0x03040506 as 06 05 04 03.
  EXPECT_EQ(hello, (std::vector<std::uint8_t>{'Q', 1, 1, 0x02, 0x01, 0x06, 0x05, 0x04, 0x03}));
  // Equal bytes alone would not reveal a field that encode leaves out, so this call's fields are
  // compared directly. The loop's ASSERT has already shown that the message decodes, and the
  // temporaries live until the full expression ends.
  auto call =
      std::get<CallMsg>(*decode(encode(messages[1]).data(), encode(messages[1]).size(), nullptr));
  EXPECT_EQ(call.args, args);
  EXPECT_EQ(call.name, "SendChatMessage");
  EXPECT_EQ(call.to, 9);
}

TEST(Wire, EveryTruncationIsRefused) {
  std::vector<std::uint8_t> full =
      callPacket({1, 2.0f, std::string("text"), glm::vec3(1), glm::quat(1, 0, 0, 0)});
  // Tries every proper prefix, from zero bytes to one short of the full packet. A refusal must
  // also set an error other than None.
  for (std::size_t n = 0; n < full.size(); ++n) {
    DecodeError err;
    EXPECT_FALSE(decode(full.data(), n, &err)) << n;
    EXPECT_NE(err, DecodeError::None);
  }
}

TEST(Wire, BrokenPacketsAreRefusedByKind) {
  // Takes the bytes by value, so each case damages its own copy and the good packet stays intact.
  auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  const std::vector<std::uint8_t> good = callPacket({7});
  // header 3, origin 2, target 1, to 2, prefix 4, view 4, name 1+11, argc 1, type 1, int 4
  const std::size_t targetAt = 5, nameLenAt = 16, argcAt = 28, typeAt = 29;
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<std::uint8_t> longString = callPacket({std::string(kMaxStringArg + 1, 'x')});
  // The bool is the last argument, so its value is the packet's final byte; only 0 and 1 are valid
  // there.
  std::vector<std::uint8_t> badBool = callPacket({true});
  badBool.back() = 2;
  std::vector<std::uint8_t> nan = callPacket({std::numeric_limits<float>::quiet_NaN()});
  // Only the middle component is infinite, so a check of the first component alone would miss it.
  std::vector<std::uint8_t> inf =
      callPacket({glm::vec3(0, std::numeric_limits<float>::infinity(), 0)});
  std::vector<std::uint8_t> emptyName = encode(CallMsg{0, Target::All, 0, 0, 1, "", {}});
  // These zero bytes also lack the 'Q', yet TooLong is expected: the size has to be checked before
  // the header.
  std::vector<std::uint8_t> huge(kMaxPacketSize + 1, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    DecodeError expected;
  } cases[] = {
      {"empty", {}, DecodeError::Short},
      {"magic", patched(good, 0, 'X'), DecodeError::BadHeader},
      {"version", patched(good, 1, 2), DecodeError::BadHeader},
      {"kind", patched(good, 2, 99), DecodeError::BadKind},
      {"target", patched(good, targetAt, 9), DecodeError::BadTarget},
      {"name length past the end", patched(good, nameLenAt, 200), DecodeError::Short},
      {"argument count", patched(good, argcAt, kMaxArgs + 1), DecodeError::TooManyArgs},
      {"missing arguments", patched(good, argcAt, 3), DecodeError::Short},
      {"argument type", patched(good, typeAt, 6), DecodeError::BadArgType},
      {"trailing", trailing, DecodeError::Trailing},
      {"string over the limit", longString, DecodeError::BadValue},
      {"bool 2", badBool, DecodeError::BadValue},
      {"NaN float", nan, DecodeError::BadValue},
      {"infinite vector", inf, DecodeError::BadValue},
      {"empty name", emptyName, DecodeError::BadValue},
      {"too long", huge, DecodeError::TooLong},
  };
  // Confirms the counted offsets before any case relies on them; a shifted layout stops the test
  // here instead of patching the wrong bytes.
  ASSERT_EQ(good[nameLenAt], 11);
  ASSERT_EQ(good[argcAt], 1);
  for (const Case& c : cases) {
    // Starts at None, which no case expects, so a refusal that leaves the error unset also fails.
    DecodeError err = DecodeError::None;
    EXPECT_FALSE(decode(c.bytes.data(), c.bytes.size(), &err)) << c.what;
    EXPECT_EQ(err, c.expected) << c.what << ": " << describe(err);
  }
}

TEST(Wire, ArgumentDecoderUsesTheWholeSpan) {
  Args args{1, std::string("a"), glm::quat(1, 0, 0, 0)};
  std::vector<std::uint8_t> bytes;
  encodeArgs(args, bytes);
  // The optional equals args only if it holds a value, so this checks both success and content.
  EXPECT_EQ(decodeArgs(bytes.data(), bytes.size(), nullptr), args);
  bytes.push_back(0);
  DecodeError err;
  EXPECT_FALSE(decodeArgs(bytes.data(), bytes.size(), &err));
  EXPECT_EQ(err, DecodeError::Trailing);
  // A string length that claims more than is there allocates nothing and fails.
  std::vector<std::uint8_t> lying{1, static_cast<std::uint8_t>(ArgType::String), 0xFF, 0x0F, 'a'};
  // The length bytes FF 0F read low byte first as 4095, while a single character follows.
  EXPECT_FALSE(decodeArgs(lying.data(), lying.size(), &err));
  EXPECT_EQ(err, DecodeError::Short);
}

TEST(CallTable, CatalogueChecksCountTypesAndSizes) {
  CallTable table = coopCalls();
  const CallSpec* move = table.find("MoveToPositionRotation");
  ASSERT_TRUE(move);
  EXPECT_EQ(move->sender, Sender::Owner);
  EXPECT_EQ(table.find("StateUpdate")->sender, Sender::OwnerOrServer);
  EXPECT_EQ(table.find("Dead")->sender, Sender::Server);
  EXPECT_EQ(table.find("SendChatMessage")->sender, Sender::Any);
  // An unknown name gives a null pointer, so callers have to test the result before using it.
  EXPECT_FALSE(table.find("Teleport"));
  const CallSpec& items = *table.find("InventoryUpdate");
  // Types must match exactly, with no conversion: an int 1 is refused where 1.0f passes. The byte
  // limit is inclusive, so kMaxItemsBytes passes and one more fails.
  struct Case {
    const CallSpec* spec;
    Args args;
    CallError expected;
  } cases[] = {
      {move, {glm::vec3(1), glm::quat(1, 0, 0, 0), 1.0f, 2.0f}, CallError::None},
      {move, {glm::vec3(1), glm::quat(1, 0, 0, 0), 1.0f}, CallError::ArgCount},
      {move, {glm::vec3(1), glm::vec3(1), 1.0f, 2.0f}, CallError::ArgType},
      {move, {glm::vec3(1), glm::quat(1, 0, 0, 0), 1, 2.0f}, CallError::ArgType},
      {&items, {std::string(kMaxItemsBytes, 'i')}, CallError::None},
      {&items, {std::string(kMaxItemsBytes + 1, 'i')}, CallError::ArgSize},
  };
  for (const Case& c : cases) EXPECT_EQ(CallTable::checkArgs(*c.spec, c.args), c.expected);
}
