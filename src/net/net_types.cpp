/*
 * Registers the networking classes with the reflection registry, which makes them available to
 * scripts. DescribeNet calls one function per group, and each lists the script names beside the
 * C++ members that serve them. The names are plain strings that the compiler cannot check against
 * the scripts: renaming a C++ member leaves them as they are, and changing a string breaks the
 * scripts that use it.
 */
#include "net/net_types.h"

#include "net/abstract_tcp_client.h"
#include "net/buffers/byte_buffer.h"
#include "net/http_loader.h"
#include "net/socket_manager.h"
#include "net/tcp_game_client_for_lua.h"
#include "platform/reflect/registry.h"
#include "platform/web/tcp_client.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"
#include "platform/world/component.h"

namespace kelt {
namespace {

using Facade = TcpGameClientForLua;

// Scripts call the facade's operations on the object that they constructed.
template <auto Operation>
struct OnFacade;
// Takes the function pointer's type apart to learn its result and arguments, so an operation is
// registered without repeating its signature. It matches plain function pointers only, which suits
// static functions and not ordinary member functions.
template <class R, class... Args, R (*Operation)(Args...)>
struct OnFacade<Operation> {
  // The object is accepted and ignored, since the operation is static. For an operation that takes
  // an int, the result is a callable taking a Facade and an int.
  static constexpr auto call = [](Facade&, Args... args) { return Operation(std::move(args)...); };
};

// The operations that "game" and "scene" both have. `twin` is what the names of the scene's hold.
template <AbstractTcpClient& (*Connection)()>
void DescribeConnection(reflect::ClassBuilder<Facade>& facade, const std::string& twin) {
  // Connection is a template argument that is called anew inside each lambda, so every script call
  // asks for the connection at that moment and none is held from registration. The twin stands in
  // the middle of the Send names but at the end of the others: "Scene" gives "GetConnectingScene".
  // Bytes may be left out and are passed on as absent, whereas a missing reconnect message becomes
  // an empty text.
  facade
      .Method("Send" + twin + "Message",
              [](Facade&, int cmd, std::optional<ByteSpan> data) { Connection().SendBytes(cmd, data); })
      .Method("Send" + twin + "StrMessage",
              [](Facade&, int cmd, std::string_view data) { Connection().SendString(cmd, data); })
      .Method("forceReconnect" + twin,
              [](Facade&, std::optional<std::string_view> msg) { Connection().forceReconnect(msg.value_or("")); })
      .Method("GetReconnecting" + twin, [](Facade&) { return Connection().GetReconnecting(); })
      .Method("SetReconnecting" + twin, [](Facade&, bool value) { Connection().SetReconnecting(value); })
      .Method("GetConnecting" + twin, [](Facade&) { return Connection().GetConnecting(); })
      .Method("SetConnecting" + twin, [](Facade&, bool value) { Connection().SetConnecting(value); })
      .Method("GetIsConnectSuccess" + twin, [](Facade&) { return Connection().GetIsConnectSuccess(); })
      .Method("SetIsConnectSuccess" + twin, [](Facade&, bool value) { Connection().SetIsConnectSuccess(value); })
      .Method("GetReconnectedNum" + twin, [](Facade&) { return Connection().GetReconnectedNum(); })
      .Method("SetReconnectedNum" + twin, [](Facade&, int num) { Connection().SetReconnectedNum(num); });
}

void DescribeFacade(reflect::Registry& types) {
  // Kept in a variable because DescribeConnection goes on adding methods to the same class.
  auto facade = types.Class<Facade>("TcpGameClientForLua");
  // dotCutNet is registered with a setter; ins and netDelay have only a getter.
  facade.Method("New", &Facade::New)
      .Constant("GAME", Facade::GAME)
      .Constant("SCENE", Facade::SCENE)
      .Property("ins", &Facade::ins)
      .Property("dotCutNet", &Facade::dotCutNet, &Facade::SetDotCutNet)
      .Property("netDelay", &Facade::netDelay)
      .Method("Connect", OnFacade<&Facade::Connect>::call)
      .Method("ConnectScene", OnFacade<&Facade::ConnectScene>::call)
      .Method("Close", OnFacade<&Facade::Close>::call)
      .Method("CloseScene", OnFacade<&Facade::CloseScene>::call)
      .Method("Clear", OnFacade<&Facade::Clear>::call)
      .Method("SetConnectTimeout", OnFacade<&Facade::SetConnectTimeout>::call)
      .Method("SetHeartbeatDelay", OnFacade<&Facade::SetHeartbeatDelay>::call)
      .Method("SetHeartbeatTimeout", OnFacade<&Facade::SetHeartbeatTimeout>::call);
  // SendMessage, SendStrMessage, forceReconnect, ...; SendSceneMessage, SendSceneStrMessage, forceReconnectScene, ...
  DescribeConnection<&Facade::tcp>(facade, "");
  // The two calls must differ in the twin, or both connections would claim the same names.
  DescribeConnection<&Facade::sceneTcp>(facade, "Scene");
}

void DescribeByteBuffer(reflect::Registry& types) {
  // The constructor's optional bytes choose the mode: with them a script gets a buffer to read,
  // without them one to write. WriteBuffer and WriteBytes produce the same layout, so either may
  // be read back with ReadBytes or ReadBuffer.
  types.Class<ByteBuffer>("ByteBuffer")
      .Constructor<std::optional<Bytes>>()
      .Method("WriteByte", &ByteBuffer::WriteByte)
      .Method("WriteInt", &ByteBuffer::WriteInt)
      .Method("WriteShort", &ByteBuffer::WriteShort)
      .Method("WriteLong", &ByteBuffer::WriteLong)
      .Method("WriteFloat", &ByteBuffer::WriteFloat)
      .Method("WriteDouble", &ByteBuffer::WriteDouble)
      .Method("WriteString", &ByteBuffer::WriteString)
      .Method("WriteBytes", &ByteBuffer::WriteBytes)
      .Method("WriteBuffer", &ByteBuffer::WriteBuffer)
      .Method("ReadByte", &ByteBuffer::ReadByte)
      .Method("ReadInt", &ByteBuffer::ReadInt)
      .Method("ReadShort", &ByteBuffer::ReadShort)
      .Method("ReadLong", &ByteBuffer::ReadLong)
      .Method("ReadFloat", &ByteBuffer::ReadFloat)
      .Method("ReadDouble", &ByteBuffer::ReadDouble)
      .Method("ReadString", &ByteBuffer::ReadString)
      .Method("ReadBytes", &ByteBuffer::ReadBytes)
      .Method("ReadBuffer", &ByteBuffer::ReadBuffer)
      .Method("ToBytes", &ByteBuffer::ToBytes)
      .Method("Flush", &ByteBuffer::Flush)
      .Method("Close", &ByteBuffer::Close);
}

void DescribeSocketManager(reflect::Registry& types) {
  // Registered with its state alone and no constructor.
  types.Class<TcpClient>("TcpClient").Property("Connected", &TcpClient::connected);
  // isLogin and maxFrameLength are bound as data members, with no getter or setter in between,
  // while instance and client are bound as properties without a setter. "Despose" is spelled as
  // the member is, and scripts have to use that spelling.
  types.Class<SocketManager>("SocketManager")
      .Constructor<>()
      .Constant("SOCKET_CONNECT", SocketManager::SOCKET_CONNECT)
      .Constant("SOCKET_DATA", SocketManager::SOCKET_DATA)
      .Constant("SOCKET_CLOSE", SocketManager::SOCKET_CLOSE)
      .Constant("SOCKET_ERROR", SocketManager::SOCKET_ERROR)
      .Constant("MAX_READ", SocketManager::MAX_READ)
      .Property("instance", &SocketManager::instance)
      .Property("client", &SocketManager::client)
      .Field("isLogin", &SocketManager::isLogin)
      .Field("maxFrameLength", &SocketManager::maxFrameLength)
      .Method("Init", &SocketManager::Init)
      .Method("Connect", &SocketManager::Connect)
      .Method("Reconnect", &SocketManager::Reconnect)
      .Method("Close", &SocketManager::Close)
      .Method("Despose", &SocketManager::Despose)
      .Method("SendMessage", &SocketManager::SendMessage);
}

void DescribeHttpLoader(reflect::Registry& types) {
  using Callback = HttpLoader::HttpCallback;
  // "Loader" and "loader" are separate methods that differ only in case: the first uses the host
  // given to the constructor, the second takes a host with each call. The C++ name loader stands
  // for three functions, so Overload picks each by its parameter list; a new variant needs its own
  // entry here.
  types.Class<HttpLoader>("HttpLoader")
      .Constructor<Ref<Component>>()
      .Method("Loader", &HttpLoader::Loader)
      .Method("loader", Overload<Ref<Component>, std::string, Callback>(&HttpLoader::loader),
              Overload<Ref<Component>, std::string, Bytes, Callback>(&HttpLoader::loader),
              Overload<Ref<Component>, std::string, const WebForm&, Callback>(&HttpLoader::loader))
      .Method("downloadPicture", &HttpLoader::downloadPicture)
      .Method("tryDisHandler", [](HttpLoader&, const Callback& handler, const std::shared_ptr<WebRequest>& www) {
        // The function is static, so the lambda takes the loader that a script calls it on and
        // ignores it.
        HttpLoader::tryDisHandler(handler, www);
      });
}

}  // namespace

// The one function here that other code can link to, as the rest sit in an unnamed namespace. A
// new group stays unknown to scripts until it is called from here.
void DescribeNet(reflect::Registry& types) {
  DescribeFacade(types);
  DescribeByteBuffer(types);
  DescribeSocketManager(types);
  DescribeHttpLoader(types);
}

}  // namespace kelt
