#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/json.h"
#include "platform/reflect/object.h"

namespace kelt {

/// What an importer sees of the project while `kelt-tool build` turns one source file into bundle entries.
///
/// Sources name each other by a path from their own folder, or from Assets/ with a leading "/". "hero.glb#Run" names a
/// part of a file. What a source needs goes into its bundle with it. "@name" instead names an asset that must be
/// loaded already, from another bundle.
class ImportContext {
 public:
  /// The source file, for messages, and its contents.
  virtual const std::string& path() const = 0;
  virtual const Bytes& bytes() const = 0;
  /// The contents of the file `<source>.import`, a JSON object of options; null without one.
  virtual const Json& options() const = 0;
  /// The contents of another source file, such as an include or a glTF buffer. Throws when it is missing.
  virtual Bytes ReadFile(std::string_view reference) const = 0;

  /// Brings another source into the bundle. Returns the id to store, which `LoadContext::Resolve` takes. A reference
  /// that starts with "#" names a part of this source.
  virtual std::string Require(std::string_view reference) = 0;
  /// Checks a JSON object of a described class's stored fields, requires the assets that it names, and returns the form
  /// to store, which `LoadContext::ApplyFields` takes.
  virtual Json ImportFields(const reflect::Class& type, const Json& fields) = 0;
  /// The same for a tree of scene objects, in the form of a .template file; emit its text as format "template".
  virtual Json ImportTemplate(const Json& tree) = 0;

  /// Adds the source's own asset, which is named after the file, in the named format.
  virtual void Emit(std::string_view format, Bytes data) = 0;
  /// Adds a further asset, named `part`.
  virtual void EmitPart(std::string_view part, std::string_view format, Bytes data) = 0;

 protected:
  ~ImportContext() = default;
};

/// What a format sees of the bundle while it loads one entry.
class LoadContext {
 public:
  /// The asset's name, and the source file that it was built from.
  virtual const std::string& name() const = 0;
  virtual const std::string& source() const = 0;
  /// The entry's bytes, which a format may move from.
  virtual Bytes& bytes() = 0;

  /// The asset behind an id from `ImportContext::Require`. Empty, with a logged error, when it cannot be had.
  virtual Ref<Object> Resolve(std::string_view id, const reflect::Class& type) = 0;
  template <class T>
  Ref<T> Resolve(std::string_view id) {
    return Resolve(id, reflect::ClassOf<T>()).template As<T>();
  }
  virtual void ApplyFields(Object& target, const Json& fields) = 0;
  /// What the format's `prepare` made of the entry on a worker; empty when that did not run.
  virtual std::any TakePrepared() { return {}; }

 protected:
  ~LoadContext() = default;
};

/// One kind of asset: how its sources get into a bundle, and how they come out. Both steps throw on bad input.
struct AssetFormat {
  /// Stored in bundles: "texture".
  std::string name;
  /// The class of what `load` returns.
  const reflect::Class* type = nullptr;
  /// Of its sources, lower case with the dot.
  std::vector<std::string> extensions;
  /// Without one, the source's bytes are stored as they are.
  std::function<void(ImportContext&)> import;
  /// The bundle names the result. A format that only imports into others, such as glTF, has none.
  std::function<Ref<Object>(LoadContext&)> load;
  /// Optional: the slow part of `load` that needs no object, which a bundle read on a worker does there. It takes the
  /// entry's bytes and the memory it may still fill, which it lowers by what it keeps. Empty when it leaves the entry
  /// to `load`, for which it never throws.
  using Prepare = std::function<std::any(ByteSpan bytes, int64_t& memoryLeft)>;
  Prepare prepare;
};

/// The formats that prepare their entries, by name: a copy that a worker may use while formats are added.
using AssetPreparers = std::vector<std::pair<std::string, AssetFormat::Prepare>>;

/// The formats that are installed. Built in: "text", "template" (.template), "scene" (.scene) and "data" (.data, the
/// stored fields of any described Asset class, which its "type" member names).
class AssetFormats {
 public:
  static void Add(AssetFormat format);
  /// A JSON source that holds the stored fields of the described Asset class `type`.
  static void AddDescribed(std::string name, const reflect::Class& type, std::string extension);

  static const AssetFormat* FindByName(std::string_view name);
  static const AssetFormat* FindByExtension(std::string_view extension);
  static AssetPreparers Preparers();
};

}  // namespace kelt
