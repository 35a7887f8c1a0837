/*
 * Records drawing commands in a list and carries them out in order when Execute is called; until
 * then nothing is drawn or bound. A CommandRunner made for each Execute keeps the temporary
 * targets by name, so a temporary lasts from its Get to its Release or, at the latest, to the end
 * of that run.
 */
#include "platform/gfx/post/command_buffer.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/gfx/graphics.h"

namespace kelt {
namespace {

class CommandRunner {
 public:
  // The body runs before held_ is destroyed, so the names are unbound while the targets still
  // exist.
  ~CommandRunner() {
    for (const Held& held : held_) Shader::globals().SetTexture(held.name, nullptr);
  }

  // Releasing the name first keeps each name in held_ at most once.
  void operator()(const CommandBuffer::GetTemporary& command) {
    (*this)(CommandBuffer::ReleaseTemporary{command.name});
    held_.push_back({command.name, ScopedTarget(command.width, command.height, command.depth, command.format)});
    held_.back().target->SetFilterMode(command.filter);
    // Bound globally, so a later pass can sample it by name without having it as its source.
    Shader::globals().SetTexture(command.name, held_.back().target);
  }

  // A name that is not held leaves the global texture as it is.
  void operator()(const CommandBuffer::ReleaseTemporary& command) {
    if (std::erase_if(held_, [&](const Held& held) { return held.name == command.name; }) > 0) {
      Shader::globals().SetTexture(command.name, nullptr);
    }
  }

  void operator()(const CommandBuffer::SetTexture& command) {
    Shader::globals().SetTexture(command.name, Resolve(command.target));
  }

  void operator()(const CommandBuffer::Blit& command) {
    Graphics::Blit(Resolve(command.source), Resolve(command.destination), command.sheet.material, command.pass,
                   &command.sheet.properties);
  }

  void operator()(const CommandBuffer::Sample& command) { sample_ = command.begins ? command.name : ""; }

 private:
  struct Held {
    PropertyId name;
    ScopedTarget target;
  };

  // An id without a name carries its texture itself, which may be null. Fail must not return,
  // since `found` is dereferenced after it.
  Ref<RenderTexture> Resolve(const RenderTargetId& id) const {
    if (id.name == PropertyId()) return id.texture;
    const auto found = std::ranges::find(held_, id.name, &Held::name);
    if (found == held_.end()) {
      Fail("{} uses the temporary \"{}\" without holding it", sample_.empty() ? "A command" : sample_, id.name.name());
    }
    return found->target;
  }

  std::vector<Held> held_;
  std::string sample_;
};

}  // namespace

void CommandBuffer::GetTemporaryRT(PropertyId name, int width, int height, int depth, FilterMode filter,
                                   RenderTextureFormat format) {
  commands_.emplace_back(GetTemporary{name, width, height, depth, format, filter});
}

void CommandBuffer::ReleaseTemporaryRT(PropertyId name) { commands_.emplace_back(ReleaseTemporary{name}); }

void CommandBuffer::SetGlobalTexture(PropertyId name, const RenderTargetId& target) {
  commands_.emplace_back(SetTexture{name, target});
}

void CommandBuffer::BlitFullscreenTriangle(const RenderTargetId& source, const RenderTargetId& destination,
                                           const PropertySheet& sheet, int pass) {
  commands_.emplace_back(Blit{source, destination, sheet, pass});
}

void CommandBuffer::BeginSample(std::string name) { commands_.emplace_back(Sample{std::move(name), true}); }
void CommandBuffer::EndSample(std::string name) { commands_.emplace_back(Sample{std::move(name), false}); }

// Leaves the list as it was, so a second call repeats it.
void CommandBuffer::Execute() const {
  CommandRunner runner;
  for (const Command& command : commands_) std::visit(runner, command);
}

}  // namespace kelt
