// SHA-256 and HMAC-SHA256 against the published test vectors (FIPS 180-4 examples, RFC 4231).
#include <gtest/gtest.h>

#include <string>

#include "platform/clock/sha256.h"

namespace {

// Compares hex digests with expected text, for whole messages, for a message fed in pieces and for
// keyed hashes. Strings serve as plain byte buffers throughout, so keys and data may hold bytes
// that are not text. The hex reader takes two digits per byte, turning "0a" into one byte of value
// 10, and expects an even number of valid digits.
std::string unhex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

TEST(Sha256, MatchesTheStandardVectors) {
  struct Case {
    std::string message, digest;
  };
  // Padding adds one marker byte and an 8-byte length to fill 64-byte blocks: 55 + 9 = 64 still
  // fits one block, 56 spills into a second, and 64 needs a whole block of padding.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // 55, 56 and 64 bytes: the padding edges.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const Case& c : cases) {
    // Cut short because one message is a million characters long.
    SCOPED_TRACE(c.message.substr(0, 60));
    EXPECT_EQ(platform::toHex(platform::sha256(c.message)), c.digest);
  }
  // Fed in pieces, the digest is the same.
  platform::Sha256 pieces;
  // The pieces are 32 and 24 bytes, both shorter than a block, so the first must be kept until the
  // second arrives.
  pieces.update("abcdbcdecdefdefgefghfghighijhijk");
  pieces.update("ijkljklmklmnlmnomnopnopq");
  EXPECT_EQ(platform::toHex(pieces.finish()),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(HmacSha256, MatchesRfc4231) {
  struct Case {
    std::string key, data, mac;
  };
  // Key lengths of 4, 20 and 25 bytes fall short of the 64-byte block; 131 exceeds it.
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {unhex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      // A key longer than a block is hashed first.
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.substr(0, 40));
    EXPECT_EQ(platform::toHex(platform::hmacSha256(c.key, c.data)), c.mac);
  }
  EXPECT_TRUE(platform::constantTimeEquals("abc", "abc"));
  EXPECT_FALSE(platform::constantTimeEquals("abc", "abd"));
  // A matching prefix is not enough: lengths 3 and 2 already make the strings unequal.
  EXPECT_FALSE(platform::constantTimeEquals("abc", "ab"));
}

}  // namespace
