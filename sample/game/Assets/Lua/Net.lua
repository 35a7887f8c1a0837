-- The game and the scene connection. Bodies are JSON; docs/protocols/game-connection.md lists the commands.

local Net = {Login = 100, Move = 200, Chat = 201, SwitchAccount = 263, GotoScene = 0x0302}

local client = TcpGameClientForLua.New()
local handlers = {}
local connecting

-- A command has one handler, which gets the decoded body.
function Net.On(command, handler) handlers[command] = handler end

function Net.Send(command, body) client:SendStrMessage(command, cjson.encode(body)) end

function Net.SendToScene(command, body) client:SendSceneStrMessage(command, cjson.encode(body)) end

-- Inside a task: asks the game server, and returns its answer.
function Net.Ask(command, body)
  return Await(function(done)
    Net.On(command, done)
    Net.Send(command, body)
  end)
end

-- Inside a task: `connect` is "Connect" or "ConnectScene". True when the server has accepted.
local function Open(connect, server, port)
  return Await(function(done)
    connecting = done
    client[connect](client, server.host, port, server.id)
  end)
end

-- Inside a task: makes both connections. Returns the player, or nil when a server cannot be reached.
function Net.Enter(server, account, name)
  if not Open("Connect", server, server.port) then return nil end
  local player = Net.Ask(Net.Login, {account = account, name = name})
  player.server = server.name
  return Open("ConnectScene", server, player.scenePort) and player or nil
end

function Net.Close()
  client:Close()
  client:CloseScene()
end

local function OnPacket(command, body)
  local handler = handlers[command]
  if not handler then return end
  -- The client writes the account switch itself, in MessagePack, and the server echoes that.
  handler(command ~= Net.SwitchAccount and cjson.decode(body) or nil)
end

local function OnStatus(status)
  local done = connecting
  connecting = nil
  if done then return done(status:find("_succeed$") ~= nil) end
  -- The client tries once more by itself. The servers forget a player whose connection ends, though.
  if Net.OnLost then Net.OnLost() end
end

-- The client calls these by name.
SocketClientLua = {
  DataIn = OnPacket,
  SceneDataIn = OnPacket,
  NetStatuHandler = OnStatus,
  SceneNetStatuHandler = OnStatus,
}

return Net
