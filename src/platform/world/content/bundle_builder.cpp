#include "platform/world/content/bundle_builder.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/asset_format.h"
#include "platform/world/content/template_format.h"

namespace kelt {

class BundleBuilder::Context final : public ImportContext {
 public:
  Context(BundleBuilder& builder, std::string source)
      : builder_(builder), source_(std::move(source)), bytes_(ReadSource(source_)) {
    const std::string optionsFile = paths::Join(builder.assetsFolder_, source_ + ".import");
    if (files::IsFile(optionsFile)) options_ = Json::Parse(files::ReadText(optionsFile));
  }

  const std::string& path() const override { return source_; }
  const Bytes& bytes() const override { return bytes_; }
  const Json& options() const override { return options_; }
  Bytes ReadFile(std::string_view reference) const override { return ReadSource(Locate(reference)); }

  std::string Require(std::string_view reference) override {
    if (reference.starts_with('@')) return std::string(reference);
    const size_t hash = std::min(reference.find('#'), reference.size());
    const std::string source = hash == 0 ? source_ : Locate(reference.substr(0, hash));
    builder_.Import(source);
    return builder_.needs_.emplace_back(source_, source + std::string(reference.substr(hash))).second;
  }

  Json ImportFields(const reflect::Class& type, const Json& fields) override {
    return ImportStoredFields(*this, type, fields);
  }
  Json ImportTemplate(const Json& tree) override { return ImportObjectTree(*this, tree); }

  void Emit(std::string_view format, Bytes data) override { Store(source_, format, std::move(data)); }
  void EmitPart(std::string_view part, std::string_view format, Bytes data) override {
    Store(fmt::format("{}#{}", source_, part), format, std::move(data));
  }

 private:
  std::string Locate(std::string_view reference) const {
    std::vector<std::string> steps;
    const std::string path = paths::Join(reference.starts_with('/') ? "" : paths::Parent(source_), reference);
    for (std::string& step : text::Split(path, '/', text::Empties::Drop)) {
      if (step == "..") {
        if (steps.empty()) Fail("{} lies outside Assets/", reference);
        steps.pop_back();
      } else if (step != ".") {
        steps.push_back(std::move(step));
      }
    }
    return text::Join(steps, "/");
  }

  Bytes ReadSource(const std::string& source) const {
    const std::string file = paths::JoinConfined(builder_.assetsFolder_, source);
    if (!files::IsFile(file)) Fail("there is no file Assets/{}", source);
    return files::ReadBytes(file);
  }

  void Store(std::string id, std::string_view format, Bytes data) {
    builder_.items_.push_back({{std::move(id), {}, std::string(format)}, std::move(data)});
  }

  BundleBuilder& builder_;
  std::string source_;
  Bytes bytes_;
  Json options_;
};

void BundleBuilder::Import(const std::string& source) {
  if (!imported_.insert(source).second) return;
  try {
    const AssetFormat* const format = AssetFormats::FindByExtension(paths::Extension(source));
    if (!format) Fail("no format has this extension");
    Context context(*this, source);
    format->import ? format->import(context) : context.Emit(format->name, context.bytes());
  } catch (const std::exception& error) {
    Fail("Assets/{}: {}", source, error.what());
  }
}

// Offered entries come first, in the order added and each before its parts: a built-in scene's place is its index.
void BundleBuilder::Add(const std::string& source, const std::string& name) {
  Import(source);
  const auto offer = [&](const std::function<std::string(const std::string& id)>& nameOf) {
    for (BundleFile::Item& item : items_) {
      item.entry.name = nameOf(item.entry.id);
      if (!item.entry.name.empty()) offered_.push_back(std::exchange(item, {}));
    }
    std::erase_if(items_, [](const BundleFile::Item& item) { return item.entry.id.empty(); });
  };
  offer([&](const std::string& id) { return id == source ? name : ""; });
  offer([&](const std::string& id) { return id.starts_with(source + "#") ? id.substr(source.size() + 1) : ""; });
}

Bytes BundleBuilder::Finish(std::string_view key) {
  std::ranges::move(items_, std::back_inserter(offered_));
  std::set<std::string_view> ids;
  for (const BundleFile::Item& item : offered_) ids.insert(item.entry.id);
  for (const auto& [source, id] : needs_) {
    if (!ids.contains(id)) Fail("Assets/{}: there is no asset Assets/{}", source, id);
  }
  return BundleFile::Write(key, offered_);
}

}  // namespace kelt
