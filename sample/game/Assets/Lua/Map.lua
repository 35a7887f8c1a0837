-- The map switch, and what a map needs while it is shown: streaming, shadows, the mirror, effects and the camera.

local Net = require("Net")
local Ui = require("Ui")

local Map = {}

local CAMERA_OFFSET, CAMERA_PITCH, CAMERA_LAG = Vector3.New(0, 4.2, -11), 10.5, 0.25
local STREAMING_CUBES = 4

-- The client calls this by name, from SceneManager.GotoScene.
GameSceneManager = {}
function GameSceneManager.IReqGotoScene(id, line) Net.Send(Net.GotoScene, {id = id, line = line}) end

-- The client calls this when a switch cannot end: the map's terrain or its scene did not load. The player would
-- otherwise wait on the loading screen; a new start loads and checks everything again.
function GameSceneManager.OnGotoSceneFailed()
  Ui.Alert("The map cannot be loaded.", function() Engine.instance:ReStartGame(false) end)
end

-- Inside a task: asks the server for a map and loads it. Returns where the server puts the hero.
function Map.Goto(id, onProgress)
  local manager, place = SceneManager.GetIns(), nil
  Net.On(Net.GotoScene, function(answer)
    place = Vector3.New(answer.x, 0, answer.z)
    manager:LuaOnRsp0x0302(answer.id, answer.scene)
  end)
  Await(function(done) manager:GotoScene(tostring(id), 1, "", nil, done, onProgress, 0) end)
  return place
end

-- The volume "Dusk" gets the profile Mirvs/PostProcessing/<scene>_Dusk.
local function StartEffects(camera)
  local layer = Layers.NameToLayer("PostProcess")
  local controller = UIUtil.GetComponent(camera, "PostProcessingController")
  controller.inPutJson = cjson.encode({
    layers = {layer},
    volumes = {{name = "Dusk", selfLayer = layer, isGlobal = true, weight = 1, scale = {x = 1, y = 1, z = 1}}},
  })
  controller:InputJsonData()
end

local function StartCamera(camera, hero)
  camera.fieldOfView = 42
  camera.farClipPlane = 150
  camera.cullingMask = Layers.GetMask({"Default", "Water", "Phy", "Hero", "Scenery"})
  camera.transform.eulerAngles = {x = CAMERA_PITCH}
  camera.transform.position = hero.position + CAMERA_OFFSET
  Task.Start(hero, function()
    while true do
      Task.Wait()
      local share = 1 - math.exp(-Time.deltaTime / CAMERA_LAG)
      camera.transform.position = Vector3.Lerp(camera.transform.position, hero.position + CAMERA_OFFSET, share)
    end
  end)
end

-- Inside a task: shows the map around `hero`, and returns when the objects near him have arrived.
function Map.Follow(hero)
  local camera = Camera.main
  StartCamera(camera, hero.transform)
  StartEffects(camera)

  local mirror = SceneObject.Find("Lake"):GetComponent("FlatMirror")
  mirror.mirrorCamera = camera
  mirror.m_ReflectLayers = camera.cullingMask

  local shadow = SceneObject.Find("Shadow"):GetComponent("SceneShadowMapCamera")
  shadow.followTarget = hero
  shadow.cullingMask = Layers.GetMask({"Hero", "Scenery"})

  local streamer = SceneResLoadOnDemand
  streamer.viewGrid = STREAMING_CUBES
  streamer.max_hero_delta_pos = 1
  streamer.SetTrsHero(hero.transform)
  streamer.OnSceneStart()
  Task.Wait(function() return SceneObject.Find("Scene"):GetComponentInChildren("MeshRenderer") end)
  Task.Wait(function() return #streamer.resID2AsyncUID == 0 end)
end

-- The point of the ground under a point of the screen, or nil.
function Map.GroundAt(screenPoint)
  local hit = Physics.Raycast(Camera.main:ScreenPointToRay(screenPoint), 200, Layers.GetMask({"Phy"}))
  return hit and hit.point
end

function Map.Leave() SceneManager.LoadLevel("Loading") end

return Map
