/*
 * Registers how textures, meshes, shaders, materials and post-processing profiles turn into stored
 * entries and then into objects. An import step checks a source file, throws on what it does not
 * accept and emits an entry; the matching load step reads that entry back, so the two have to
 * agree on its layout. Materials and profiles are stored as JSON, textures as a short header
 * before the picture file. Textures also have a preparing step, which can decode the picture ahead
 * of the load.
 */
#include "platform/gfx/gfx_formats.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_profile.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader_source.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/content/asset_format.h"

namespace kelt {
namespace {

// Runs `read(value)` for each member of a JSON object, and adds the member's name to what it throws.
template <class Read>
void ForEachMember(const Json& object, Read read) {
  for (const auto& [name, value] : object.AsObject()) {
    try {
      read(name, value);
    } catch (const Error& error) {
      // Nested calls build up a path: a list of three numbers for Tint in a material gives
      // "properties: Tint: expected four numbers".
      Fail("{}: {}", name, error.what());
    }
  }
}

void ImportTexture(ImportContext& context) {
  TextureImportOptions options;
  if (!context.options().IsNull()) {
    ForEachMember(context.options(), [&](const std::string& name, const Json& value) {
      if (name == "mipmaps") {
        options.mipmaps = value.AsBool();
      } else if (name == "filterMode") {
        options.filterMode = reflect::ReadJson<FilterMode>(value);
      } else if (name == "wrapMode") {
        options.wrapMode = reflect::ReadJson<TextureWrapMode>(value);
      } else {
        Fail("a texture has no such option");
      }
    });
  }
  context.Emit(kTextureEntry, EncodeTextureEntry(context.bytes(), options));
}

// The options that come before the picture in a texture entry.
struct TextureHeader {
  bool mipmaps;
  FilterMode filterMode;
  TextureWrapMode wrapMode;
};

// Has to read in the order in which EncodeTextureEntry writes. It leaves the reader at the first
// byte of the picture.
TextureHeader ReadTextureHeader(ByteReader& reader) {
  const bool mipmaps = reader.Read<bool>();
  const auto filterMode = static_cast<FilterMode>(reader.Read<uint8_t>());
  const auto wrapMode = static_cast<TextureWrapMode>(reader.Read<uint8_t>());
  return {mipmaps, filterMode, wrapMode};
}

std::any PrepareTexture(ByteSpan bytes, int64_t& memoryLeft) {
  ByteReader reader(bytes);
  ReadTextureHeader(reader);
  const ByteSpan picture = reader.ReadRest();
  const int64_t size = Image::DecodedSize(picture);
  // An empty result is no failure: LoadTexture then decodes the picture itself. With 10 MB left,
  // an 8 MB picture leaves 2; a 4 MB one after it is turned down, and the 2 remain for something
  // smaller.
  if (size > memoryLeft) return {};
  memoryLeft -= size;
  return Image::Decode(picture);
}

Ref<Object> LoadTexture(LoadContext& context) {
  ByteReader reader(context.bytes());
  const auto [mipmaps, filterMode, wrapMode] = ReadTextureHeader(reader);
  std::any prepared = context.TakePrepared();
  // The pointer form of any_cast gives null for an empty any instead of throwing, and null selects
  // the decoding below.
  Image* const decoded = std::any_cast<Image>(&prepared);
  const Ref<Texture2D> texture =
      New<Texture2D>(decoded ? std::move(*decoded) : Image::Decode(reader.ReadRest()), mipmaps);
  texture->SetFilterMode(filterMode);
  texture->SetWrapMode(wrapMode);
  return texture;
}

Ref<Object> LoadMesh(LoadContext& context) { return New<Mesh>(MeshData::Decode(context.bytes())); }

void ImportShader(ImportContext& context) {
  const auto read = [&](const std::string& reference) { return std::string(AsText(context.ReadFile(reference))); };
  const std::string text = ShaderSource::ExpandIncludes(AsText(context.bytes()), context.path(), read);
  // The result is dropped: parsing here makes a faulty shader fail at import instead of at load.
  // The stored text has its includes expanded already, so LoadShader reads no other file.
  ShaderSource::Parse(text, context.path());
  context.Emit("shader", ToBytes(text));
}

Ref<Object> LoadShader(LoadContext& context) { return New<Shader>(AsText(context.bytes()), context.source()); }

// The object form marks a reference, which is how LoadMaterial tells it from a shader's name or a
// property's numbers.
Json Link(ImportContext& context, const std::string& reference) {
  return Json::Object({{"asset", context.Require(reference)}});
}

Vector4 ReadNumbers(const Json& value) {
  // A lone number goes into x, so 0.5 can serve a float property.
  if (value.IsNumber()) return {value.AsFloat()};
  if (value.AsArray().size() != 4) Fail("expected four numbers");
  return {value.At(size_t{0}).AsFloat(), value.At(size_t{1}).AsFloat(), value.At(size_t{2}).AsFloat(),
          value.At(size_t{3}).AsFloat()};
}

// Numbers are checked and stored as they are, a string that starts with # becomes a list of four
// colour components, and other strings are taken as references to assets.
Json ImportProperty(ImportContext& context, const Json& value) {
  if (!value.IsString()) {
    ReadNumbers(value);
    return value;
  }
  if (!value.AsString().starts_with('#')) return Link(context, value.AsString());
  const Color color = reflect::ReadJson<Color>(value);
  return Json::List({color.r, color.g, color.b, color.a});
}

void ImportMaterial(ImportContext& context) {
  const Json source = Json::Parse(AsText(context.bytes()));
  Json stored = source;
  // Insists on a shader, since the loop sees just the members that are there.
  source.At("shader");
  ForEachMember(source, [&](const std::string& name, const Json& value) {
    if (name == "shader") {
      // A name without this ending stays a plain string, which LoadMaterial passes on to Material.
      if (value.AsString().ends_with(".shader")) stored.Set(name, Link(context, value.AsString()));
    } else if (name == "properties") {
      // Replaces the copied properties with an empty object to fill. The loop walks source, so
      // changing stored does not disturb it.
      Json& properties = stored.Set(name, Json::Object());
      ForEachMember(value,
                    [&](const std::string& id, const Json& v) { properties.Set(id, ImportProperty(context, v)); });
    } else if (name == "keywords") {
      // Called for the type check alone, as stored already holds the keywords from the copy of
      // source.
      for (const Json& keyword : value.AsArray()) keyword.AsString();
    } else if (name == "renderQueue") {
      value.AsInt();
    } else {
      Fail("a material has no such field");
    }
  });
  context.Emit(kMaterialEntry, ToBytes(stored.Dump()));
}

Ref<Object> LoadMaterial(LoadContext& context) {
  const Json stored = Json::Parse(AsText(context.bytes()));
  const Json& shader = stored.At("shader");
  const Ref<Material> material = shader.IsString()
                                     ? New<Material>(shader.AsString())
                                     : New<Material>(context.Resolve<Shader>(shader.At("asset").AsString()));
  material->SetName(context.name());
  if (const Json* queue = stored.Find("renderQueue")) material->SetRenderQueue(queue->AsInt());
  if (const Json* keywords = stored.Find("keywords")) {
    for (const Json& keyword : keywords->AsArray()) material->EnableKeyword(keyword.AsString());
  }
  if (const Json* properties = stored.Find("properties")) {
    ForEachMember(*properties, [&](const std::string& id, const Json& value) {
      // A single number is set as a vector too; a float uniform later takes its x.
      if (!value.IsObject()) return material->SetVector(id, ReadNumbers(value));
      material->SetTexture(id, context.Resolve<Texture>(value.At("asset").AsString()));
    });
  }
  return material;
}

void ImportProfile(ImportContext& context) {
  Json stored = Json::Object();
  ForEachMember(Json::Parse(AsText(context.bytes())), [&](const std::string& name, const Json& fields) {
    const PostProcessEffectType* const type = PostProcessEffectTypes::Find(name);
    if (!type) Fail("there is no such effect");
    // Stored under the effect's full name, whichever name the lookup accepted, and LoadProfile
    // hands that name to AddSettings.
    stored.Set(type->fullName, context.ImportFields(reflect::ClassOf(*type->settingsType), fields));
  });
  context.Emit("profile", ToBytes(stored.Dump()));
}

Ref<Object> LoadProfile(LoadContext& context) {
  const Json stored = Json::Parse(AsText(context.bytes()));
  const Ref<PostProcessProfile> profile = New<PostProcessProfile>();
  ForEachMember(stored, [&](const std::string& name, const Json& fields) {
    context.ApplyFields(*profile->AddSettings(name), fields);
  });
  return profile;
}

}  // namespace

Bytes EncodeTextureEntry(ByteSpan file, const TextureImportOptions& options) {
  // Decoded just to throw on a bad picture before anything is stored; the entry keeps the file's
  // own bytes.
  Image::Decode(file);
  ByteWriter writer;
  writer.Write<bool>(options.mipmaps);
  writer.Write<uint8_t>(static_cast<uint8_t>(options.filterMode));
  writer.Write<uint8_t>(static_cast<uint8_t>(options.wrapMode));
  writer.WriteBytes(file);
  return writer.Take();
}

void AddGfxFormats() {
  using reflect::ClassOf;
  // The first field has to equal the entry name that the import step emits.
  AssetFormats::Add({std::string(kTextureEntry),
                     &ClassOf<Texture2D>(),
                     {".png", ".jpg", ".jpeg"},
                     ImportTexture,
                     LoadTexture,
                     PrepareTexture});
  // With no file extension and no import step, this format serves loading alone.
  AssetFormats::Add({std::string(kMeshEntry), &ClassOf<Mesh>(), {}, nullptr, LoadMesh});
  AssetFormats::Add({"shader", &ClassOf<Shader>(), {".shader"}, ImportShader, LoadShader});
  AssetFormats::Add({std::string(kMaterialEntry), &ClassOf<Material>(), {".material"}, ImportMaterial, LoadMaterial});
  AssetFormats::Add({"profile", &ClassOf<PostProcessProfile>(), {".profile"}, ImportProfile, LoadProfile});
}

}  // namespace kelt
