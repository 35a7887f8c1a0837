/*
 * Registers the texture classes and their enums with the reflection registry, under the names
 * given here. `DescribeTextures` is the entry point; it describes the enums first, then the base
 * class, then the two classes derived from it. Only part of the C++ interface is listed, so a new
 * method has to be added here to be reachable through the registry.
 */
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/gfx/textures/texture_formats.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeTextureEnums(reflect::Registry& types) {
  types.Enum<FilterMode>(
      "FilterMode",
      {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}, {"Trilinear", FilterMode::Trilinear}});
  types.Enum<TextureWrapMode>(
      "TextureWrapMode",
      {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}, {"Mirror", TextureWrapMode::Mirror}});
  // Default has the same value as ARGB32, so two names stand for one format and the value alone
  // cannot tell which was used.
  types.Enum<RenderTextureFormat>("RenderTextureFormat", {{"ARGB32", RenderTextureFormat::ARGB32},
                                                          {"ARGBHalf", RenderTextureFormat::ARGBHalf},
                                                          {"Depth", RenderTextureFormat::Depth},
                                                          {"Default", RenderTextureFormat::Default}});
  // Built from the shared table, so the registered names are the ones that `ParseTextureFormat`
  // accepts.
  std::vector<std::pair<std::string_view, TextureFormat>> formats;
  for (const TextureFormatInfo& info : kTextureFormats) formats.emplace_back(info.name, info.format);
  types.EnumFromRows<TextureFormat>("TextureFormat", formats);
}

}  // namespace

void DescribeTextures(reflect::Registry& types) {
  DescribeTextureEnums(types);
  // Width and height have a getter alone and are thus read-only; the two modes go through their
  // setters, which mark the sampling as stale.
  types.Class<Texture, Asset>("Texture")
      .Property("width", &Texture::width)
      .Property("height", &Texture::height)
      .Property("filterMode", &Texture::filterMode, &Texture::SetFilterMode)
      .Property("wrapMode", &Texture::wrapMode, &Texture::SetWrapMode);

  // A function pointer carries no default arguments, so they are repeated here and must be kept in
  // step with the header. They fill in from the right: `New` with 64 and 64 gives RGBA32 without
  // mipmaps. Pixels written through `SetPixel` or `ReadPixels` still need `Apply`, while
  // `LoadImage` does not.
  types.Class<Texture2D, Texture>("Texture2D")
      .Method("New", WithDefaults(&New<Texture2D, const int&, const int&, const TextureFormat&, const bool&>,
                                  TextureFormat::RGBA32, false))
      .Property("whiteTexture", &Texture2D::White)
      .Property("blackTexture", &Texture2D::Black)
      .Property("format", &Texture2D::format)
      .Method("LoadImage", &Texture2D::LoadImage)
      .Method("GetPixel", &Texture2D::GetPixel)
      .Method("SetPixel", &Texture2D::SetPixel)
      .Method("ReadPixels", WithDefaults(&Texture2D::ReadPixels, 0, 0))
      .Method("Apply", &Texture2D::Apply)
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
      .Method("EncodeToJPG", WithDefaults(&Texture2D::EncodeToJPG, 75))
      .Method("EncodeToEXR", &Texture2D::EncodeToEXR);

  // `New` and `GetTemporary` share the defaults of no depth buffer, the Default format and one
  // sample. A texture from `GetTemporary` stays on loan until it is passed to `ReleaseTemporary`,
  // and the pool does not trim it before then.
  types.Class<RenderTexture, Texture>("RenderTexture")
      .Method(
          "New",
          WithDefaults(&New<RenderTexture, const int&, const int&, const int&, const RenderTextureFormat&, const int&>,
                       0, RenderTextureFormat::Default, 1))
      .Method("GetTemporary", WithDefaults(&RenderTexture::GetTemporary, 0, RenderTextureFormat::Default, 1))
      .Method("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
      .Property("temporariesInUse", &RenderTexture::temporariesInUse)
      .Property("depth", &RenderTexture::depth)
      .Property("format", &RenderTexture::format)
      .Property("antiAliasing", &RenderTexture::antiAliasing)
      .Method("Create", &RenderTexture::Create)
      .Method("IsCreated", &RenderTexture::IsCreated)
      .Method("Release", &RenderTexture::Release);
}

}  // namespace kelt
