/*
 * Builds fonts as ordered lists of shared typefaces, from bytes or from files in the system's font
 * folders. `FaceFor` asks the font's own faces in order and then the default ones, so the order in
 * which faces were added decides which one draws a character. System faces are opened once and
 * shared while some font still holds them.
 */
#include "platform/gui/text/font.h"

#include <map>
#include <string>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/gui/text/typeface.h"

namespace kelt {
namespace {

using Faces = std::vector<std::shared_ptr<Typeface>>;

constexpr std::string_view kSystemFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts"};
constexpr std::string_view kDefaultFonts[] = {"DejaVuSans.ttf", "wqy-microhei.ttc"};

std::string FindSystemFont(std::string_view fileName) {
  for (const std::string_view folder : kSystemFolders) {
    for (const std::string& file : files::ListFiles(folder, files::Depth::Recursive)) {
      // The name must match exactly, and the first match in folder order wins.
      if (paths::FileName(file) == fileName) return paths::Join(folder, file);
    }
  }
  Fail("the system has no font \"{}\"", fileName);
}

// Fonts that name the same file share its face, and so its glyphs.
std::shared_ptr<Typeface> SystemFace(std::string_view fileName) {
  // Weak, so a face goes when its last font does, and is read again on the next request.
  static std::map<std::string, std::weak_ptr<Typeface>> opened;
  std::weak_ptr<Typeface>& known = opened[std::string(fileName)];
  std::shared_ptr<Typeface> face = known.lock();
  if (!face) known = face = std::make_shared<Typeface>(files::ReadBytes(FindSystemFont(fileName)));
  return face;
}

const Faces& DefaultFaces() {
  // Held from the first use on. Each name is guarded by itself, so a missing font does not cost
  // the other.
  static const Faces faces = [] {
    Faces found;
    for (const std::string_view name : kDefaultFonts) Guarded([&] { found.push_back(SystemFace(name)); });
    return found;
  }();
  return faces;
}

Typeface* FirstWith(const Faces& faces, char32_t character) {
  for (const auto& face : faces) {
    if (face->Has(character)) return face.get();
  }
  return nullptr;
}

}  // namespace

Ref<Font> Font::FromBytes(Bytes bytes) { return New<Font>(Faces{std::make_shared<Typeface>(std::move(bytes))}); }

Ref<Font> Font::FromSystem(std::string_view fileName) { return New<Font>(Faces{SystemFace(fileName)}); }

Ref<Font> Font::Default() {
  static Ref<Font> font;
  if (!font) {
    font = New<Font>(DefaultFaces());
    font->SetName("Default Font");
  }
  return font;
}

void Font::AddFallback(const Font& fallback) {
  // Iterates over a copy, because a font added to itself would otherwise grow the list under the
  // loop.
  for (const auto& face : Faces(fallback.faces_)) faces_.push_back(face);
}

Typeface* Font::FaceFor(char32_t character) const {
  if (Typeface* face = FirstWith(faces_, character)) return face;
  if (Typeface* face = FirstWith(DefaultFaces(), character)) return face;
  // Nobody has the character, so any face will do, the font's own first.
  const Faces& any = faces_.empty() ? DefaultFaces() : faces_;
  return any.empty() ? nullptr : any.front().get();
}

}  // namespace kelt
