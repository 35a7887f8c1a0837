/*
 * Imports a glTF file as a single clip, a single mesh, or a template with its clips, meshes,
 * materials and textures as named parts. `GltfImport::Run` chooses between them from the options
 * and the file's contents. For a template it emits the clips, then walks the scene's nodes and
 * builds JSON objects; their components ask for meshes and materials, and materials for textures.
 * Those parts are emitted at the first request and remembered by index. All parts draw their names
 * from one `UniqueNames`.
 */
#include "platform/gltf/gltf_importer.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <map>

#include "platform/base/files.h"
#include "platform/gfx/gfx_formats.h"
#include "platform/gfx/shading/shader.h"
#include "platform/gltf/gltf_clips.h"
#include "platform/gltf/gltf_file.h"
#include "platform/gltf/gltf_meshes.h"
#include "platform/gltf/gltf_tree.h"
#include "platform/world/content/asset_format.h"

namespace kelt {
namespace {

// A new option must be added here as well, or `CheckOptions` refuses it.
constexpr std::string_view kOptions[] = {"loop", "clip", "mesh", "shader", "materials", "components"};

Json ToJson(Vector3 v) { return Json::List({v.x, v.y, v.z}); }

// There is one filter mode and one wrap mode to set, taken from `magFilter` and `wrapS`. What the
// cases below do not name keeps the default, as does a texture without a sampler.
TextureImportOptions OptionsOf(const tinygltf::Model& model, const tinygltf::Texture& texture) {
  TextureImportOptions options{.mipmaps = true};
  if (texture.sampler < 0) return options;
  const tinygltf::Sampler& sampler = ElementOf(model.samplers, texture.sampler, "sampler");
  if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) options.filterMode = FilterMode::Point;
  if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) options.wrapMode = TextureWrapMode::Clamp;
  if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) options.wrapMode = TextureWrapMode::Mirror;
  return options;
}

// Blending is decided first, so a blended material gets its shader by its sides even if it is
// unlit. Masked ones fall through to the lit or unlit shader and get their cutoff in
// `MaterialEntry`.
std::string_view BuiltinShaderFor(const tinygltf::Material& material) {
  if (material.alphaMode == "BLEND") return material.doubleSided ? Shader::kParticles : Shader::kTransparent;
  return material.extensions.contains("KHR_materials_unlit") ? Shader::kUnlit : Shader::kLit;
}

// Emits each mesh, material and texture when a node first needs it. The references it returns start with "#".
class GltfImport {
 public:
  explicit GltfImport(ImportContext& context)
      : context_(context), options_(context.options()), file_(context), model_(file_.model()), tree_(file_) {
    // Takes the file's own name before any part can: in robot.glb, a material named "Robot"
    // becomes "Robot_2".
    names_.Take(paths::Stem(context.path()), "Model");
  }

  // `clip` goes before `mesh` if both are given. Each of these emits one entry and no template.
  void Run() {
    CheckOptions();
    if (options_.Has("clip")) return EmitOnlyClip(FindClip(options_["clip"].AsString()));
    if (options_.Has("mesh")) return EmitOnlyMesh(options_["mesh"].AsString());
    // A file with one animation and no meshes is the clip itself, with no need of an option.
    if (model_.meshes.empty() && model_.animations.size() == 1) return EmitOnlyClip(0);
    for (size_t i = 0; i < model_.animations.size(); ++i) {
      const std::string name = names_.Take(model_.animations[i].name, fmt::format("Clip{}", i));
      context_.EmitPart(name, ClipData::kFormat, EncodeClip(static_cast<int>(i)));
    }
    Json root = Json::Object({{"children", ObjectsFor(tree_.roots())}});
    // These components go on the root object, above the nodes of the file.
    if (const Json* components = options_.Find("components")) root.Set("components", *components);
    context_.Emit("template", ToBytes(context_.ImportTemplate(root).Dump()));
  }

 private:
  void CheckOptions() const {
    if (options_.IsNull()) return;
    for (const auto& [name, value] : options_.AsObject()) {
      if (std::ranges::count(kOptions, name) == 0) Fail("{}: a model has no such option", name);
    }
  }

  // Where several animations share a name, the first is taken.
  int FindClip(const std::string& name) const {
    const auto found = std::ranges::find(model_.animations, name, &tinygltf::Animation::name);
    if (found == model_.animations.end()) Fail("clip: there is no animation \"{}\"", name);
    return static_cast<int>(found - model_.animations.begin());
  }

  // `loop` is either a list of animation names or one flag for all: ["Walk"] loops only the
  // animations of that name, true loops each one, and without the option none loops.
  Bytes EncodeClip(int animation) const {
    ClipData clip = ReadGltfClip(file_, tree_, animation);
    const Json& loop = options_["loop"];
    clip.loop = loop.IsArray() ? std::ranges::count(loop.AsArray(), Json(model_.animations[animation].name)) > 0
                               : !loop.IsNull() && loop.AsBool();
    return clip.Encode();
  }

  void EmitOnlyClip(int animation) { context_.Emit(ClipData::kFormat, EncodeClip(animation)); }

  // The mesh is read with a skin of -1, so it has neither bone weights nor bind poses.
  void EmitOnlyMesh(const std::string& name) {
    const auto found = std::ranges::find(model_.meshes, name, &tinygltf::Mesh::name);
    if (found == model_.meshes.end()) Fail("mesh: there is no mesh \"{}\"", name);
    context_.Emit(kMeshEntry, ReadGltfMesh(file_, static_cast<int>(found - model_.meshes.begin()), -1).Encode());
  }

  // Follows the same children as `GltfTree::Place`, which has already refused cycles, shared nodes
  // and too great a depth, so the recursion ends.
  Json ObjectsFor(const std::vector<int>& nodes) {
    Json objects = Json::List();
    for (const int index : nodes) {
      const GltfTree::Node& node = tree_.node(index);
      const tinygltf::Node& source = model_.nodes[index];
      const Quaternion q = node.rotation;
      // `object` refers into the list. It stays good because nothing more is appended to this list
      // until the next turn; the children go into a list of their own.
      Json& object = objects.Append(Json::Object({{"name", node.name},
                                                  {"position", ToJson(node.position)},
                                                  {"rotation", Json::List({q.x, q.y, q.z, q.w})},
                                                  {"scale", ToJson(node.scale)}}));
      if (source.mesh >= 0) object.Set("components", ComponentsFor(source));
      object.Set("children", ObjectsFor(source.children));
    }
    return objects;
  }

  Json ComponentsFor(const tinygltf::Node& node) {
    Json materials = Json::List();
    // One material for each primitive, in order, to match the sub-meshes of `ReadGltfMesh`. A
    // material used twice is listed twice.
    for (const tinygltf::Primitive& primitive : ElementOf(model_.meshes, node.mesh, "mesh").primitives) {
      materials.Append(MaterialReference(primitive.material));
    }
    // Must come before the joints are read: `ReadGltfMesh` checks the skin's number, and the loop
    // below takes the skin from the list directly.
    const std::string& mesh = MeshReference(node.mesh, node.skin);
    if (node.skin < 0) {
      return Json::List({Json::Object({{"type", "MeshFilter"}, {"sharedMesh", mesh}}),
                         Json::Object({{"type", "MeshRenderer"}, {"sharedMaterials", materials}})});
    }
    Json bones = Json::List();
    // Bones are named by their paths from the root. They keep the order of the joints, since bone
    // weights and bind poses count by it.
    for (const int joint : model_.skins[node.skin].joints) {
      if (tree_.node(joint).path.empty()) Fail("joint {} is not in the scene", joint);
      bones.Append(tree_.node(joint).path);
    }
    // A file does not say how far its clips carry the mesh, so no fixed box would be safe.
    return Json::List({Json::Object({{"type", "SkinnedMeshRenderer"},
                                     {"sharedMesh", mesh},
                                     {"sharedMaterials", materials},
                                     {"bones", bones},
                                     {"updateWhenOffscreen", true}})});
  }

  // An empty name falls back to the format's name, and `Take` numbers the second one and those
  // after it.
  std::string EmitPart(const std::string& wanted, std::string_view format, Bytes data) {
    const std::string name = names_.Take(wanted, std::string(format));
    context_.EmitPart(name, format, std::move(data));
    return "#" + name;
  }

  // The skin is part of the key because weights and bind poses are stored in the mesh: one mesh
  // under two skins becomes two parts. An empty string marks a part not yet emitted. The reference
  // returned stays good, as a `std::map` does not move its entries.
  const std::string& MeshReference(int mesh, int skin) {
    std::string& reference = meshes_[{mesh, skin}];
    if (reference.empty()) {
      const std::string& name = model_.meshes[mesh].name;
      // A mesh "Hero" asks for "Hero_mesh". A nameless one passes an empty string, so that the
      // fallback applies instead of a bare suffix.
      reference = EmitPart(name.empty() ? "" : name + "_mesh", kMeshEntry, ReadGltfMesh(file_, mesh, skin).Encode());
    }
    return reference;
  }

  // Kept by texture, not by image: two textures that show one image through different samplers
  // become two entries.
  const std::string& TextureReference(int index) {
    std::string& reference = textures_[index];
    if (reference.empty()) {
      const tinygltf::Texture& texture = ElementOf(model_.textures, index, "texture");
      // `ImageFile` checks the source's number, so it has to run before the image's name is looked
      // up below.
      Bytes entry = EncodeTextureEntry(file_.ImageFile(texture.source), OptionsOf(model_, texture));
      const std::string& name = model_.images[texture.source].name;
      reference = EmitPart(name.empty() ? "" : name + "_texture", kTextureEntry, std::move(entry));
    }
    return reference;
  }

  // An index below 0 is a primitive without a material; it gets glTF's default one, emitted once
  // like the others.
  const std::string& MaterialReference(int index) {
    std::string& reference = materials_[index];
    if (!reference.empty()) return reference;
    const tinygltf::Material material =
        index < 0 ? tinygltf::Material() : ElementOf(model_.materials, index, "material");
    // A replacement is used as the option gives it. Nothing is emitted for the material, nor for a
    // texture that only it uses.
    if (const Json* replacement = options_["materials"].Find(material.name)) return reference = replacement->AsString();
    return reference = EmitPart(material.name, kMaterialEntry, ToBytes(MaterialEntry(material).Dump()));
  }

  // Carries over the base colour and its texture; the other surface values are not read. The
  // `shader` option, when given, takes the place of the built-in choice for each material that
  // comes here.
  Json MaterialEntry(const tinygltf::Material& material) {
    const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
    Json properties = Json::Object();
    if (const std::vector<double>& c = surface.baseColorFactor; c.size() == 4) {
      properties.Set("_Color", Json::List({c[0], c[1], c[2], c[3]}));
    }
    if (surface.baseColorTexture.index >= 0) {
      const std::string id = context_.Require(TextureReference(surface.baseColorTexture.index));
      properties.Set("_MainTex", Json::Object({{"asset", id}}));
    }
    const Json* const shader = options_.Find("shader");
    Json entry = Json::Object({{"shader", shader ? std::string_view(shader->AsString()) : BuiltinShaderFor(material)}});
    // The cutoff, the keyword and the queue go together, and are set whichever shader was chosen.
    if (material.alphaMode == "MASK") {
      properties.Set("_Cutoff", material.alphaCutoff);
      entry.Set("keywords", Json::List({"ALPHA_TEST"}));
      entry.Set("renderQueue", RenderQueue::kAlphaTest);
    }
    entry.Set("properties", std::move(properties));
    return entry;
  }

  ImportContext& context_;
  const Json& options_;
  // The order of these three matters, as members are initialised in the order of declaration:
  // `model_` refers into `file_`, and `tree_` is built from it.
  const GltfFile file_;
  const tinygltf::Model& model_;
  const GltfTree tree_;
  UniqueNames names_;
  // By mesh and skin, with -1 for no skin.
  std::map<std::pair<int, int>, std::string> meshes_;
  std::map<int, std::string> materials_;
  std::map<int, std::string> textures_;
};

}  // namespace

void InstallGltfImporter() {
  // Each import gets a fresh `GltfImport`, so names and references are not carried from one file
  // to the next.
  AssetFormats::Add({.name = "gltf", .extensions = {".gltf", ".glb"}, .import = [](ImportContext& context) {
                       GltfImport(context).Run();
                     }});
}

}  // namespace kelt
