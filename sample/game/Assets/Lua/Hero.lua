-- The player's character: put together from parts, and walked along the paths of the walk grid.

local Net = require("Net")

local Hero = {}
Hero.__index = Hero

local PARTS = {"Body", "Head", "Staff"}
local SPEED, TURN_RATE, FADE = 4.2, 12, 0.1
local CAST_SECONDS = 1.3

-- A standing wizard on the given layer. Give him back with Resourcer.Recycle.
function Hero.Assemble(layer)
  local object = Resourcer.Get("Roles/Wizard", "Skeleton")
  local avtar = UIUtil.GetComponent(object, "Avtar")
  avtar:SetMeshUpdateWhenOffscreen(true)
  for index, part in ipairs(PARTS) do
    avtar:ChangeSkinnedMesh(part, Resourcer.GetMirv("Roles/Wizard", part), index == #PARTS)
  end

  local animator = UIUtil.GetComponent(object, "Animator")
  Avtar.SetAnimatorController(animator, "Animations/Wizard/Wizard")
  avtar:SetAnimation(animator, "Wizard")
  avtar:PlayAnimation("stand")
  Util.RecursiveSetLayer(object, Layers.NameToLayer(layer))
  return object
end

function Hero.Spawn(place)
  local object = Hero.Assemble("Hero")
  object.transform.position = MapTerrain.SampleTerrainPosition(place)
  object.transform.eulerAngles = {y = 150}
  return setmetatable({object = object, avtar = object:GetComponent("Avtar"), doing = "stand"}, Hero)
end

function Hero:Destroy() Resourcer.Recycle(self.object, false) end

-- Plays `clip` for as long as `action` runs, in place of whatever the hero was doing.
function Hero:Do(clip, action)
  if self.task then self.task:Stop() end
  if self.doing ~= clip then self.avtar:PlayAnimationMix(clip, FADE) end
  self.doing = clip
  self.task = Task.Start(self.avtar, function()
    action()
    self.doing = "stand"
    self.avtar:PlayAnimationMix("stand", FADE)
  end)
end

-- The path finder answers "x,0,z,x,0,z,...", in centimetres.
local function FindPath(from, to)
  local points = {}
  for x, z in MapTerrain.GetInstance():FindPath(from, to):gmatch("(%-?%d+),0,(%-?%d+)") do
    table.insert(points, Vector3.New(x / 100, 0, z / 100))
  end
  return points
end

local function WalkStraight(transform, goal)
  local place = Vector3.Scale(transform.position, {x = 1, z = 1})
  local facing = Quaternion.LookRotation(goal - place)
  while place ~= goal do
    Task.Wait()
    place = Vector3.MoveTowards(place, goal, SPEED * Time.deltaTime)
    transform.position = MapTerrain.SampleTerrainPosition(place)
    transform.rotation = Quaternion.Slerp(transform.rotation, facing, math.min(TURN_RATE * Time.deltaTime, 1))
  end
end

function Hero:WalkTo(point)
  self.path = FindPath(self.object.transform.position, point)
  if #self.path == 0 then return end
  Net.SendToScene(Net.Move, {x = point.x, z = point.z})
  self:Do("run", function()
    for _, corner in ipairs(self.path) do WalkStraight(self.object.transform, corner) end
  end)
end

function Hero:Cast(onDone)
  if self.doing == "cast" then return end
  self:Do("cast", function()
    SoundManager.instance:PlayAudioByQuorl(self.object, "Starfall")
    local tip = self.object.transform:TransformPoint({x = 0.3, y = 2.3, z = 0.4})
    Resourcer.RecycleDelay(Resourcer.Get("Effects", "Starfall", tip, Quaternion.identity), 2, false)
    Task.Wait(CAST_SECONDS)
    onDone()
  end)
end

return Hero
