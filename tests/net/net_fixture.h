#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/event_manager.h"
#include "app/tick.h"
#include "net/abstract_tcp_client.h"
#include "net/packets/frame.h"
#include "platform/base/compression.h"
#include "platform/base/random.h"
#include "platform/base/time.h"
#include "platform/script/lua_client.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "support/client_test.h"
#include "support/tcp_server.h"

namespace kelt::test {

using Lines = std::vector<std::string>;

/// What a server sends.
inline std::string Frame(int cmd, int stamp, std::string_view body) {
  return std::string(AsText(EncodeFrame(cmd, stamp, AsBytes(body))));
}

inline std::string CompressedFrame(int cmd, int stamp, std::string_view body) {
  return std::string(AsText(EncodeFrame(cmd, stamp, compression::ZlibCompress(AsBytes(body)), true)));
}

/// A header alone, with any length field.
inline std::string Header(int length, int cmd, bool compressed = false) {
  std::string header = Frame(cmd, 0, "");
  header.replace(0, 4, AsText(AbstractTcpClient::intC2S(length)));
  header.back() = compressed;
  return header;
}

inline std::string RandomText(Random& random, size_t size) {
  std::string text(size, '\0');
  for (char& byte : text) byte = static_cast<char>(random.Next());
  return text;
}

/// The client's next frame but for heartbeats, as "command/stamp body".
inline std::string ReadRequestFrame(TcpPeer& peer) {
  while (true) {
    const FrameHeader header = FrameHeader::Read(AsBytes(peer.Read(HEAD_SIZE)));
    const Packet packet = Packet::Decode(header, AsBytes(peer.Read(header.body_size())));
    if (packet.cmd == kHeartbeatCommand) continue;
    return fmt::format("{}/{} {}", packet.cmd, packet.stamp, packet.body ? AsText(*packet.body) : "");
  }
}

/// A world with a Lua host, in which ticks and the event bus are stepped as the driver would step them. What a
/// connection or a script reports gathers in `heard`; scripts call `hear(text)`.
class NetTest : public ClientTest {
 protected:
  NetTest() {
    SceneObject::Create("Lua")->AddComponent<Host>();
    FrameLoop::On(FramePhase::Animate).Add([] {
      TickManager::GetIns().Update(Time::deltaTime());
      EventManager::instance().Update();
    });
    Run("local heard = {} function hear(text) heard[#heard + 1] = text end "
        "function takeHeard() local all = heard heard = {} return all end");
  }

  void Listen(AbstractTcpClient& connection) {
    connection.dataInCallBack = [this](int cmd, std::optional<ByteSpan> body) {
      heard.push_back(fmt::format("{} {}", cmd, body ? AsText(*body) : "nil"));
    };
    connection.netStatuCallBack = [this](std::string_view status, std::string_view) { heard.emplace_back(status); };
  }

  /// The clock all but stands still, so only a test's own steps cause time-outs.
  [[nodiscard]] static bool WaitUntil(const std::function<bool()>& condition) { return StepUntil(condition, 1e-6); }

  /// Steps until `count` lines have been heard, and takes all there are.
  Lines Hear(size_t count) {
    EXPECT_TRUE(WaitUntil([&] {
      for (std::string& line : lua().Call<Lines>("takeHeard")) heard.push_back(std::move(line));
      return heard.size() >= count;
    }));
    return std::exchange(heard, {});
  }

  Lines heard;

 private:
  class Host final : public LuaClient {
    void StartMain() override {}
  };
};

}  // namespace kelt::test
