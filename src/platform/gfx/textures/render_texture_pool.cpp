/*
 * Lends render textures out by exact description and keeps returned ones for reuse, so that
 * effects need not allocate targets each frame. `GetTemporary` takes a free match or adds a new
 * entry, `ReleaseTemporary` only clears the loan flag, and `TrimTemporaries` ages free entries and
 * destroys those left idle too long. All of them work on one list without a lock.
 */
#include <algorithm>
#include <vector>

#include "platform/base/log.h"
#include "platform/gfx/textures/render_texture.h"

namespace kelt {
namespace {

// Long enough for an effect that skips frames to find its targets again.
constexpr int kMaxIdleFrames = 15;

struct Temporary {
  Ref<RenderTexture> texture;
  bool onLoan = false;
  int idleFrames = 0;
};

std::vector<Temporary> temporaries;

}  // namespace

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                               int antiAliasing) {
  // The sample count is raised to 1 as in the constructor; otherwise a request with 0 would never
  // match the texture made for it, which stores 1.
  auto found = std::ranges::find_if(temporaries, [&](const Temporary& temporary) {
    const RenderTexture* const t = temporary.texture.get();
    return t && !temporary.onLoan && t->width_ == width && t->height_ == height && t->depth_ == depth &&
           t->format_ == format && t->antiAliasing_ == std::max(antiAliasing, 1);
  });
  if (found == temporaries.end()) {
    // Inserting may move the whole list, so the iterator has to be taken from the result.
    found = temporaries.insert(found, {New<RenderTexture>(width, height, depth, format, antiAliasing)});
    found->texture->SetName("Temporary");
  }
  found->onLoan = true;
  found->idleFrames = 0;
  // The last borrower may have changed these modes.
  found->texture->SetFilterMode(FilterMode::Bilinear);
  found->texture->SetWrapMode(TextureWrapMode::Clamp);
  return found->texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
  if (!texture) return;
  const auto found = std::ranges::find_if(temporaries, [&](const Temporary& t) { return t.texture == texture; });
  // Clearing the flag and testing its old value in one step also catches a second release of the
  // same texture.
  if (found == temporaries.end() || !std::exchange(found->onLoan, false)) {
    Log::Error("The render texture \"{}\" is not on loan from the pool", texture->name());
  }
}

int RenderTexture::temporariesInUse() {
  return static_cast<int>(std::ranges::count_if(temporaries, [](const Temporary& t) { return t.texture && t.onLoan; }));
}

int RenderTexture::temporaryCount() {
  return static_cast<int>(std::ranges::count_if(temporaries, [](const Temporary& t) { return t.texture != nullptr; }));
}

void RenderTexture::TrimTemporaries() {
  for (Temporary& temporary : temporaries) {
    // The count starts at 0 with each loan and stands still during it. After a release, 15 calls
    // leave the texture alone and the 16th destroys it.
    if (!temporary.onLoan && ++temporary.idleFrames > kMaxIdleFrames) DestroyImmediate(temporary.texture);
  }
  // Entries go after the loop, so that it does not erase from the list it walks.
  std::erase_if(temporaries, [](const Temporary& temporary) { return !temporary.texture; });
}

}  // namespace kelt
