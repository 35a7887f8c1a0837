#include "net/socket_manager.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "net_fixture.h"
#include "platform/base/crypto.h"

namespace kelt::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

class SocketManagerTest : public NetTest {
 protected:
  SocketManagerTest() {
    Run(R"(
      socket = SocketManager.instance
      for _, name in ipairs {"SOCKET_CONNECT", "SOCKET_CLOSE", "SOCKET_ERROR"} do
        EventManager.AddListener(socket, name, "test", function(text) hear(text and name .. " " .. text or name) end)
      end
      EventManager.AddListener(socket, SocketManager.SOCKET_DATA, "test", function(buffer)
        local ok, text = pcall(buffer.ReadString, buffer)
        hear(ok and text or "unreadable")
      end)
    )");
  }

  TcpPeer Connect() {
    Run(fmt::format("socket:Connect('localhost', {})", server.port()));
    EXPECT_THAT(Hear(1), ElementsAre("SOCKET_CONNECT"));
    return server.Accept();
  }

  // A frame whose payload is one short string.
  static std::string Message(const std::string& text) {
    const auto size = static_cast<char>(text.size());
    return std::string{static_cast<char>(size + 2), 0, 0, 0, size, 0} + text;
  }

  // A peer that sends one frame, then copies of `frame` as fast as it can, `count` in all, and one frame more.
  static std::thread Flood(TcpPeer& peer, const std::string& frame, int count, std::atomic<bool>& written) {
    std::string block;
    while (block.size() < (64 << 10)) block += frame;
    return std::thread([&peer, block, perBlock = static_cast<int>(block.size() / frame.size()), count, &written] {
      // A client that stops reading for good fails the expectations of the test.
      Guarded([&] {
        peer.Write(Message("first"));
        for (int sent = 0; sent < count; sent += perBlock) peer.Write(block);
        peer.Write(Message("last"));
        written = true;
        peer.Close();
      });
    });
  }

  // A listener that counts the frames that hold no string, and hears the others.
  void CountUnreadable() {
    Run(R"(
      EventManager.RemoveListener(socket, SocketManager.SOCKET_DATA, "test")
      unreadable = 0
      EventManager.AddListener(socket, SocketManager.SOCKET_DATA, "count", function(buffer)
        local ok, text = pcall(buffer.ReadString, buffer)
        if ok then hear(text) else unreadable = unreadable + 1 end
      end)
    )");
  }

  TcpServer server;
};

TEST_F(SocketManagerTest, AByteBufferKeepsItsByteOrders) {
  const auto written = reflect::FromValue<Bytes>(Run(R"(
    local w = ByteBuffer.New()
    w:WriteByte(255) w:WriteInt(1) w:WriteShort(258) w:WriteLong(-2) w:WriteFloat(1) w:WriteDouble(1)
    w:WriteString("abc") w:WriteBytes("\0") w:WriteBuffer("")
    local r = ByteBuffer.New(w:ToBytes())
    assert(r:ReadByte() == 255 and r:ReadInt() == 1 and r:ReadShort() == 258 and r:ReadLong() == -2)
    assert(r:ReadFloat() == 1 and r:ReadDouble() == 1)
    assert(r:ReadString() == "abc" and r:ReadBytes() == "\0" and r:ReadBuffer() == "")
    return w:ToBytes()
  )"));
  EXPECT_EQ(crypto::ToHex(written),
            "ff010000000201feffffffffffffff3f8000003ff00000000000000300616263010000000000000000");
}

TEST_F(SocketManagerTest, MisusingAByteBufferIsALuaError) {
  Run(R"(
    local function fails(buffer, method, ...) assert(not pcall(buffer[method], buffer, ...), method) end
    fails(ByteBuffer.New("abc"), "ReadInt")
    fails(ByteBuffer.New("\5\0a"), "ReadString")
    fails(ByteBuffer.New("\255\255\255\255"), "ReadBytes")
    fails(ByteBuffer.New(""), "WriteByte", 1)
    fails(ByteBuffer.New(""), "ToBytes")
    local w = ByteBuffer.New()
    fails(w, "ReadByte")
    fails(w, "WriteString", string.rep("x", 65536))
    assert(w:ToBytes() == "")
    w:Close()
    fails(w, "WriteInt", 1)
  )");
}

TEST_F(SocketManagerTest, FramesGoBothWaysUntilTheServerCloses) {
  TcpPeer peer = Connect();
  Run("socket.isLogin = socket.client.Connected local b = ByteBuffer.New() b:WriteString('hi') socket:SendMessage(b)");
  EXPECT_EQ(peer.Read(8), Message("hi"));

  const std::string split = Message("split");
  peer.Write(Message("a") + Message("b") + split.substr(0, 3));
  EXPECT_THAT(Hear(2), ElementsAre("a", "b"));
  peer.Write(split.substr(3, 4));
  Step(3);
  // An empty frame is whole with its length, also the last before the peer closes.
  peer.Write(split.substr(7) + "\0\0\0\0"s);
  EXPECT_THAT(Hear(2), ElementsAre("split", "unreadable"));
  peer.Write(Message("c") + "\0\0\0\0"s);
  peer.Close();
  EXPECT_THAT(Hear(4), ElementsAre("c", "unreadable", "SOCKET_CLOSE", "SOCKET_ERROR bytesRead < 1"));

  Run("assert(not socket.isLogin and socket.client == nil) socket:SendMessage(ByteBuffer.New())");
  EXPECT_TRUE(log.Contains(LogKind::Error, "client.connected----->>false"));
}

TEST_F(SocketManagerTest, ANewConnectionOwesNothingToTheOld) {
  TcpPeer old = Connect();
  old.Write(Message("a") + Message("half").substr(0, 7));
  Hear(1);
  Run("socket:Reconnect()");
  EXPECT_THAT(Hear(2), ElementsAre("SOCKET_CLOSE", "SOCKET_CONNECT"));
  TcpPeer replaced = server.Accept();
  replaced.Write(Message("intact"));
  EXPECT_THAT(Hear(1), ElementsAre("intact"));

  Run("kept = socket.client");
  TcpPeer current = Connect();
  EXPECT_EQ(replaced.ReadToEnd(), "");
  replaced.Reset();
  current.Write(Message("b"));
  EXPECT_THAT(Hear(1), ElementsAre("b"));
}

TEST_F(SocketManagerTest, RefusalsAndGarbageEndInAnError) {
  Run(fmt::format("socket:Connect('127.0.0.1', {})", TcpServer::RefusingPort()));
  EXPECT_THAT(Hear(2), ElementsAre("SOCKET_CLOSE", "SOCKET_ERROR Connection refused"));
  TcpPeer peer = Connect();
  peer.Write("\xff\xff\xff\xff!");
  EXPECT_THAT(Hear(2), ElementsAre("SOCKET_CLOSE", HasSubstr("the length -1")));

  Random random(1);
  for (int round = 0; round < 20; ++round) {
    Connect().Write("\x08\0\0\0"s + RandomText(random, 3000));
    ASSERT_TRUE(WaitUntil([] { return !SocketManager::instance().client(); }));
    EXPECT_THAT(Hear(3).back(), HasSubstr("SOCKET_ERROR"));
  }
}

TEST_F(SocketManagerTest, AFrameAboveTheLimitEndsTheConnectionBeforeItsBytesAreHeld) {
  const int defaultLimit = SocketManager::maxFrameLength;
  EXPECT_EQ(defaultLimit, 16 << 20);
  TcpPeer peer = Connect();
  peer.Write("\xff\xff\xff\x7f" + std::string(100, 'x'));
  EXPECT_THAT(Hear(2), ElementsAre("SOCKET_CLOSE", HasSubstr(fmt::format("at localhost:{} sent a frame with the length "
                                                                         "2147483647, above the 16777216 allowed",
                                                                         server.port()))));

  Run("SocketManager.maxFrameLength = 7");
  peer = Connect();
  peer.Write(Message("12345") + Message("123456"));
  EXPECT_THAT(Hear(3), ElementsAre("12345", "SOCKET_CLOSE", HasSubstr("the length 8, above the 7 allowed")));
  SocketManager::maxFrameLength = defaultLimit;
}

// A script that takes one event a frame, against a peer that sends half a megabyte of empty frames.
TEST_F(SocketManagerTest, AFloodOfFramesWaitsWithThePeerAndLosesNothing) {
  CountUnreadable();
  TcpPeer peer = Connect();
  EventManager::instance().LimitQueueProcesing = true;
  constexpr int kEmptyFrames = 1 << 17;
  std::atomic<bool> written = false;
  std::thread flood = Flood(peer, "\0\0\0\0"s, kEmptyFrames, written);

  // Everything fits in the sockets' buffers, and the frames after give the client time to read it all.
  const size_t calm = ResidentBytes();
  size_t growth = 0;
  int frames = 0;
  EXPECT_TRUE(StepUntil([&] {
    growth = std::max(growth, std::max(ResidentBytes(), calm) - calm);
    return written && ++frames > 200;
  }));
  EventManager::instance().LimitQueueProcesing = false;
  EXPECT_THAT(Hear(4), ElementsAre("first", "last", "SOCKET_CLOSE", "SOCKET_ERROR bytesRead < 1"));
  flood.join();
  // The address sanitizer holds freed blocks back for a while, so there resident memory also counts what was taken.
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(growth, size_t{24} << 20);
#else
  EXPECT_LT(growth, size_t{4} << 20);
#endif
  EXPECT_EQ(reflect::FromValue<int>(Run("return unreadable")), kEmptyFrames);
}

// The collector that a flood paces may run a script's finaliser, which may close the socket; the frames that came with
// the same read are the last that a script hears.
TEST_F(SocketManagerTest, AFinaliserThatClosesTheSocketEndsItsFrames) {
  Run(R"(
    EventManager.RemoveListener(socket, SocketManager.SOCKET_DATA, "test")
    EventManager.AddListener(socket, SocketManager.SOCKET_DATA, "count", function() if closed then late = late + 1 end end)
    EventManager.AddListener(socket, SocketManager.SOCKET_CLOSE, "count", function() closed = true end)
    late = 0
  )");
  std::string frames;
  for (int i = 0; i < 1000; ++i) frames += Message("x");
  for (int round = 0; round < 20; ++round) {
    TcpPeer peer = Connect();
    Run("closed = false setmetatable({}, {__gc = function() socket:Close() end})");
    while (SocketManager::instance().client()) {
      peer.Write(frames);
      Step(1);
    }
    EXPECT_THAT(Hear(1), ElementsAre("SOCKET_CLOSE"));
  }
  EXPECT_EQ(reflect::FromValue<int>(Run("return late")), 0);
}

// A script that takes every event as it comes makes garbage as fast as the peer sends. The collector must keep up
// with it, and with the buffers that it holds outside Lua.
TEST_F(SocketManagerTest, AFloodTakenAsItComesLeavesNoPileOfGarbage) {
  CountUnreadable();
  // A game holds something, and the collector's pace depends on how much.
  Run("held = {} for i = 1, 50000 do held[i] = {i, tostring(i)} end");
  // The address sanitizer takes six times as long for each frame.
  constexpr int kShare = kSanitized ? 4 : 1;
  const struct {
    std::string frame;
    int count;
  } floods[] = {
      // The payloads, which Lua does not see, first, while freed blocks cannot hide their growth.
      {"\xfc\x0f\0\0\xff\xff"s + std::string(4090, 'x'), (1 << 15) / kShare},
      {"\0\0\0\0"s, (1 << 18) / kShare},
  };
  for (const auto& [frame, count] : floods) {
    SCOPED_TRACE(frame.size());
    LuaMachine::CollectGarbage();
    TcpPeer peer = Connect();
    std::atomic<bool> written = false;
    std::thread flood = Flood(peer, frame, count, written);
    const size_t calm = ResidentBytes();
    const size_t calmLua = lua().memoryBytes();
    size_t growth = 0;
    size_t luaGrowth = 0;
    // Frame after frame without a pause, as fast as a game would take the events.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (SocketManager::instance().client() && std::chrono::steady_clock::now() < deadline) {
      Step(1, 0.001);
      growth = std::max(growth, std::max(ResidentBytes(), calm) - calm);
      luaGrowth = std::max(luaGrowth, std::max(lua().memoryBytes(), calmLua) - calmLua);
    }
    EXPECT_THAT(Hear(4), ElementsAre("first", "last", "SOCKET_CLOSE", "SOCKET_ERROR bytesRead < 1"));
    flood.join();
    EXPECT_EQ(reflect::FromValue<int>(Run("local n = unreadable unreadable = 0 return n")), count);
    EXPECT_LT(luaGrowth, size_t{12} << 20);
    // Freed blocks wait a while with the address sanitizer, so only Lua's own count tells there.
    if (!kSanitized) {
      EXPECT_LT(growth, size_t{24} << 20);
    }
  }
}

}  // namespace
}  // namespace kelt::test
