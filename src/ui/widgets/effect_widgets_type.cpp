/*
 * Registers three effect widgets for reflection, with the settings that are stored and the members
 * that scripts reach.
 */
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/reflect/registry.h"
#include "ui/widgets/lua_asyn_phalanx.h"
#include "ui/widgets/particle_system_clipper.h"
#include "ui/widgets/ui_texture_uv_move.h"

namespace kelt {

void DescribeEffectWidgets(reflect::Registry& types) {
  // needUpdate is written through its setter, because a change has to start or cancel the
  // repeating checks; writing the field alone would leave them as they were.
  types.Class<ParticleSystemClipper, Component>("ParticleSystemClipper")
      .Stored("otherPanel", &ParticleSystemClipper::otherPanel)
      .Stored("needUpdate", &ParticleSystemClipper::needUpdate, &ParticleSystemClipper::SetNeedUpdate)
      .Method("SetParticleClip", &ParticleSystemClipper::SetParticleClip);
  types.Class<UITextureUVMove, UISelfComponent>("UITextureUVMove")
      .Stored("uiTexture", &UITextureUVMove::uiTexture)
      .Stored("speedX", &UITextureUVMove::speedX)
      .Stored("speedY", &UITextureUVMove::speedY);
  // A C++ member cannot be called template, which is a keyword, so only the registered name is.
  // The items property comes from a getter that returns a new empty list at each read.
  types.Class<LuaAsynPhalanx, Component>("LuaAsynPhalanx")
      .Stored("maxRows", &LuaAsynPhalanx::maxRows)
      .Stored("maxColumns", &LuaAsynPhalanx::maxColumns)
      .Stored("isRowFirst", &LuaAsynPhalanx::isRowFirst)
      .Stored("template", &LuaAsynPhalanx::itemTemplate)
      .Stored("spacing", &LuaAsynPhalanx::spacing)
      .Stored("firstCount", &LuaAsynPhalanx::firstCount)
      .Stored("asynCount", &LuaAsynPhalanx::asynCount)
      .Stored("asynTime", &LuaAsynPhalanx::asynTime)
      .Property("items", &LuaAsynPhalanx::items);
}

}  // namespace kelt
