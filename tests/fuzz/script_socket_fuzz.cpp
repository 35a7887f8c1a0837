// The scripts' own socket: length-prefixed frames from a real TCP peer, read by a Lua listener through ByteBuffer; and
// ByteBuffer's reads on their own.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/client.h"
#include "app/event_manager.h"
#include "fuzz/fuzz_target.h"
#include "net/buffers/byte_buffer.h"
#include "net/socket_manager.h"
#include "platform/reflect/marshal.h"
#include "platform/script/lua_machine.h"
#include "platform/web/tcp_socket.h"
#include "platform/world/frame_loop.h"

namespace kelt::fuzz {

namespace {

// Setup makes the Lua machine and the listener once, and all inputs share them. Lua globals
// therefore outlive an input, and ThroughSocket has to set them afresh.
std::unique_ptr<LuaMachine> lua;
std::unique_ptr<TcpListener> listener;

// Each byte of `reads` picks the next read; a failed read is a Lua error, which the listener catches.
constexpr std::string_view kListeners = R"(
  local socket = SocketManager.instance
  local reads = {"ReadByte", "ReadInt", "ReadShort", "ReadLong", "ReadFloat", "ReadDouble", "ReadString", "ReadBytes",
                 "ReadBuffer"}
  connected, ended = false, false
  EventManager.AddListener(socket, SocketManager.SOCKET_CONNECT, "fuzz", function() connected = true end)
  EventManager.AddListener(socket, SocketManager.SOCKET_DATA, "fuzz", function(buffer)
    for i = 1, #plan do
      if not pcall(buffer[reads[plan:byte(i) % #reads + 1]], buffer) then break end
    end
  end)
  for _, name in ipairs {SocketManager.SOCKET_CLOSE, SocketManager.SOCKET_ERROR} do
    EventManager.AddListener(socket, name, "fuzz", function() ended = true end)
  end
)";

// Nothing else in this target advances the frame loop or the event manager after Setup, so every
// wait for the socket has to go through here.
void Step() {
  FrameLoop::Step();
  EventManager::instance().Update();
}

// Steps frames until the Lua global is true. Loopback answers at once, so a long wait is a hang.
void StepUntil(const std::string& global) {
  // Measured on the steady clock, because ConfigureApplication has frozen the application's own.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!reflect::FromValue<bool>(lua->DoString("return " + global))) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "The scripts' socket never became %s\n", global.c_str());
      std::abort();
    }
    Step();
  }
}

void ThroughSocket(FuzzInput& input) {
  lua->SetGlobal("plan", reflect::ToValue(std::string(input.TakeText())));
  // Must come before Connect. A flag still true from the last input would end the waits below at
  // once.
  lua->DoString("connected, ended = false, false");
  SocketManager::instance().Connect("127.0.0.1", listener->port());
  StepUntil("connected");
  // Accepting after the client has connected works on a single thread, because the system
  // completes a loopback connection while it waits in the listener's queue.
  const std::unique_ptr<TcpSocket> peer = listener->Accept();
  while (!input.empty()) {
    // Two bytes of input give each piece a length from 1 to 8192, so frames arrive split or joined
    // at any point. The bytes 5, 0 make a piece of 6.
    peer->Send(input.Take(input.Number<uint16_t>() % 8192 + 1));
    // A frame between the pieces lets the client read one before the next is sent.
    Step();
  }
  // The listeners set "ended" on a close or an error, so the peer has to hang up before the wait
  // for it.
  peer->Close();
  StepUntil("ended");
  SocketManager::instance().Close();
}

void ReadBuffer(FuzzInput& input) {
  const ByteSpan plan = input.TakeSized();
  ByteBuffer buffer(ToBytes(input.Rest()));
  for (const uint8_t read : plan) {
    // The numbers follow the order of the Lua table "reads", which has a ninth entry, ReadBuffer.
    // Plan bytes 0 to 7 therefore mean the same in both, but 8 is ReadBuffer there and ReadByte
    // here.
    switch (read % 8) {
      case 0:
        (void)buffer.ReadByte();
        break;
      case 1:
        (void)buffer.ReadInt();
        break;
      case 2:
        (void)buffer.ReadShort();
        break;
      case 3:
        (void)buffer.ReadLong();
        break;
      case 4:
        (void)buffer.ReadFloat();
        break;
      case 5:
        (void)buffer.ReadDouble();
        break;
      case 6:
        (void)buffer.ReadString();
        break;
      default:
        (void)buffer.ReadBytes();
        break;
    }
  }
}

// Writes one value for each kind of read, in the order of the plan 0 to 7 in MakeSeeds, so that
// the whole plan can succeed on it.
Bytes Payload() {
  ByteBuffer buffer;
  buffer.WriteByte(7);
  buffer.WriteInt(-3);
  buffer.WriteShort(513);
  buffer.WriteLong(1 << 20);
  buffer.WriteFloat(1.5f);
  buffer.WriteDouble(-2.25);
  buffer.WriteString("Ríona");
  buffer.WriteBytes(AsBytes("\x01\x02"));
  return buffer.ToBytes();
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
  lua = std::make_unique<LuaMachine>();
  lua->Bind();
  // Needs Bind first, as the script uses SocketManager and EventManager as it loads.
  lua->DoString(kListeners);
  listener = std::make_unique<TcpListener>();
}

void Run(FuzzInput& input) {
  if (input.Byte() % 2 == 0) return ThroughSocket(input);
  ReadBuffer(input);
}

std::vector<Bytes> MakeSeeds() {
  const Bytes payload = Payload();
  // The frame that SendMessage writes: the payload after its length.
  ByteBuffer frame;
  frame.WriteBytes(payload);
  const Bytes framed = frame.ToBytes();
  const Bytes plan = {0, 1, 2, 3, 4, 5, 6, 7};
  // The first seed's ff 0f is 4095, which allows a piece of 4096 bytes and so sends both frames
  // together. The second seed cuts its frame after 6 bytes.
  return {SeedBuilder(0).Sized(plan).Raw(Bytes{0xff, 0x0f}).Raw(framed).Raw(framed).Build(),
          SeedBuilder(0).Sized(plan).Raw(Bytes{5, 0}).Raw(framed).Build(),
          SeedBuilder(1).Sized(plan).Raw(payload).Build()};
}

}  // namespace kelt::fuzz
