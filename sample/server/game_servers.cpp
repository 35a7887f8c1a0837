/*
 * Answers the sample game's packets on two ports, one for the account and one for the scene. Each
 * port calls back into this class from its clients' threads. Packets without a rule of their own
 * are echoed with their stamp, which lets the client match the reply, while moves, chat and
 * departures in the scene are also passed on to the other players there.
 */
#include "game_servers.h"

#include "platform/base/date_time.h"
#include "platform/base/json.h"

namespace kelt::sample {
namespace {

enum Command {
  kGreeting = 1,
  kLogin = 100,
  kSwitchAccount = 263,
  kGotoScene = 0x0302,
  kMove = 200,
  kChat = 201,
  kLeft = 202,
};

// The span points into the packet, so it must not outlive it.
ByteSpan BodyOf(const Packet& packet) { return packet.body ? ByteSpan(*packet.body) : ByteSpan(); }
Json JsonOf(const Packet& packet) { return Json::Parse(AsText(BodyOf(packet))); }

void Greet(Session& session) {
  const Json greeting = Json::Object({{"id", session.id()}, {"time", DateTime::UnixSeconds()}});
  session.Send(kGreeting, 0, AsBytes(greeting.Dump()));
}

void Echo(Session& session, const Packet& packet) { session.Send(packet.cmd, packet.stamp, BodyOf(packet)); }

}  // namespace

// The scene port is built first, as the header declares it first: a login can arrive as soon as
// the game port listens, and its answer needs the scene's port number.
GameServers::GameServers(int gamePort, int scenePort)
    : scene_(scenePort, {.joined = Greet,
                         .received = std::bind_front(&GameServers::OnScenePacket, this),
                         .left = std::bind_front(&GameServers::OnLeftScene, this)}),
      game_(gamePort, {.joined = Greet, .received = std::bind_front(&GameServers::OnGamePacket, this)}) {}

void GameServers::OnGamePacket(Session& session, const Packet& packet) const {
  if (packet.cmd == kLogin) {
    // This id belongs to the game connection. The scene port counts its own sessions from 1, so
    // the same player may have another id there.
    const Json player =
        Json::Object({{"id", session.id()}, {"name", JsonOf(packet).At("name")}, {"scenePort", scenePort()}});
    return session.Send(kLogin, packet.stamp, AsBytes(player.Dump()));
  }
  if (packet.cmd == kGotoScene) {
    // The sample has one map, wherever the player asks to go.
    const Json place = Json::Object({{"id", "1"}, {"scene", "map1"}, {"x", -3}, {"z", -17}});
    return session.Send(kGotoScene, packet.stamp, AsBytes(place.Dump()));
  }
  Echo(session, packet);
  // Closing comes last, so that the client still gets its answer.
  if (packet.cmd == kSwitchAccount) session.Close();
}

void GameServers::OnScenePacket(Session& session, const Packet& packet) {
  if (packet.cmd != kMove && packet.cmd != kChat) return Echo(session, packet);
  Json news = JsonOf(packet);
  // The id comes from the session, so that the others learn who moved or spoke: {"x": 1} from
  // session 2 goes out with "id": 2.
  news.Set("id", session.id());
  const Bytes body = ToBytes(news.Dump());
  session.Send(packet.cmd, packet.stamp, body);
  scene_.Broadcast(packet.cmd, body, session);
}

void GameServers::OnLeftScene(Session& session) {
  scene_.Broadcast(kLeft, AsBytes(Json::Object({{"id", session.id()}}).Dump()), session);
}

}  // namespace kelt::sample
