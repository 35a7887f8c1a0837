-- Plays the sample as a player would, through injected input. It checks each stage and saves a screenshot of it, and
-- quits with 0 only when all have passed, and with 1 and the reason when a stage fails or does not come within
-- PATIENCE seconds. Start it with the launch arguments `--autopilot FOLDER`, and kelt with `--unattended`, which ends
-- the run likewise at an error or a dialog before or between the stages, where nobody would answer. It drives a copy of
-- the sample as well: it checks what the servers answered rather than what the screens show, and when the servers
-- offer a newer version than the package, that the news, which the sample's update changes, names it.
--
-- With `--autopilot FOLDER --ask` the hands are real: it asks for each click, drag and key on its output, in window
-- pixels from the upper left ("autopilot: click 120 45", "press", "move", "release", "type TEXT", "key Return"), and
-- waits for it to come in through the window, where a driver gives it as a mouse and a keyboard would.

local Game = require("Game")
local Ui = require("Ui")

local Autopilot = {}

local PATIENCE = 60
local NAME = "Ada"
local ACROSS_THE_INLET = Vector3.New(6.5, 0, -14)

local folder, asking

local function Until(what, condition)
  local deadline = Time.realtimeSinceStartup + PATIENCE
  while not condition() do
    assert(Time.realtimeSinceStartup < deadline, "waited in vain for " .. what)
    Task.Wait()
  end
end

local function Passed(stage)
  Task.Wait(Task.EndOfFrame)
  Screen.SaveScreenshot(("%s/%s.png"):format(folder, stage))
  local errors = Engine.instance.strBuilder
  assert(errors == "", "errors were logged:\n" .. errors)
  print("passed " .. stage)
end

local function Find(screen, path, class) return Ui.Find(Ui.Get(screen), path, class) end

local function ScreenPoint(camera, position)
  local point = camera:WorldToScreenPoint(position)
  return Vector2.New(point.x, point.y)
end

local function PointOf(screen, path)
  return ScreenPoint(Scene.instance.uiCamera2D, Find(screen, path).transform.position)
end

-- Input is taken in at the start of a frame.
local function Settle()
  for _ = 1, 3 do Task.Wait() end
end

-- The input comes in at whole pixels.
local function Pixel(point) return Vector2.New(math.floor(point.x + 0.5), math.floor(point.y + 0.5)) end

local function Ask(request, point, arrived)
  if point then
    point = Pixel(point)
    request = ("%s %d %d"):format(request, point.x, Screen.height - 1 - point.y)
  end
  print("autopilot: " .. request)
  if arrived then Until(request, function() return arrived(point) end) end
end

local function IsAt(point)
  local mouse = Input.mousePosition
  return mouse.x == point.x and mouse.y == point.y
end

local function Press(point)
  if not asking then return Input.InjectMouseButton(0, true, point) end
  Ask("press", point, function() return Input.GetMouseButton(0) end)
end

local function MoveTo(point)
  if not asking then return Input.InjectMouseMove(point) end
  Ask("move", point, IsAt)
end

local function Release(point)
  if not asking then return Input.InjectMouseButton(0, false, point) end
  Ask("release", point, function() return not Input.GetMouseButton(0) end)
end

-- For a stage that watches what the click starts, it returns as soon as the click is in.
local function ClickNow(point)
  if not asking then return Input.InjectClick(point) end
  Ask("click", point, function() return Input.GetMouseButtonUp(0) end)
end

local function Click(point)
  ClickNow(point)
  Settle()
end

local function Type(screen, path, text)
  Click(PointOf(screen, path))
  if asking then
    Ask("type " .. text)
    Ask("key Return", nil, function() return Input.GetKeyDown(KeyCode.Return) end)
  else
    Input.InjectText(text)
    Input.InjectKeyTap(KeyCode.Return)
  end
  Settle()
end

local function Drag(from, by)
  Press(from)
  for step = 1, 6 do
    Task.Wait()
    MoveTo(from + by * (step / 6))
  end
  Release(from + by)
  Settle()
end

local function IsPlaying(clip)
  for _, source in ipairs(SceneObject.FindComponents("AudioSource")) do
    if source.isPlaying and source.clip and source.clip.name == clip then return true end
  end
  return false
end

local function ShownProps() return #SceneObject.Find("Scene"):GetComponentsInChildren("MeshRenderer") end

local function CheckUpdate()
  local published = VersionMgr.instance:GetShowNewVersion()
  if published ~= "" and published ~= Application.version then
    assert(require("ConfigNews").text:find(published, 1, true),
           "the news does not name " .. published .. ": the scripts are those of the package, or the update's "
             .. "Assets/LuaCfg/ConfigNews.lua does not say what is new")
  end
  Passed("1-update")
end

local function AwaitLoginScreen()
  Until("the server list", function() return Ui.Get("Login") and Ui.Get("Login").transform:Find("Servers/Server2") end)
  Settle()
end

local chosenServer

local function LogIn()
  AwaitLoginScreen()
  -- A data folder that has played before remembers a name and the tutorial.
  Find("Login", "Name", "TextInput").value = ""
  Util.RemoveData("bagSeen")
  Type("Login", "Name", NAME)
  chosenServer = Find("Login", "Servers/Server2/Label", "Label").text
  Click(PointOf("Login", "Servers/Server2"))
  Passed("2-login")
  Click(PointOf("Login", "Enter"))
end

local function Arrive()
  Until("the map", function() return Ui.Get("Hud") and IsPlaying("Valley") end)
  assert(Game.player.name == NAME, "the server knows another name")
  assert(Game.player.server == chosenServer, "this is another server")
  local effects = Camera.main:GetComponent("PostProcessingController")
  Until("the grading, vignette, bloom and fog", function()
    return effects:GetHasPostData() and #effects:GetShowEffectToggles() == 4
  end)
  Task.Wait(1)
  Passed("3-map")
end

local function Walk()
  local hero, before = Game.hero, ShownProps()
  local goal = MapTerrain.SampleTerrainPosition(ACROSS_THE_INLET)
  Click(ScreenPoint(Camera.main, goal))
  assert(hero.doing == "run" and #hero.path > 2, "the path does not go round the inlet")
  Task.Wait(1.6)
  Passed("4-walk")
  Until("the end of the walk", function() return hero.doing == "stand" end)
  assert(Vector3.Distance(hero.object.transform.position, goal) < 1, "the hero is elsewhere")
  Until("the trees far behind to go", function() return ShownProps() < before end)
end

local function SayHello()
  Type("Hud", "Chat/Input", "What a view <3")
  local line = Find("Hud", "Chat/Lines/Line3")
  Until("the chat line", function() return line:GetComponent("Label").text:find("What a view") end)
  assert(line:GetComponentInChildren("Sprite").spriteName == "03", "there is no heart")
  Passed("5-chat")
end

local function CastSpell()
  local heard = false
  Task.Start(nil, function()
    Task.Wait(function() return IsPlaying("Starfall") end)
    heard = true
  end)
  ClickNow(PointOf("Hud", "Skill"))
  Until("the spell", function() return Game.hero.doing == "cast" end)
  Task.Wait(0.6)
  Passed("6-skill")
  Until("the spell's sound", function() return heard end)
end

local function FollowTutorial()
  Until("the tutorial", function() return Find("Hud", "Bag/Hint").activeSelf end)
  Click(PointOf("Hud", "Skill"))
  assert(Game.hero.doing == "stand", "a click went through the mask")
  Passed("7-tutorial")
  Click(PointOf("Hud", "Bag"))
end

local function BrowseBag()
  Until("the bag", function() return Ui.Get("Bag") end)
  local cells = Find("Bag", "Items/List/ROOT").transform
  Until("its cells", function() return cells.childCount == 14 end)
  Settle()
  Drag(PointOf("Bag", "Backing"), Vector2.New(0, Screen.height * 0.3))
  Until("the list to scroll", function() return Ui.Find(cells:GetChild(0), "Number", "Label").text ~= "Slot 1" end)
  assert(cells.childCount == 14, "the list has grown")
  assert(Find("Bag", "Model", "TextureWidget").mainTexture, "there is no model")
  Passed("8-bag")
  Click(PointOf("Bag", "Close"))
end

-- The restart ends this machine, so the settings store tells the next one to go on.
local function SwitchAccount()
  Util.SetInt("autopilotSwitched", 1)
  Click(PointOf("Hud", "Switch"))
  Until("the restart", function() return false end)
end

local function CheckRestart()
  Util.RemoveData("autopilotSwitched")
  AwaitLoginScreen()
  assert(not SceneObject.Find("Lake"), "the map is still there")
  assert(Find("Login", "Name", "TextInput").value == NAME, "the name is forgotten")
  Passed("9-restart")
end

local FIRST_RUN = {CheckUpdate, LogIn, Arrive, Walk, SayHello, CastSpell, FollowTutorial, BrowseBag, SwitchAccount}

-- Inside a task. It returns after one frame, in which the launcher's screen is still there to be seen.
function Autopilot.Start(screenshots, ask)
  folder, asking = screenshots, ask
  local stages = Util.HasKey("autopilotSwitched") and {CheckRestart} or FIRST_RUN
  Task.Start(nil, function()
    for _, stage in ipairs(stages) do
      local passed, reason = pcall(stage)
      if not passed then
        print("FAILED: " .. reason)
        Screen.SaveScreenshot(folder .. "/failure.png")
        return Application.Quit(1)
      end
    end
    Application.Quit(0)
  end)
  Task.Wait(Task.EndOfFrame)
end

return Autopilot
