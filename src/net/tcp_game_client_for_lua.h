#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt {

class AbstractTcpClient;

/// The scripts' handle on the "game" and "scene" connections. Once it has been constructed, packets and statuses reach
/// the functions of the Lua table SocketClientLua, on the main thread.
class TcpGameClientForLua {
 public:
  static constexpr std::string_view GAME = "game";
  static constexpr std::string_view SCENE = "scene";

  /// Null until the scripts construct it.
  static inline std::shared_ptr<TcpGameClientForLua> ins;
  static std::shared_ptr<TcpGameClientForLua> New();

  static AbstractTcpClient& tcp();
  static AbstractTcpClient& sceneTcp();

  /// While set, silence causes no reconnect on either connection. Clearing it makes the silence count afresh.
  static bool dotCutNet();
  static void SetDotCutNet(bool value);
  /// Of "game".
  static int netDelay();

  static void Connect(std::string ip, int port, int serverId);
  static void ConnectScene(std::string ip, int port, int serverId);
  /// These two act on both connections.
  static void Close();
  static void Clear();
  static void CloseScene();

  /// Milliseconds, for both connections.
  static void SetConnectTimeout(int time);
  static void SetHeartbeatDelay(int time);
  static void SetHeartbeatTimeout(int time);

 private:
  static void _DataIn(int cmd, std::optional<ByteSpan> data);
  static void _NetStatuHandler(std::string_view statu, std::string_view err);
  static void _SceneDataIn(int cmd, std::optional<ByteSpan> data);
  static void _SceneNetStatuHandler(std::string_view statu, std::string_view err);
};

}  // namespace kelt
