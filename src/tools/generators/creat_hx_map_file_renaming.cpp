#include <algorithm>

#include "assets/asset_const.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "tools/generators/class_source.h"
#include "tools/generators/creat_hx_map_file.h"

namespace kelt {
namespace {

constexpr int kRedraws = 10;

/// Names that the platform or the framework calls, and that so must stay.
constexpr std::string_view notReplacePro[] = {
    // A component's life.
    "OnCreate", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy", "OnApplicationPause",
    "OnApplicationFocus", "OnApplicationQuit", "OnTransformChanged", "OnParentChanged", "OnLayerChanged",
    // Drawing and animation.
    "OnGUI", "DrawGizmos", "BeforeRender", "AfterRender", "RenderImage", "wantsImage", "WillRenderObject",
    "OnEndAnimation",
    // Input.
    "OnClick", "OnDoubleClick", "OnSubmit", "OnHover", "OnPress", "OnSelect", "OnScroll", "OnDragStart", "OnDrag",
    "OnDragEnd", "OnDragOver", "OnDragOut", "OnDrop", "OnKey", "OnText", "OnTooltip",
    // Constructors, and the framework's own.
    "New", "instance", "Instance", "Clear", "Init", "Step"};

const char* ListOf(const reflect::Member& member) {
  if (member.sort == reflect::Member::Sort::Property) return CreatHXMapFile::PropertyKey;
  return member.sort == reflect::Member::Sort::Method ? CreatHXMapFile::MethodKey : CreatHXMapFile::VariableKey;
}

bool Holds(const Json& list, const std::string& name) {
  return list.IsArray() && std::ranges::count(list.AsArray(), Json(name)) > 0;
}

/// "/Scripts/AssetsView.cs" for "Assets\Scripts\AssetsView.cs".
std::string BelowAssets(std::string_view path) {
  std::vector<std::string> steps = text::Split(text::ReplaceAll(path, "\\", "/"), '/', text::Empties::Drop);
  std::erase(steps, ".");
  if (!steps.empty() && steps.front() == "Assets") steps.erase(steps.begin());
  return "/" + text::Join(steps, "/");
}

std::string DrawName(std::string_view oldName) {
  std::string name = AssetConst::GetRandomWordName(-1);
  if (text::Contains(oldName, "get") || text::Contains(oldName, "Get")) name.insert(0, "Get");
  if (text::Contains(oldName, "set") || text::Contains(oldName, "Set")) name.insert(0, "Set");
  return name;
}

}  // namespace

bool CreatHXMapFile::ReadFileCreateHXMapFile(std::string_view, const Texts& filePathList) {
  dicChangeName.clear();
  m_allClassDic = Json::Object();
  m_CheckFileList = m_CheckFileNameList = Texts();
  InitMapFile();
  notChangevalueDic = ReadConfig(CSHXMapFileNotChangeCfgName);

  for (const std::string& path : filePathList) m_CheckFileList.push_back(BelowAssets(path));
  for (const std::string& path : m_CheckFileList) {
    CarryOver(path);
    if (!CheckIsHXClass(paths::Stem(path))) CollectSources(path);
  }

  bool succeeded = true;
  for (const std::string& path : m_CheckFileNameList) {
    const reflect::Class* type = nullptr;
    succeeded &= Guarded([&] { type = ClassSource(SourcePath(path)).FindClass(); });
    if (type) PlanClass(*type, path);
  }
  for (const char* extension : {AssetConst::TEXT_EXTENSION, AssetConst::JSON_EXTENSION}) {
    succeeded &= WriteConfig(AssetConst::CSHXMapFileName + extension, m_allClassDic);
  }
  InitMapFile();
  return succeeded;
}

void CreatHXMapFile::CarryOver(std::string_view path) {
  const std::string baseName = paths::Stem(path);
  if (baseName.empty()) return;
  for (const auto& [fullNames, lists] : m_GTAllClassDic.AsObject()) {
    if (text::Contains(fullNames.substr(0, fullNames.find(splitFlag)), baseName)) m_allClassDic.Set(fullNames, lists);
  }
}

void CreatHXMapFile::CollectSources(const std::string& path) {
  const auto take = [](const std::string& source) {
    if (std::ranges::count(m_CheckFileNameList, source) == 0) m_CheckFileNameList.push_back(source);
  };
  if (text::Contains(path, m_filePix)) return take(path);
  for (const std::string& file : files::ListFiles(SourcePath(path), files::Depth::Recursive)) {
    if (file.ends_with(m_filePix)) take(paths::Join(path, file));
  }
}

void CreatHXMapFile::PlanClass(const reflect::Class& type, const std::string& path) {
  Json lists = Json::Object();
  for (const std::string_view kind : {PropertyKey, MethodKey, VariableKey}) {
    Json& list = lists.Set(kind, Json::List());
    for (const auto& member : type.members()) {
      if (ListOf(*member) != kind || std::ranges::count(notReplacePro, member->name) > 0) continue;
      const std::string pair = member->name + splitFlag + GetNewName(member->name);
      if (Holds(notChangevalueDic[type.fullName()][kind], member->name)) {
        Log::Warning("{}", pair);
      } else {
        list.Append(pair);
      }
    }
  }

  const std::string newName = GetNewName(type.name());
  lists.Set(PathKey, Json::List({path, type.name() + splitPathFlag + newName}));
  const std::string nameSpace = type.fullName().substr(0, type.fullName().size() - type.name().size());
  const std::string fullNames = type.fullName() + splitFlag + nameSpace + newName;
  if (!m_allClassDic.Has(fullNames)) m_allClassDic.Set(fullNames, std::move(lists));
}

std::string CreatHXMapFile::GetNewName(const std::string& name) {
  if (const auto planned = dicChangeName.find(name); planned != dicChangeName.end()) return planned->second;

  const auto isTaken = [](const std::string& newName) {
    return std::ranges::count(dicChangeName, newName, &Names::value_type::second) > 0;
  };
  std::string drawn = DrawName(name);
  for (int i = 0; i < kRedraws && isTaken(drawn); ++i) drawn = DrawName(name);
  if (isTaken(drawn)) Log::Error("有重复单词{}", name);

  // Two things of one name could not be told apart, so a number makes up for a word list that is too short.
  std::string newName = drawn;
  for (int number = 2; isTaken(newName); ++number) newName = drawn + std::to_string(number);
  return dicChangeName[name] = newName;
}

bool CreatHXMapFile::AddFlagToMonoPubluicVal(std::string_view, const Texts&) {
  InitMapFile();
  bool succeeded = true;
  for (const auto& planned : cNameToPathDic) {
    succeeded &= Guarded([&] { ClassSource(SourcePath(planned.second)).MarkFormerNames(); });
  }
  return succeeded;
}

}  // namespace kelt
