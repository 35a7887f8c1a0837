/*
 * Times 200,000 packets on their way from a local server into a Lua handler, through the game's
 * client and through a bare loop over a socket, with a limit of 3 for the first against the
 * second. Both read the same prepared stream and call the same Lua function, which counts the
 * packets and checks their order. Restart clears the count before each run, while the faults add
 * up over all runs and are reported at the end.
 */
#include <malloc.h>

#include <bit>
#include <cstring>
#include <thread>

#include "app/tick.h"
#include "comparison.h"
#include "net/abstract_tcp_client.h"
#include "net/packets/frame.h"
#include "net/packets/packet_util.h"
#include "net/tcp_game_client_for_lua.h"
#include "platform/script/lua_client.h"
#include "platform/web/tcp_socket.h"
#include "platform/world/scene_object.h"
#include "support/tcp_server.h"

namespace kelt::bench {
namespace {

constexpr int kPackets = 200'000;
constexpr size_t kBodySize = 64;
constexpr size_t kFrameSize = HEAD_SIZE + kBodySize;

// Each body starts with its packet's number.
constexpr std::string_view kScript = R"(
  local count, faults = 0, 0
  SocketClientLua = {NetStatuHandler = function() end}
  function SocketClientLua.DataIn(cmd, body)
    if string.unpack("i4", body) ~= count then faults = faults + 1 end
    count = count + 1
  end
  function Restart() count = 0 end
  function Count() return count end
  function Faults() return faults end
)";

class Host final : public LuaClient {
  void StartMain() override {}
};

std::string MakeStream() {
  std::string stream;
  for (int number = 0; number < kPackets; ++number) {
    // The array has 64 / 4 = 16 ints: the first is the packet's number, which the script checks,
    // and the rest are zero.
    const std::array<int, kBodySize / sizeof(int)> body{number};
    // The commands cycle from 100 to 107, so packet 9 goes out with command 101.
    stream += AsText(EncodeFrame(100 + number % 8, number + 2, std::bit_cast<std::array<uint8_t, kBodySize>>(body)));
  }
  return stream;
}

// Drains without waiting for frames.
void ReceiveThroughTheClient(LuaMachine& lua, int port) {
  lua.Call("Restart");
  TcpGameClientForLua::Connect("127.0.0.1", port, 1);
  while (lua.Call<int>("Count") < kPackets) {
    std::this_thread::yield();
    TickManager::GetIns().Update(1e-6f);
  }
  TcpGameClientForLua::Clear();
}

void ReceiveInABareLoop(LuaMachine& lua, int port) {
  lua.Call("Restart");
  const LuaFunction dataIn = lua.GetFunction("SocketClientLua.DataIn");
  TcpSocket socket("127.0.0.1", port, MAX_RECEIVE);
  socket.WaitConnected();
  Bytes buffer(MAX_RECEIVE);
  size_t filled = 0;
  for (int count = 0; count < kPackets;) {
    filled += *socket.Receive(std::span(buffer).subspan(filled));
    size_t at = 0;
    // Takes whole frames only. When two and a half have arrived, this stops after two, and the
    // half is moved to the front of the buffer for the next Receive to complete.
    for (; at + kFrameSize <= filled; at += kFrameSize, ++count) {
      const FrameHeader header = FrameHeader::Read(ByteSpan(buffer).subspan(at));
      const std::span body = std::span(buffer).subspan(at + HEAD_SIZE, kBodySize);
      // Works on the body in place, and must come before the call, because Lua reads the packet's
      // number from these bytes.
      PacketUtil::Encrypt(header.cmd, header.stamp, body);
      dataIn.Call(header.cmd, ByteSpan(body));
    }
    filled -= at;
    std::memmove(buffer.data(), buffer.data() + at, filled);
  }
}

double KilobytesInUse() {
  LuaMachine::CollectGarbage();
  // Blocks that the allocator mapped on their own are not part of uordblks, so hblkhd is added.
  const auto heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / 1024.0;
}

}  // namespace

KELT_BENCH(GamePackets) {
  const std::string stream = MakeStream();
  const test::TcpServer server([&](test::TcpPeer& peer) {
    peer.Write(stream);
    peer.ReadToEnd();
  });
  SceneObject::Create("Lua")->AddComponent<Host>();
  LuaMachine& lua = *LuaClient::GetMainState();
  lua.DoString(kScript);
  TcpGameClientForLua::New();

  // Taken once the script and the client are in place, so that only what the runs leave behind
  // counts.
  const double memoryBefore = KilobytesInUse();
  compare.Time(
      "200,000 packets into Lua, against a bare loop", 3, [&] { ReceiveThroughTheClient(lua, server.port()); },
      [&] { ReceiveInABareLoop(lua, server.port()); });
  compare.Report("packets lost or out of order", lua.Call<int>("Faults"), 0);
  compare.Report("KiB of memory kept afterwards", KilobytesInUse() - memoryBefore, 512);
}

}  // namespace kelt::bench
