/*
 * Parses `key=text` sources into one table and fills numbered placeholders when a text is read. A
 * source is decoded to UTF-32, cut at comments, searched for keys, and stored entry by entry. One
 * shared instance holds the table, and it must be created before scripts can construct the class.
 */
#include "app/ot_manager.h"

#include "app/app_const.h"
#include "app/util/convert.h"
#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

using Characters = std::u32string_view;

bool IsWordCharacter(char32_t c) { return c == U'_' || text::IsLetter(c) || text::IsNumber(c); }

// The stretches between comments, without the white space that touches a comment.
std::vector<Characters> SplitAtComments(Characters source) {
  std::vector<Characters> pieces;
  for (size_t comment; (comment = source.find(U"//")) != source.npos;) {
    // Whatever follows "//" is a comment, even inside a text.
    Characters piece = source.substr(0, comment);
    while (!piece.empty() && text::IsWhiteSpace(piece.back())) piece.remove_suffix(1);
    pieces.push_back(piece);
    // A comment runs to the line end, or to the end of the source when find_first_of finds none.
    source.remove_prefix(std::min(source.find_first_of(U"\r\n", comment), source.size()));
    while (!source.empty() && text::IsWhiteSpace(source.front())) source.remove_prefix(1);
  }
  pieces.push_back(source);
  return pieces;
}

struct KeyPlace {
  size_t start;
  /// Of the "=".
  size_t end;
};

// A key is an unbroken run of word characters right before "=", so "hp =10" has none. In "hp=10",
// a line break and "mp=5", the keys are {0, 2} and {6, 8}.
std::vector<KeyPlace> FindKeys(Characters piece) {
  std::vector<KeyPlace> keys;
  size_t wordStart = 0;
  for (size_t i = 0; i < piece.size(); ++i) {
    if (IsWordCharacter(piece[i])) continue;
    if (piece[i] == U'=' && i > wordStart) keys.push_back({wordStart, i});
    wordStart = i + 1;
  }
  return keys;
}

std::string ValueOf(Characters written) {
  std::string value = text::ToUtf8(written);
  // Real line breaks and tabs go first; after the replacement below, the breaks that were written
  // as a backslash and "n" would be erased too.
  std::erase_if(value, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
  return text::ReplaceAll(value, "\\n", "\n");
}

std::vector<std::string> Arguments(reflect::Rest args) { return convert::ToTexts(convert::ToArray(std::move(args))); }

}  // namespace

OTManager::OTManager() {
  static bool exists = false;
  // The first construction sets the flag and passes; any later one throws.
  if (std::exchange(exists, true)) Fail("Error: Please use instance to get OTManager.");
}

OTManager& OTManager::instance() {
  static OTManager manager;
  return manager;
}

void OTManager::LoadDefaultOT() { LoadOT(std::string(ResConfig::CONFIG), "OT"); }

void OTManager::LoadOT(const std::string& tag, const std::string& name) {
  // When no text is found, the table stays as it is.
  if (const std::optional<std::string> source = Resourcer::GetText(tag, name)) AddOT(*source);
}

void OTManager::AddOT(std::string_view source) {
  // The pieces are views into this string, so it must outlive the loop. The namespace is spelled
  // out because the member `text` hides it.
  const std::u32string characters = kelt::text::ToUtf32(source);
  for (const Characters piece : SplitAtComments(characters)) AddEntries(piece);
}

void OTManager::AddEntries(Characters piece) {
  const std::vector<KeyPlace> keys = FindKeys(piece);
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto [start, end] = keys[i];
    // A text runs to the next key or to the end of the piece. Characters before a piece's first
    // key are dropped, so a comment also ends the text before it.
    const size_t next = i + 1 < keys.size() ? keys[i + 1].start : piece.size();
    text[kelt::text::ToUtf8(piece.substr(start, end - start))] = ValueOf(piece.substr(end + 1, next - end - 1));
  }
}

void OTManager::AddOT(const std::string& key, std::string value) {
  if (!text.try_emplace(key, std::move(value)).second) Log::Error("AddOT - Error: Duplicate {} in OT files", key);
}

std::string OTManager::GetOT(const std::string& key, const std::vector<std::string>& args) const {
  const auto found = text.find(key);
  if (found == text.end()) return {};
  const std::string& pattern = found->second;
  std::string filled;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // At the last character this reads the terminating zero, which is no digit, so a final "#"
    // stays.
    const char next = pattern.c_str()[i + 1];
    // With one argument, "#2" stays as written, and "#12" becomes that argument followed by "2".
    if (pattern[i] == '#' && next >= '1' && next <= '9' && next - '1' < std::ssize(args)) {
      // The argument goes straight to the result, so a "#1" inside it is not filled again.
      filled += args[next - '1'];
      ++i;
    } else {
      filled += pattern[i];
    }
  }
  return filled;
}

void DescribeOTManager(reflect::Registry& types) {
  // Made now, so that a script's own is always the second.
  OTManager::instance();
  types.Class<OTManager>("Core.Manager.OTManager")
      .Constructor<>()
      .Property("instance", &OTManager::instance)
      .Method("LoadDefaultOT", &OTManager::LoadDefaultOT)
      .Method("LoadOT", &OTManager::LoadOT)
      .Method("AddOT", Overload<std::string_view>(&OTManager::AddOT),
              Overload<const std::string&, std::string>(&OTManager::AddOT))
      .Method("ContainsOT", &OTManager::ContainsOT)
      .Method("Clear", &OTManager::Clear)
      .Method("GetOT", [](OTManager& self, const std::string& key,
                          reflect::Rest args) { return self.GetOT(key, Arguments(std::move(args))); })
      .Method("Get", [](const std::string& key,
                        reflect::Rest args) { return OTManager::Get(key, Arguments(std::move(args))); })
      .Internal()
      .Field("text", &OTManager::text);
}

}  // namespace kelt
