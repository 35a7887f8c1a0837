/*
 * Describes the effect behaviours to the reflection registry: their names, their bases and the
 * fields that can be reached by name. DescribeEffectBehaviours is the way in and runs the four
 * groups in turn. Each base described here comes before the types that name it, which new entries
 * should keep to. The two members given with Field rather than Stored, lastSpeed and nowEffectObj,
 * are results that the components write as they run.
 */
#include "platform/gfx/shading/material.h"
#include "platform/reflect/registry.h"
#include "render/behaviours/ani_tran_pos_y.h"
#include "render/behaviours/animation_random.h"
#include "render/behaviours/animation_sprite_sheet.h"
#include "render/behaviours/boat_random_move.h"
#include "render/behaviours/buff_bone.h"
#include "render/behaviours/cam_open_depth.h"
#include "render/behaviours/delay.h"
#include "render/behaviours/dram_markers.h"
#include "render/behaviours/effect_node_control.h"
#include "render/behaviours/effect_rotate_self.h"
#include "render/behaviours/fog_config.h"
#include "render/behaviours/follow_camera.h"
#include "render/behaviours/jarn_change_start_time.h"
#include "render/behaviours/lod_controll.h"
#include "render/behaviours/particle_end.h"
#include "render/behaviours/uv_scroll.h"

namespace kelt {
namespace {

void DescribeMotion(reflect::Registry& types) {
  // Start turns distance and randValue into fixed ends, so writing them later does not move the
  // ends; freq is read every frame.
  types.Class<AniTranPosY, Component>("AniTranPosY")
      .Stored("distance", &AniTranPosY::distance)
      .Stored("randValue", &AniTranPosY::randValue)
      .Stored("freq", &AniTranPosY::freq)
      .Stored("rotationSpeedX", &AniTranPosY::rotationSpeedX)
      .Stored("rotationSpeedY", &AniTranPosY::rotationSpeedY)
      .Stored("rotationSpeedZ", &AniTranPosY::rotationSpeedZ);
  // Update reads all of these every frame, so a change shows at once.
  types.Class<BoatRandomMove, Component>("BoatRandomMove")
      .Stored("waveSpeed", &BoatRandomMove::waveSpeed)
      .Stored("moveDis", &BoatRandomMove::moveDis)
      .Stored("moveAngle", &BoatRandomMove::moveAngle)
      .Stored("moveDisX", &BoatRandomMove::moveDisX)
      .Stored("moveDisZ", &BoatRandomMove::moveDisZ)
      .Stored("moveLoopDisX", &BoatRandomMove::moveLoopDisX);
  // Start copies the speeds into a vector, and later writes to these fields do not change the
  // turning.
  types.Class<EffectRotateSelf, Component>("EffectRotateSelf")
      .Stored("rotationSpeedX", &EffectRotateSelf::rotationSpeedX)
      .Stored("rotationSpeedY", &EffectRotateSelf::rotationSpeedY)
      .Stored("rotationSpeedZ", &EffectRotateSelf::rotationSpeedZ);
  // It has no fields, since it looks its target up by name in Start.
  types.Class<FollowCamera, Component>("FollowCamera");
}

void DescribeMaterialAnimations(reflect::Registry& types) {
  // This is a getter rather than a field: the first call of material() fetches the material from
  // the renderer.
  types.Class<MaterialAnimation, Component>("MaterialAnimation").Property("material", &MaterialAnimation::material);
  types.Class<AnimationSpriteSheet, MaterialAnimation>("AnimationSpriteSheet")
      .Stored("uvX", &AnimationSpriteSheet::uvX)
      .Stored("uvY", &AnimationSpriteSheet::uvY)
      .Stored("fps", &AnimationSpriteSheet::fps);
  // UvScroll is abstract, as step() is pure. It is described so that its two subclasses share one
  // description of the speeds; they differ only in step().
  types.Class<UvScroll, MaterialAnimation>("UvScroll")
      .Stored("xspeed", &UvScroll::xspeed)
      .Stored("yspeed", &UvScroll::yspeed);
  types.Class<UvAnimation, UvScroll>("UvAnimation");
  types.Class<UvRoll, UvScroll>("UvRoll");
}

void DescribeTiming(reflect::Registry& types) {
  types.Class<AnimationRandom, Component>("AnimationRandom")
      .Stored("RandomMin", &AnimationRandom::RandomMin)
      .Stored("RandomMax", &AnimationRandom::RandomMax)
      .Field("lastSpeed", &AnimationRandom::lastSpeed);
  // Read once, when Start sets the timer.
  types.Class<Delay, Component>("Delay").Stored("delayTime", &Delay::delayTime);
  types.Class<Jarn_changeStartTime, Component>("Jarn_changeStartTime")
      .Stored("changeTime", &Jarn_changeStartTime::changeTime)
      .Stored("shadow_On_Off", &Jarn_changeStartTime::shadow_On_Off)
      .Stored("sizeRate", &Jarn_changeStartTime::sizeRate);
  // In C++ these two derive from ParticleEnd, but they are described directly under Component, and
  // ParticleEnd gets no entry here.
  types.Class<ParticleAutoDestruction, Component>("ParticleAutoDestruction");
  types.Class<ParticleAutoDisable, Component>("ParticleAutoDisable");
  types.Class<EffectNodeControl, Component>("EffectNodeControl");
}

void DescribeSetUp(reflect::Registry& types) {
  types.Class<Buff_Bone, Component>("Buff_Bone")
      .Stored("Role", &Buff_Bone::Role)
      .Stored("guadian", &Buff_Bone::guadian)
      .Stored("effect", &Buff_Bone::effect)
      .Field("nowEffectObj", &Buff_Bone::nowEffectObj);
  types.Class<FogConfig, Component>("FogConfig").Stored("cam", &FogConfig::cam);
  types.Class<CamOpenDepth, Component>("CamOpenDepth");
  // Written to the shaders' global limit every frame, so the component that updates last decides.
  types.Class<LOD_controll, Component>("LOD_controll").Stored("lodlevel", &LOD_controll::lodlevel);
  types.Class<DramEvent, Component>("DramEvent");
  types.Class<DramTimeLine, Component>("DramTimeLine");
}

}  // namespace

void DescribeEffectBehaviours(reflect::Registry& types) {
  DescribeMotion(types);
  DescribeMaterialAnimations(types);
  DescribeTiming(types);
  DescribeSetUp(types);
}

}  // namespace kelt
