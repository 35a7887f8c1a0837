-- The channel's login, the server list and the first connection.

local Net = require("Net")
local News = require("ConfigNews")
local Ui = require("Ui")

local LoginScreen = {}

-- The account at the edition's channel. An edition without a channel refuses, and its players are guests.
local function LogIn()
  local sdk = SDKHelper.instance
  return Await(function(done)
    sdk:SetLoginHandler(function() done(sdk:GetUserId()) end, function() done("guest") end)
    sdk:AutoLogin()
  end)
end

local function FetchServers(status)
  while true do
    local request = WebRequest.Get(GameConfig.instance.serverlistUrl)
    Task.Wait(request:Send())
    status.text = request.error and "Waiting for the server list…" or ""
    if not request.error then return cjson.decode(request.text) end
    Task.Wait(2)
  end
end

-- Returns a function that gives the chosen server.
local function ListServers(screen, servers)
  local toggles = {}
  for index, server in ipairs(servers) do
    local row = Ui.AddRow(Ui.Find(screen, "Servers/Server"), index, 64)
    Ui.Find(row, "Label", "Label").text = server.name
    toggles[index] = row:GetComponent("Toggle")
    toggles[index].value = index == 1
  end
  return function()
    for index, toggle in ipairs(toggles) do
      if toggle.value then return servers[index] end
    end
  end
end

-- Inside a task: returns the player, once connected. The screen stays open.
function LoginScreen.Run()
  local screen = Ui.Open("Login")
  local status = Ui.Find(screen, "Status", "Label")
  local name = Ui.Find(screen, "Name", "TextInput")
  Ui.Find(screen, "News", "Label").text = News.text
  name.value = Util.GetString("heroName")
  Ui.HideLoading()

  local account = LogIn()
  Ui.Find(screen, "Account", "Label").text = "Signed in as " .. account
  local ChosenServer = ListServers(screen, FetchServers(status))

  local pressed = false
  Ui.OnClick(screen, "Enter", function() pressed = true end)
  while true do
    Task.Wait(function() return pressed end)
    status.text = "Connecting…"
    Util.SetString("heroName", name.value)
    local player = Net.Enter(ChosenServer(), account, name.value ~= "" and name.value or "Wanderer")
    if player then return player end
    status.text = "The server cannot be reached."
    pressed = false
  end
end

return LoginScreen
