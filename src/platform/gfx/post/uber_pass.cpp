#include "platform/gfx/post/uber_pass.h"

#include <map>
#include <string>

#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader.h"

namespace kelt {
namespace {

// Each effect of the pass adds its keyword, its values and its lines here.
constexpr std::string_view kUberShader = R"(
@shader Hidden/Kelt/PostProcessing/Uber
@property _MainTex texture black
@property _AutoExposureTex texture white
@ztest Always
@zwrite Off
@cull Off
@fragment
void main() {
  vec4 color = texture(_MainTex, vUV);
  color.rgb *= texture(_AutoExposureTex, vec2(0.5)).r;
  fragColor = color;
}
)";

}  // namespace

Ref<Shader> StackShader(std::string_view name, std::string_view text) {
  static std::map<std::string, Ref<Shader>, std::less<>> shaders;
  const auto found = shaders.find(name);
  if (found != shaders.end() && found->second) return found->second;
  Ref<Shader> shader = New<Shader>(text, std::string(name));
  shaders.insert_or_assign(std::string(name), shader);
  return shader;
}

void UberPass::Render(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/Uber", kUberShader);
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  sheet.properties.Clear();
  const std::vector<std::string> keywords = sheet.material->keywords();
  for (const std::string& keyword : keywords) sheet.material->DisableKeyword(keyword);
  context.command.BeginSample("UberPass");
  context.uberSheet = &sheet;
  for (PostProcessEffectRendererBase* effect : effects) effect->Render(context);
  context.uberSheet = nullptr;
  context.command.BlitFullscreenTriangle(context.source, context.destination, sheet, 0);
  context.command.EndSample("UberPass");
}

void UberPass::Release() {}

}  // namespace kelt
