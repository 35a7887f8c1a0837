#pragma once

#include <string_view>

#include "platform/reflect/ref.h"

namespace kelt {

class Shader;

/// The GLSL that goes before every stage of every shader.
std::string_view ShaderPrelude();

/// Kelt's own shader of that name, whatever a project has loaded; empty when there is none.
Ref<Shader> BuiltinShader(std::string_view name);
/// Brings all of them into memory, where templates find them as "@Kelt/Lit".
void LoadBuiltinShaders();

inline constexpr std::string_view kGizmoShader = "Kelt/Gizmo";
inline constexpr std::string_view kShadowCasterShader = "Kelt/ShadowCaster";

}  // namespace kelt
