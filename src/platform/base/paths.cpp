#include <algorithm>
#include <filesystem>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt::paths {
namespace {

constexpr std::string_view kSeparators = "/\\";

std::string WithForwardSlashes(std::string_view path) { return text::ReplaceAll(path, "\\", "/"); }

}  // namespace

std::string Join(std::string_view folder, std::string_view name) {
  if (folder.empty() || name.empty()) return std::string(folder.empty() ? name : folder);
  return text::TrimEnd(folder, kSeparators) + '/' + text::TrimStart(name, kSeparators);
}

bool IsConfined(std::string_view name) {
  if (name.empty() || text::Contains(kSeparators, name[0]) || text::Contains(name, '\0')) return false;
  if (name.size() > 1 && name[1] == ':') return false;
  const std::vector<std::string> steps = text::Split(WithForwardSlashes(name), '/');
  return std::ranges::find(steps, "..") == steps.end();
}

std::string JoinConfined(std::string_view folder, std::string_view name) {
  if (!IsConfined(name)) Fail("The name \"{}\" does not stay inside its folder", name);
  return Join(folder, WithForwardSlashes(name));
}

std::string FileName(std::string_view path) { return std::string(path.substr(path.find_last_of(kSeparators) + 1)); }
std::string Stem(std::string_view path) { return WithoutExtension(FileName(path)); }

std::string Extension(std::string_view path) {
  const size_t mark = path.find_last_of("./\\");
  return mark != path.npos && path[mark] == '.' ? std::string(path.substr(mark)) : "";
}

std::string Parent(std::string_view path) {
  const size_t separator = path.find_last_of(kSeparators);
  return separator == path.npos ? "" : WithForwardSlashes(path.substr(0, std::max<size_t>(separator, 1)));
}

std::string WithoutExtension(std::string_view path) {
  return std::string(path.substr(0, path.size() - Extension(path).size()));
}

std::string Absolute(std::string_view path) {
  const std::string absolute = (std::filesystem::current_path() / WithForwardSlashes(path)).lexically_normal();
  return '/' + text::Trim(absolute, "/");
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  size_t inName = 0;
  size_t inPattern = 0;
  size_t lastStar = pattern.npos;
  size_t starEnd = 0;
  while (inName < name.size()) {
    const char wanted = inPattern < pattern.size() ? pattern[inPattern] : '\0';
    if (wanted == '*') {
      lastStar = inPattern++;
      starEnd = inName;
    } else if (wanted == '?') {
      text::NextCharacter(name, inName);
      ++inPattern;
    } else if (inPattern < pattern.size() && wanted == name[inName]) {
      ++inName;
      ++inPattern;
    } else if (lastStar != pattern.npos) {
      // Let the last star take one more character.
      text::NextCharacter(name, starEnd);
      inName = starEnd;
      inPattern = lastStar + 1;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*', inPattern) == pattern.npos;
}

}  // namespace kelt::paths
