/*
 * Adds two asset formats that both load as a `Font`: a font file, stored as it is, and a JSON
 * chain that names a system font or a file, with an optional fallback. Importing checks the source
 * and fails on mistakes, while loading a chain makes do with the links it can get.
 */
#include "platform/gui/text/font_formats.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/gui/text/font.h"
#include "platform/gui/text/typeface.h"
#include "platform/world/content/asset_format.h"

namespace kelt {
namespace {

void ImportFile(ImportContext& context) {
  // Built only for its check: it throws when the bytes are no font.
  const Typeface checked(context.bytes());
  context.Emit("font", context.bytes());
}

Ref<Object> LoadFile(LoadContext& context) { return Font::FromBytes(std::move(context.bytes())); }

void ImportChain(ImportContext& context) {
  const Json source = Json::Parse(AsText(context.bytes()));
  // Equal means both or neither, and each of these is an error.
  if (source.Has("system") == source.Has("file")) Fail("a font needs either \"system\" or \"file\"");
  Json stored = Json::Object();
  for (const auto& [name, value] : source.AsObject()) {
    if (name != "system" && name != "file" && name != "fallback") Fail("{}: a font has no such member", name);
    if (!value.IsString()) Fail("{}: expected a string, found {}", name, value.KindName());
    // A system font is kept by bare file name, as `FromSystem` looks it up; the others become
    // references that `LoadChain` resolves.
    stored.Set(name, name == "system" ? paths::FileName(value.AsString()) : context.Require(value.AsString()));
  }
  context.Emit("font chain", ToBytes(stored.Dump()));
}

// A link that fails is logged and left out, so that the text is still shown.
Ref<Object> LoadChain(LoadContext& context) {
  const Json stored = Json::Parse(AsText(context.bytes()));
  const Ref<Font> font = New<Font>(std::vector<std::shared_ptr<Typeface>>{});
  if (const Json* system = stored.Find("system")) {
    Guarded([&] {
      const Ref<Font> found = Font::FromSystem(system->AsString());
      font->AddFallback(*found);
      // Only a carrier for its faces, which are shared and live on in `font`.
      DestroyImmediate(found);
    });
  }
  // The order matters: `FaceFor` takes the first face that has the character, so the fallback goes
  // last.
  for (const char* member : {"file", "fallback"}) {
    if (!stored.Has(member)) continue;
    if (const Ref<Font> link = context.Resolve<Font>(stored[member].AsString())) font->AddFallback(*link);
  }
  return font;
}

}  // namespace

void AddFontFormats() {
  const reflect::Class* const type = &reflect::ClassOf<Font>();
  AssetFormats::Add({"font", type, {".ttf", ".otf", ".ttc"}, ImportFile, LoadFile});
  AssetFormats::Add({"font chain", type, {".font"}, ImportChain, LoadChain});
}

}  // namespace kelt
