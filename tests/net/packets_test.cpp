/*
 * Checks the parts beneath the connections without any network: scrambling and framing, inflation,
 * events with their listeners, and the buffers. Keys and frames are written out in hexadecimal,
 * since both ends must agree on them to the byte. The ring buffer's own scrambling is checked
 * against PacketUtil, so the two cannot drift apart.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "net/abstract_tcp_client.h"
#include "net/buffers/array_pool_fix_length.h"
#include "net/buffers/ring_buffer.h"
#include "net/events/net_data_event.h"
#include "net/msg_pack_serialize_help.h"
#include "net/packets/packet_util.h"
#include "platform/base/compression.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/reflect/value.h"

namespace kelt::test {
namespace {

using crypto::ToHex;

TEST(Packets, TheScramblerGivesTheKeysThatServersExpect) {
  const struct {
    int cmd, stamp;
    std::string_view key;
  } cases[] = {{266, 0, "b7"}, {263, 2, "1dc75d70"}, {770, 7, "4ae120beca8bf1cd"}, {-5, INT32_MAX, "6189ba4f8601"}};
  for (const auto& [cmd, stamp, key] : cases) {
    // Scrambling is an XOR, so zeros come out as the key itself, one byte for two hexadecimal
    // digits.
    Bytes zeros(key.size() / 2);
    PacketUtil::Encrypt(cmd, stamp, zeros);
    EXPECT_EQ(ToHex(zeros), key);
  }
}

TEST(Packets, AMissingBodyIsAnEmptyMapAndAnEmptyOneIsNothing) {
  // The empty map is the byte 0x80, which the key byte b7 of command 266 turns into 37. The length
  // is 10: nine header bytes after the length field and one of body.
  EXPECT_EQ(ToHex(AbstractTcpClient::TransBytes(266, std::nullopt, 0)), "0000000a0000010a000000000037");
  EXPECT_EQ(ToHex(AbstractTcpClient::TransBytes(-5, ByteSpan(), 2)), "00000009fffffffb0000000200");
  EXPECT_EQ(PacketUtil::ReadUInt32(crypto::FromHex("00fffffffb"), 1), -5);
}

TEST(Packets, ABodyMayInflateTo64MiBAndNoFurther) {
  Bytes plain(PacketUtil::kLargestInflatedBody);
  EXPECT_TRUE(PacketUtil::unCompressData(compression::ZlibCompress(plain, 1)));
  plain.push_back(0);
  EXPECT_FALSE(PacketUtil::unCompressData(compression::ZlibCompress(plain, 1)));
}

TEST(NetEvents, TypesAreHexadecimalAndBodiesConvertToPlainValues) {
  EXPECT_EQ(NetDataEvent::TypeOf(266), "010A");
  EXPECT_EQ(NetDataEvent::TypeOf(0x12345), "12345");
  EXPECT_EQ(NetDataEvent::TypeOf(-5), "FFFFFFFB");

  using reflect::Value;
  const Value body = NetDataEvent::Convert(MsgPackSerializeHelp::Deserialize(crypto::FromHex("81079201a161")));
  EXPECT_TRUE(body == Value(Value::Map{{"7", Value::List{1, "a"}}}));
}

TEST(NetEvents, HandlersAreListedOnceAndCalledNewestFirst) {
  struct Listener {
    void OnEvent(const NetEvent&) {
      calls.push_back(name);
      dispatcher.RemoveEventListener(silences);
    }
    EventDispatcher& dispatcher;
    std::string& calls;
    char name;
    const Listener* silences = nullptr;
  };
  EventDispatcher dispatcher;
  std::string calls;
  Listener a{dispatcher, calls, 'a'};
  Listener b{dispatcher, calls, 'b'};
  for (Listener* listener : {&a, &b, &a})
    dispatcher.AddEventListener("x", OnEventHandler::Of<&Listener::OnEvent>(listener));
  dispatcher.DispatchEvent(NetEvent("x"));
  dispatcher.DispatchEvent(NetEvent("y"));
  b.silences = &a;
  // Adding a again neither listed it twice nor moved it, so the first dispatch gave "ba". Here b
  // removes a before its turn, which adds just "b".
  dispatcher.DispatchEvent(NetEvent("x"));
  dispatcher.RemoveEventListener("x", OnEventHandler::Of<&Listener::OnEvent>(&b));
  dispatcher.DispatchEvent(NetEvent("x"));
  EXPECT_EQ(calls, "bab");
}

TEST(RingBuffer, WrapsAndRefusesWhatItCannotDo) {
  Bytes counting(22);
  std::iota(counting.begin(), counting.end(), 0);
  RingBuffer ring(16);
  ring.writeBuffer(ByteSpan(counting).first(10));
  // The start moves to 8 with 2 bytes left; the next 12 make 14 and wrap the end to (8 + 14) % 16
  // = 6.
  ring.clear(8);
  ring.writeBuffer(ByteSpan(counting).subspan(10));
  EXPECT_EQ(ring.end(), 6u);
  EXPECT_EQ(ring[13], 21);
  EXPECT_THROW(ring[14], Error);
  EXPECT_THROW(ring.writeBuffer(Bytes(3)), Error);
  EXPECT_THROW(ring.encrypt(1, 2, 15), Error);

  Bytes stored(14);
  // This scrambles in place across the wrap. Scrambling the flat copy again restores the bytes if
  // both ways use the same key byte at each position.
  ring.encrypt(770, 7, 14);
  ring.readBuffer(stored);
  PacketUtil::Encrypt(770, 7, stored);
  EXPECT_EQ(stored, ToBytes(ByteSpan(counting).subspan(8)));
  ring.writeBuffer(Bytes(2));
  ring.clear(99);
  EXPECT_EQ(ring.start() + ring.dataCount(), 0u);
}

TEST(ArrayPool, SharesOnlySmallArrays) {
  const ArrayPoolFixLength<uint8_t> pool;
  EXPECT_EQ(pool.Alloc(0), nullptr);
  // Callers that ask for the same small size get one and the same array, so none may count on its
  // content staying.
  EXPECT_EQ(pool.Alloc(1023), pool.Alloc(1023));
  EXPECT_NE(pool.Alloc(1024), pool.Alloc(1024));
}

}  // namespace
}  // namespace kelt::test
