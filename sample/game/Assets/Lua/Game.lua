-- The game from the end of the update to the restart.

local Hero = require("Hero")
local HudScreen = require("HudScreen")
local LoginScreen = require("LoginScreen")
local Map = require("Map")
local Net = require("Net")
local Ui = require("Ui")

local Game = {}

function Game.Run()
  SoundManager.instance.isMusicOpen = true
  SoundManager.instance.isAudioOpen = true
  Net.On(Net.SwitchAccount, function() Engine.instance:ReStartGame(true) end)
  Net.OnLost = function() Ui.Alert("The connection is lost.", function() Engine.instance:ReStartGame(false) end) end

  local player = LoginScreen.Run()
  Game.player = player

  Ui.ShowLoading("Entering the valley…")
  Game.hero = Hero.Spawn(Map.Goto(1, Ui.SetProgress))
  Map.Follow(Game.hero.object)
  HudScreen.Open(player, Game.hero)
  Ui.HideLoading()

  SoundManager.instance:PlayMusic("Valley")
  SDKHelper.instance:SubmitExtraData(cjson.encode({roleId = player.id, roleName = player.name}),
                                     SDKHelper.TYPE_ENTER_GAME)
end

-- The client calls this before it closes the machine. What the scripts made would outlive them.
function DisposeGame()
  Net.Close()
  SoundManager.instance:StopMusic()
  Ui.CloseAll()
  if Game.hero then Game.hero:Destroy() end
  Map.Leave()
end

return Game
