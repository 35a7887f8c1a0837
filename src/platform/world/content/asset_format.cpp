/*
 * Holds the installed asset formats in one list and finds them by name or extension, the newest
 * match first. `AddDescribed` builds a format around a reflected class: its import step checks the
 * JSON fields and stores them, and its load step creates the object and applies them.
 */
#include "platform/world/content/asset_format.h"

#include <algorithm>
#include <deque>

#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/world/content/asset.h"

namespace kelt {
namespace {

// A deque, because adding at its end leaves the elements in place: the pointers that the Find
// functions return stay valid while more formats are added.
std::deque<AssetFormat> formats;

// Searches newest first, so that a tool can replace a format.
template <class Matches>
const AssetFormat* FindFormat(Matches matches) {
  const auto found = std::find_if(formats.rbegin(), formats.rend(), matches);
  return found == formats.rend() ? nullptr : &*found;
}

// A declared class that can be constructed is taken as it is, and "type" is not read. Otherwise
// "type" must name a constructible class derived from it; an unknown, unrelated or abstract one
// throws.
const reflect::Class& ChooseClass(const Json& fields, const reflect::Class& declared) {
  if (declared.constructible()) return declared;
  const std::string& name = fields.At("type").AsString();
  const reflect::Class* const type = reflect::FindClass(name);
  if (!type || !type->IsA(declared) || !type->constructible()) Fail("type: {} is no {}", name, declared.name());
  return *type;
}

}  // namespace

void AssetFormats::Add(AssetFormat format) { formats.push_back(std::move(format)); }

void AssetFormats::AddDescribed(std::string name, const reflect::Class& type, std::string extension) {
  // Has its own copy of the name, which is moved from below. The class is captured by reference
  // and must outlive the format.
  const auto import = [name, &type](ImportContext& context) {
    const Json fields = Json::Parse(AsText(context.bytes()));
    context.Emit(name, ToBytes(context.ImportFields(ChooseClass(fields, type), fields).Dump()));
  };
  const auto load = [&type](LoadContext& context) {
    const Json fields = Json::Parse(AsText(context.bytes()));
    // Held by a Ref from the start, so that the object is released if applying the fields throws.
    const Ref<Object> asset = ChooseClass(fields, type).Create().guard;
    context.ApplyFields(*asset, fields);
    return asset;
  };
  Add({name, &type, {std::move(extension)}, import, load});
}

const AssetFormat* AssetFormats::FindByName(std::string_view name) {
  return FindFormat([&](const AssetFormat& format) { return format.name == name; });
}

AssetPreparers AssetFormats::Preparers() {
  AssetPreparers preparers;
  // A format that replaces another also replaces its preparer, or the lack of one.
  for (const AssetFormat& format : formats) {
    // Comparing addresses tells whether this entry is the newest of its name.
    if (format.prepare && FindByName(format.name) == &format) preparers.emplace_back(format.name, format.prepare);
  }
  return preparers;
}

// ".PNG" finds a format listed with ".png". Only the argument is lowered, so a format added with
// capitals in its extension is never found here.
const AssetFormat* AssetFormats::FindByExtension(std::string_view extension) {
  const std::string lower = text::ToLower(extension);
  return FindFormat([&](const AssetFormat& format) { return std::ranges::count(format.extensions, lower) > 0; });
}

}  // namespace kelt
