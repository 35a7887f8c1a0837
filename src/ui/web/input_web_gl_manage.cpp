/*
 * Keeps one map from ids to input fields, and forwards text box requests under this component's
 * own name, which is where the page sends the edited text.
 */
#include "ui/web/input_web_gl_manage.h"

#include "platform/world/scene_object.h"
#include "ui/web/chinese_input_web_gl.h"

namespace kelt {

const Ref<InputWebGLManage>& InputWebGLManage::Instance() {
  static Ref<InputWebGLManage> instance;
  // A component already in the scene is preferred; the cached reference is searched for again once
  // it is empty.
  if (!instance) instance = FindObjectOfType<InputWebGLManage>();
  if (!instance) {
    instance = SceneObject::Create("InputWebGLManage")->AddComponent<InputWebGLManage>();
    instance->owner().KeepAcrossScenes();
  }
  return instance;
}

Ref<InputField_WebGL> InputWebGLManage::GetInputField(int id) const {
  // An id that was not registered gives null.
  const auto found = QuorlID_InputField.find(id);
  return found == QuorlID_InputField.end() ? nullptr : found->second;
}

void InputWebGLManage::InputShow(Text inputID, Text text, Text fontsize, Text indexStr, Text inputRectStr) const {
  ChineseInputWebGL::InputShow(name(), inputID, text, fontsize, indexStr, inputRectStr);
}

void InputWebGLManage::InputRemove(Text inputID) const { ChineseInputWebGL::InputRemove(inputID); }

}  // namespace kelt
