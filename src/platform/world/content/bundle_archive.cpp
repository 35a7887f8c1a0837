#include "platform/world/content/bundle_archive.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/content/asset_format.h"
#include "platform/world/content/resources.h"
#include "platform/world/content/template_format.h"

namespace kelt {
namespace {

constexpr size_t kLongestChain = 64;

std::string AssetName(const std::string& id) {
  const size_t hash = id.find('#');
  return hash == id.npos ? paths::Stem(id) : id.substr(hash + 1);
}

BundleFile OpenFile(Bytes bytes, uint32_t crc, const std::string& origin) {
  try {
    return {std::move(bytes), crc};
  } catch (const std::exception& error) {
    Fail("{}: {}", origin, error.what());
  }
}

}  // namespace

class BundleArchive::Context final : public LoadContext {
 public:
  Context(BundleArchive& archive, size_t index)
      : archive_(archive),
        source_(archive.entries()[index].id),
        name_(AssetName(source_)),
        bytes_(archive.file_.Read(index)),
        prepared_(index < archive.prepared_.size() ? std::exchange(archive.prepared_[index], {}) : std::any()) {}

  const std::string& name() const override { return name_; }
  const std::string& source() const override { return source_; }
  Bytes& bytes() override { return bytes_; }

  Ref<Object> Resolve(std::string_view id, const reflect::Class& type) override {
    Ref<Object> object;
    if (id.starts_with('@')) {
      object = Resources::FindLoaded(id.substr(1), type);
    } else if (const auto found = archive_.byId_.find(id); found != archive_.byId_.end()) {
      object = archive_.Load(found->second);
    }
    if (object && object->GetClass().IsA(type)) return object;
    Log::Error("{} needs the {} {}, which is missing", source_, type.name(), id);
    return nullptr;
  }

  void ApplyFields(Object& target, const Json& fields) override {
    const auto link = [this](const Json& reference, const reflect::Class& type) {
      return ResolveAsset(*this, reference, type);
    };
    reflect::JsonReader{link}.Apply(reflect::Instance::Of(target), fields);
  }

  std::any TakePrepared() override { return std::exchange(prepared_, {}); }

 private:
  BundleArchive& archive_;
  std::string source_;
  std::string name_;
  Bytes bytes_;
  std::any prepared_;
};

BundleArchive::BundleArchive(Bytes bytes, uint32_t crc, std::string origin)
    : origin_(std::move(origin)), file_(OpenFile(std::move(bytes), crc, origin_)), loaded_(entries().size()) {
  // An entry answers to four spellings. The fuller ones are filed first, so they win.
  using Spelling = std::string (*)(std::string_view);
  constexpr Spelling kSpellings[] = {[](std::string_view name) { return std::string(name); }, &paths::WithoutExtension,
                                     &paths::FileName, &paths::Stem};
  for (const Spelling spell : kSpellings) {
    for (size_t i = 0; i < entries().size(); ++i) {
      if (!entries()[i].name.empty()) byName_[text::ToLower(spell(entries()[i].name))].push_back(i);
    }
  }
  for (size_t i = 0; i < entries().size(); ++i) byId_.emplace(entries()[i].id, i);
}

const std::vector<size_t>& BundleArchive::Named(std::string_view name) const {
  static const std::vector<size_t> none;
  const auto found = byName_.find(text::ToLower(name));
  return found == byName_.end() ? none : found->second;
}

bool BundleArchive::Offers(size_t index, const reflect::Class* type) const {
  const BundleFile::Entry& entry = entries()[index];
  if (entry.name.empty() || entry.format == kSceneFormat) return false;
  const AssetFormat* const format = AssetFormats::FindByName(entry.format);
  // A format such as "data" only knows the base of what it makes.
  return !type || (format && format->type && (format->type->IsA(*type) || type->IsA(*format->type)));
}

std::optional<size_t> BundleArchive::FindAsset(std::string_view name, const reflect::Class* type) const {
  for (const size_t index : Named(name)) {
    if (Offers(index, type)) return index;
  }
  return std::nullopt;
}

std::optional<size_t> BundleArchive::FindScene(std::string_view name) const {
  for (const size_t index : Named(name)) {
    if (entries()[index].format == kSceneFormat) return index;
  }
  return std::nullopt;
}

void BundleArchive::Prepare(const AssetPreparers& preparers, int64_t memory) {
  prepared_.resize(entries().size());
  for (size_t i = 0; i < entries().size() && memory > 0; ++i) {
    const auto preparer = std::ranges::find(preparers, entries()[i].format, &AssetPreparers::value_type::first);
    if (preparer == preparers.end()) continue;
    try {
      prepared_[i] = preparer->second(file_.Read(i), memory);
    } catch (const std::exception&) {
      // A damaged entry is left to its load, which reports it.
    }
  }
}

void BundleArchive::ForgetPrepared() { prepared_.clear(); }

Ref<Object> BundleArchive::Load(size_t index) {
  if (!loaded_[index]) loaded_[index] = Make(index);
  return loaded_[index];
}

Ref<Object> BundleArchive::Make(size_t index) {
  const BundleFile::Entry& entry = entries()[index];
  const bool circular = std::ranges::count(making_, index) > 0 || making_.size() >= kLongestChain;
  making_.push_back(index);
  Ref<Object> object;
  try {
    if (circular) Fail("it needs itself");
    const AssetFormat* const format = AssetFormats::FindByName(entry.format);
    if (!format || !format->load) Fail("the format \"{}\" is unknown", entry.format);
    Context context(*this, index);
    object = format->load(context);
    if (object && object->name().empty()) object->SetName(context.name());
  } catch (const std::exception& error) {
    Log::Error("Cannot load {} from {}: {}", entry.id, origin_, error.what());
  }
  making_.pop_back();
  return object;
}

}  // namespace kelt
