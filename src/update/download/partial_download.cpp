#include "update/download/partial_download.h"

#include <fmt/core.h>

#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {

std::string PartialDownload::PartPath(int index) const { return fmt::format("{}.part{}", target_, index); }

std::string PartialDownload::ReadPlan() const { return files::IsFile(planPath()) ? files::ReadText(planPath()) : ""; }

bool PartialDownload::IsComplete(int64_t totalSize) const {
  if (!files::IsFile(target_) || files::Size(target_) != totalSize) return false;
  const std::string plan = ReadPlan();
  return plan.empty() || plan.starts_with(fmt::format("{};", totalSize));
}

void PartialDownload::Begin(int64_t totalSize, int partFiles) const {
  const std::string plan = fmt::format("{};{}", totalSize, partFiles);
  if (ReadPlan() == plan) return;
  Discard();
  files::WriteWhole(planPath(), plan);
}

void PartialDownload::Finish() const {
  const std::string folder = paths::Parent(target_);
  const std::string prefix = paths::FileName(target_) + ".part";
  for (const std::string& name : files::ListFiles(folder.empty() ? "." : folder)) {
    if (name.starts_with(prefix) && text::ParseUint(name.substr(prefix.size())))
      files::Remove(paths::Join(folder, name));
  }
  files::Remove(MergePath());
  files::Remove(planPath());
}

void PartialDownload::Discard() const {
  if (files::IsFile(target_)) files::Remove(target_);
  Finish();
}

}  // namespace kelt
