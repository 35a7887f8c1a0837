/*
 * Registers the two web input components for reflection: the field's three references as stored
 * members, and the manager's shared instance and calls.
 */
#include "platform/gui/controls/text_input.h"
#include "platform/gui/widgets/label.h"
#include "platform/reflect/registry.h"
#include "ui/web/input_field_web_gl.h"
#include "ui/web/input_web_gl_manage.h"

namespace kelt {

void DescribeWebInput(reflect::Registry& types) {
  types.Class<InputField_WebGL, Component>("InputField_WebGL")
      .Internal()
      .Stored("inputField", &InputField_WebGL::inputField)
      .Stored("widget", &InputField_WebGL::widget)
      .Stored("label", &InputField_WebGL::label);
  // The id map is not registered, so it is not stored data: fields get into it at run time,
  // through Register.
  types.Class<InputWebGLManage, Component>("InputWebGLManage")
      .Internal()
      .Property("Instance", &InputWebGLManage::Instance)
      .Method("Register", &InputWebGLManage::Register)
      .Method("GetInputField", &InputWebGLManage::GetInputField)
      .Method("InputShow", &InputWebGLManage::InputShow)
      .Method("InputRemove", &InputWebGLManage::InputRemove);
}

}  // namespace kelt
