-- What lies over the map: the player's plate, the chat and the buttons. A click beside them goes to the ground.

local BagScreen = require("BagScreen")
local Chat = require("Chat")
local Map = require("Map")
local Ui = require("Ui")

local HudScreen = {}

-- Dims everything but the bag button, which is then all that takes clicks.
local function PointAtBag(screen, pointing)
  Ui.Find(screen, "Bag/Hint"):SetActive(pointing)
  if pointing then
    GuideMaskEffect.ApplyGuideMaskEffect({Ui.Find(screen, "Bag")}, true)
  else
    GuideMaskEffect.StopGuideMaskEffect()
  end
end

function HudScreen.Open(player, hero)
  local screen = Ui.Open("Hud")
  Ui.Find(screen, "Player/Name", "Label").text = player.name
  Ui.Find(screen, "Player/Server", "Label").text = player.server
  Chat.Attach(Ui.Find(screen, "Chat"), player)

  UiListener.Get(Ui.Find(screen, "World")).onClick:Add(function()
    local point = Map.GroundAt(Input.mousePosition)
    if point then hero:WalkTo(point) end
  end)

  Ui.OnClick(screen, "Skill", function()
    hero:Cast(function()
      if not Util.HasKey("bagSeen") then PointAtBag(screen, true) end
    end)
  end)

  Ui.OnClick(screen, "Bag", function()
    Util.SetInt("bagSeen", 1)
    PointAtBag(screen, false)
    BagScreen.Open()
  end)

  -- Given no action, the client tells the game server, whose answer restarts the scripts.
  Ui.OnClick(screen, "Switch", function() SDKHelper.instance:SwitchLogin(nil) end)
end

return HudScreen
