#include "tools/generators/class_source.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt {
namespace {

using Fields = std::vector<std::string>;

constexpr size_t kNowhere = SourceText::kNowhere;
constexpr std::string_view kBehaviourBase = "Component";
constexpr std::string_view kAttributeNamespace = "Kelt.Reflect";

std::string MarkOf(const std::string& field) { return fmt::format("FormerName(\"{}\")", field); }

Fields FieldsOf(const reflect::Class& type) {
  Fields fields;
  for (const auto& member : type.members()) {
    if (member->sort == reflect::Member::Sort::Field || member->stored) fields.push_back(member->name);
  }
  return fields;
}

/// Whether the statement between the two positions declares the field: alone, or as one of several.
bool Declares(const SourceText& source, size_t start, size_t end, const std::string& field) {
  for (size_t stop = start; stop < end;) {
    const size_t nameEnd = std::min(source.FindUnnested("=,", stop), end);
    const size_t lastLetter = source.code().find_last_not_of(' ', nameEnd - 1);
    const size_t name = source.FindWords(field, stop);
    if (name != kNowhere && name + field.size() == lastLetter + 1) return true;
    stop = source.FindUnnested(",", nameEnd) + 1;
  }
  return false;
}

/// Where the statement starts that declares the field in the body of the class.
size_t FindDeclaration(const SourceText& source, const std::string& className, const std::string& field) {
  const std::string& code = source.code();
  const size_t body = code.find('{', source.FindWords("class " + className));
  if (body == kNowhere) return kNowhere;
  const size_t bodyEnd = source.FindClosing(body);
  for (size_t start = body + 1; start < bodyEnd;) {
    const size_t end = source.FindUnnested(";{", start);
    if (Declares(source, start, end, field)) return code.find_first_not_of(' ', start);
    start = (code[end] == '{' ? source.FindClosing(end) : end) + 1;
  }
  return kNowhere;
}

void AddAttributes(SourceText& source, const reflect::Class& type) {
  const auto insertLine = [&](size_t position, const std::string& line) {
    if (position != kNowhere) source.Insert(position, line + source.LineBreakAt(position));
  };
  if (source.FindWords(kAttributeNamespace) == kNowhere) {
    insertLine(source.FindWords("public class"), fmt::format("using {};", kAttributeNamespace));
  }
  for (const std::string& field : FieldsOf(type)) {
    const std::string attribute = "[" + MarkOf(field) + "]";
    if (!text::Contains(source.text(), attribute)) insertLine(FindDeclaration(source, type.name(), field), attribute);
  }
}

/// The opening bracket of the call that describes the field, in the chain of calls that starts at `description`.
size_t FindDescribingCall(const SourceText& source, size_t description, const std::string& field) {
  const size_t end = source.FindUnnested(";", description);
  for (size_t call = source.FindUnnested("(", description); call < end;) {
    call = source.FindUnnested("(", source.FindClosing(call) + 1);
    if (call >= end) break;
    const size_t firstArgument = source.code().find_first_not_of(' ', call + 1);
    if (firstArgument < end && source.text().substr(firstArgument, field.size() + 2) == '"' + field + '"') return call;
  }
  return kNowhere;
}

/// False when the source does not describe the class.
bool AddCalls(SourceText& source, const reflect::Class& type) {
  const size_t description = source.FindWords("Class<" + type.name());
  if (description == kNowhere) return false;
  for (const std::string& field : FieldsOf(type)) {
    const size_t call = FindDescribingCall(source, description, field);
    if (call == kNowhere) continue;
    // A field has one former name, and files may still use the one it has.
    const size_t behind = std::min(source.FindClosing(call) + 1, source.code().size());
    if (source.code().find_first_not_of(" .", behind) == source.FindWords("FormerName", behind)) continue;
    source.Insert(behind, source.LineBreakAt(call) + "." + MarkOf(field));
  }
  return true;
}

void MarkInDescription(const std::string& folder, const reflect::Class& type) {
  for (const std::string& file : files::ListFiles(folder)) {
    if (!file.ends_with(".cpp")) continue;
    SourceText source(paths::Join(folder, file));
    if (AddCalls(source, type)) return source.Save();
  }
  Fail("no file of {} describes {}", folder, type.name());
}

}  // namespace

std::string ClassSource::DeclaredNamespace() const {
  constexpr std::string_view kKeyword = "namespace";
  const size_t keyword = source_.FindWords(kKeyword);
  if (keyword == kNowhere) return "";
  const size_t start = keyword + kKeyword.size();
  return text::Trim(source_.code().substr(start, source_.code().find('{', start) - start));
}

const reflect::Class* ClassSource::FindClass() const {
  const std::string name = paths::Stem(path_);
  const std::string nameSpace = DeclaredNamespace();
  const std::string fullName = nameSpace.empty() ? name : nameSpace + "." + name;
  const auto plain = [](std::string_view words) { return text::ToLower(text::ReplaceAll(words, "_", "")); };
  for (const reflect::Class* type : reflect::AllClasses()) {
    if (isCpp() ? plain(type->name()) == plain(name) : type->fullName() == fullName) return type;
  }
  return nullptr;
}

void ClassSource::MarkFormerNames() {
  const reflect::Class* const type = FindClass();
  if (!type || !text::Contains(source_.code(), kBehaviourBase)) return;
  if (isCpp()) return MarkInDescription(paths::Parent(path_), *type);
  AddAttributes(source_, *type);
  source_.Save();
}

}  // namespace kelt
