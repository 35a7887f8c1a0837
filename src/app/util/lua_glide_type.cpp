#include "app/util/lua_glide.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeLuaGlide(reflect::Registry& types) {
  types.Class<LuaGlide>("LuaGlide")
      .Method("DOMove", &LuaGlide::DOMove)
      .Method("DOLocalMove", &LuaGlide::DOLocalMove)
      .Method("DOLocalMoveY", WithDefaults(&LuaGlide::DOLocalMoveY, false))
      .Method("DOScale", &LuaGlide::DOScale)
      .Method("DoLocalRotate", &LuaGlide::DoLocalRotate)
      .Method("DOJump", &LuaGlide::DOJump)
      .Method("DOFloat", &LuaGlide::DOFloat)
      .Method("DoVector3", &LuaGlide::DoVector3)
      .Method("DOKill", WithDefaults(&LuaGlide::DOKill, false))
      .Method("OnComplete", &LuaGlide::OnComplete);
}

}  // namespace kelt
