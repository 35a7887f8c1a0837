#include "platform/reflect/registry.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"
#include "scene/scene_manager.h"

namespace kelt {

void DescribeSceneManager(reflect::Registry& types) {
  types.Class<SceneManager>("Vorn.Scene.SceneManager")
      .Property("curMapSceneId", &SceneManager::curMapSceneId, &SceneManager::SetCurMapSceneId)
      .Field("afterSceneChangeCallback", &SceneManager::afterSceneChangeCallback)
      .Field("beforeSceneChangeCallback", &SceneManager::beforeSceneChangeCallback)
      .Field("onSceneChangeProgress", &SceneManager::onSceneChangeProgress)
      .Method("GetIns", &SceneManager::GetIns)
      .Method("GotoScene", &SceneManager::GotoScene)
      .Method("LuaOnRsp0x0302", &SceneManager::LuaOnRsp0x0302)
      .Method("InitScene", &SceneManager::InitScene)
      .Method("SetLightActive", &SceneManager::SetLightActive)
      .Method("InitGameScene", &SceneManager::InitGameScene)
      .Method("LoadLevel", &SceneManager::LoadLevel)
      .Method("LoadLevelAdditiveAsync", &SceneManager::LoadLevelAdditiveAsync);

  types.Class<SceneLoader, Component>("SceneLoader")
      .Property("instance", &SceneLoader::instance)
      .Method("GotoScene", &SceneLoader::GotoScene)
      .Method("CombineGO", &SceneLoader::CombineGO)
      .Method("SetLightActive", &SceneLoader::SetLightActive);
}

}  // namespace kelt
