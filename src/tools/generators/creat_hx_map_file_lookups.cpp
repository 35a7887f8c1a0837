#include "assets/asset_const.h"
#include "platform/base/text.h"
#include "tools/generators/creat_hx_map_file.h"

namespace kelt {
namespace {

/// An old name and its new one.
std::pair<std::string, std::string> SplitPair(std::string_view pair, std::string_view separator) {
  const std::vector<std::string> names = text::Split(pair, separator);
  if (names.size() != 2) Fail("\"{}\" is no pair of names", pair);
  return {names[0], names[1]};
}

std::string Translate(const std::map<std::string, std::string>& names, const std::string& key,
                      const std::string& fallback) {
  const auto found = names.find(key);
  return found == names.end() ? fallback : found->second;
}

}  // namespace

void CreatHXMapFile::InitMapFile() {
  const std::string fileName = AssetConst::CSHXMapFileName + AssetConst::TEXT_EXTENSION;
  m_GTAllClassDic = ReadConfig(fileName);
  oriNameTcNameDic = cNameToriNameDic = cNameToPathDic = Names();
  oNameOTCMethodAndValDic = cNameOTCMethodAndValDic = NamesByClass();
  oNameCTOMethodAndValDic = cNameCTOMethodAndValDic = NamesByClass();
  for (const auto& [fullNames, lists] : m_GTAllClassDic.AsObject()) {
    try {
      IndexClass(lists);
    } catch (const Error& error) {
      oriNameTcNameDic.clear();  // So that no lookup goes by half a map.
      Fail("{}: {}: {}", fileName, fullNames, error.what());
    }
  }
}

void CreatHXMapFile::IndexClass(const Json& lists) {
  const Json& path = lists.At(PathKey);
  const auto [oldClass, newClass] = SplitPair(path.At(1).AsString(), splitPathFlag);
  dicChangeName.emplace(oldClass, newClass);
  oriNameTcNameDic.emplace(oldClass, newClass);
  cNameToriNameDic.emplace(newClass, oldClass);
  cNameToPathDic.emplace(oldClass, path.At(size_t{0}).AsString());

  Names oldToNew, newToOld;
  for (const char* kind : {PropertyKey, MethodKey, VariableKey}) {
    for (const Json& pair : lists.At(kind).AsArray()) {
      const auto [oldName, newName] = SplitPair(pair.AsString(), splitFlag);
      dicChangeName.emplace(oldName, newName);
      oldToNew.emplace(oldName, newName);
      newToOld.emplace(newName, oldName);
    }
  }
  oNameOTCMethodAndValDic.emplace(oldClass, oldToNew);
  cNameOTCMethodAndValDic.emplace(newClass, oldToNew);
  oNameCTOMethodAndValDic.emplace(oldClass, newToOld);
  cNameCTOMethodAndValDic.emplace(newClass, newToOld);
}

void CreatHXMapFile::LoadLookups() {
  if (oriNameTcNameDic.empty()) InitMapFile();
}

std::string CreatHXMapFile::ReplaceNameSpace(std::string_view className) {
  const size_t dot = className.rfind('.');
  return std::string(dot == className.npos ? className : className.substr(dot + 1));
}

std::string CreatHXMapFile::GetHXClassName(const std::string& cName) {
  LoadLookups();
  return Translate(oriNameTcNameDic, ReplaceNameSpace(cName), cName);
}

std::string CreatHXMapFile::GetBeforeClassHXName(const std::string& hxName) {
  LoadLookups();
  return Translate(cNameToriNameDic, ReplaceNameSpace(hxName), hxName);
}

std::string CreatHXMapFile::GetHXName(std::string_view className, const std::string& name) {
  return MemberName(oNameOTCMethodAndValDic, cNameOTCMethodAndValDic, className, name);
}

std::string CreatHXMapFile::GetBeforeHXName(std::string_view className, const std::string& hxName) {
  return MemberName(oNameCTOMethodAndValDic, cNameCTOMethodAndValDic, className, hxName);
}

std::string CreatHXMapFile::MemberName(const NamesByClass& byOldClass, const NamesByClass& byNewClass,
                                       std::string_view className, const std::string& name) {
  LoadLookups();
  for (const NamesByClass* classes : {&byOldClass, &byNewClass}) {
    const auto members = classes->find(ReplaceNameSpace(className));
    if (members != classes->end() && members->second.contains(name)) return members->second.at(name);
  }
  return name;
}

bool CreatHXMapFile::CheckIsHXClass(std::string_view className) {
  LoadLookups();
  const std::string name = ReplaceNameSpace(className);
  return oriNameTcNameDic.contains(name) || cNameToriNameDic.contains(name);
}

std::string CreatHXMapFile::GetHXContent(const std::string& name, std::string_view) {
  LoadLookups();
  std::string newName = name;
  for (const auto& [fullNames, lists] : m_GTAllClassDic.AsObject()) {
    if (text::Contains(fullNames, name)) newName = SplitPair(fullNames, splitFlag).second;
  }
  return newName;
}

OrderedMap<std::string, std::string> CreatHXMapFile::GetChangeCl() {
  LoadLookups();
  OrderedMap<std::string, std::string> classes;
  for (const auto& [fullNames, lists] : m_GTAllClassDic.AsObject()) classes.insert(SplitPair(fullNames, splitFlag));
  return classes;
}

}  // namespace kelt
