/*
 * Measures the effects that share one final pass, by count and by time. The first benchmark
 * switches effects on in a Stage, whose Measure reports one steady frame and then empties the
 * profile for the next case. The second has FinalPass set up the renderers without a layer and
 * keep the commands they record, then times those commands against a plain copy and against the
 * same pass without its dither.
 */
#include <map>
#include <memory>
#include <variant>
#include "comparison.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/shading/shader.h"
#include "platform/world/frame_loop.h"
#include "support/test_scene.h"

namespace kelt::bench {
namespace {

struct Budget {
  std::string name;
  int passes;
  /// Those that it draws into, besides the camera's picture.
  int targets;
};

// An empty scene, so that each draw call is an effect's.
class Stage {
 public:
  explicit Stage(int width, int height) {
    Screen::SetResolution(width, height);
    camera_ = test::MakeFlatCamera();
    camera_->owner().AddComponent<PostProcessLayer>()->volumeLayer = -1;
    volume_ = SceneObject::Create()->AddComponent<PostProcessVolume>();
    volume_->isGlobal = true;
    volume_->sharedProfile = New<PostProcessProfile>();
  }

  // Adds the named effect to the shared profile and returns its settings, for the caller to
  // override the values that make it do something. Settings must be the type that belongs to the
  // name, because the result of As is used without a check.
  template <class Settings>
  Ref<Settings> SwitchOn(std::string_view name) {
    const Ref<Settings> settings = volume_->sharedProfile->AddSettings(name).As<Settings>();
    settings->enabled.Override(true);
    return settings;
  }
  void SwitchAllOff() { volume_->sharedProfile->settings.clear(); }

  /// The final pass with everything but the bloom, which draws a pyramid of its own.
  void SwitchOnTheCheapEffects() {
    SwitchOn<ColorGrading>("ColorGrading")->saturation.Override(20);
    SwitchOn<Vignette>("Vignette")->intensity.Override(0.4f);
    SwitchOn<Grain>("Grain")->intensity.Override(0.3f);
    SwitchOn<ChromaticAberration>("ChromaticAberration")->intensity.Override(0.5f);
    SwitchOn<LensDistortion>("LensDistortion")->intensity.Override(30);
  }

  void Measure(Comparison& compare, const Budget& budget) {
    // Long enough for the pool to drop the former effect's targets, and for a new table to be baked.
    for (int i = 0; i < 20; ++i) FrameLoop::Step();
    // Kept as a copy, so that the next frame cannot change it. If stats() hands out the running
    // counters, a reference here would make each difference 0.
    const GraphicsStats before = Graphics::stats();
    const int64_t bakes = ColorGradingRenderer::bakes();
    FrameLoop::Step();
    const GraphicsStats& after = Graphics::stats();
    compare.Report(budget.name + ": passes", static_cast<double>(after.drawCalls - before.drawCalls), budget.passes);
    // The camera's picture is the one added: Bloom's 7 targets become a limit of 8.
    compare.Report(budget.name + ": targets, with the camera's", RenderTexture::temporaryCount(), budget.targets + 1);
    compare.Report(budget.name + ": device objects made in a frame",
                   static_cast<double>(after.deviceObjectsCreated - before.deviceObjectsCreated), 0);
    compare.Report(budget.name + ": lookup tables baked in a frame",
                   static_cast<double>(ColorGradingRenderer::bakes() - bakes), 0);
    compare.Report(budget.name + ": temporaries left on loan", RenderTexture::temporariesInUse(), 0);
    // Each case starts from an empty profile, so effects must be switched on again before the next
    // Measure.
    SwitchAllOff();
  }

 private:
  Ref<Camera> camera_;
  Ref<PostProcessVolume> volume_;
};

// The final pass of the five cheap effects, recorded once as the layer would record it, to be drawn again and again.
class FinalPass {
 public:
  FinalPass(int width, int height, const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    context_.screenWidth = width;
    context_.screenHeight = height;
    context_.source = source;
    context_.destination = destination;
    // The same five values as in SwitchOnTheCheapEffects, so that the pass timed here matches the
    // one counted there. A change to one belongs in the other too.
    Add<ColorGrading>("ColorGrading")->saturation.Override(20);
    Add<Vignette>("Vignette")->intensity.Override(0.4f);
    Add<Grain>("Grain")->intensity.Override(0.3f);
    Add<ChromaticAberration>("ChromaticAberration")->intensity.Override(0.5f);
    Add<LensDistortion>("LensDistortion")->intensity.Override(30);
    // In the layer's order.
    for (const std::string_view name : {"ChromaticAberration", "LensDistortion", "ColorGrading", "Vignette", "Grain"}) {
      // These are plain pointers: renderers_ keeps the ownership, and its entries must stay for as
      // long as uber_ uses them.
      uber_.effects.push_back(renderers_.at(std::string(name)).get());
    }
    // Comes last, when all values are overridden and all renderers are listed, since this is the
    // call that records the pass.
    uber_.Render(context_);
  }
  ~FinalPass() {
    for (auto& [name, renderer] : renderers_) renderer->Release();
    uber_.Release();
    context_.propertySheets.Release();
  }

  const CommandBuffer& commands() const { return context_.command; }

  /// The same pass drawn without a keyword of its shader.
  CommandBuffer Without(std::string_view keyword) const {
    CommandBuffer copy;
    // Carries over the blits alone. A command of another kind is left out of the copy.
    for (const CommandBuffer::Command& command : context_.command.commands()) {
      if (const auto* blit = std::get_if<CommandBuffer::Blit>(&command)) {
        // The material is cloned because the keyword is switched off on the material itself.
        // Without the clone, the recorded pass would lose the keyword as well, and the two timings
        // would compare the same drawing.
        PropertySheet sheet{blit->sheet.material->Clone(), blit->sheet.properties};
        sheet.material->DisableKeyword(keyword);
        copy.BlitFullscreenTriangle(blit->source, blit->destination, sheet, blit->pass);
      }
    }
    return copy;
  }

 private:
  template <class Settings>
  Ref<Settings> Add(std::string_view name) {
    // The name must be a registered effect, since the result of Find is used without a check.
    const PostProcessEffectType& type = *PostProcessEffectTypes::Find(name);
    const Ref<Settings> settings = type.createSettings().template As<Settings>();
    settings->enabled.Override(true);
    std::unique_ptr<PostProcessEffectRendererBase> renderer = type.createRenderer();
    // The renderer gets its settings before Init. The caller overrides values on the same settings
    // afterwards, which is in time because the pass is recorded only at the end of the
    // constructor.
    renderer->SetSettings(settings);
    renderer->Init();
    renderers_.emplace(std::string(name), std::move(renderer));
    return settings;
  }

  PostProcessRenderContext context_;
  UberPass uber_;
  std::map<std::string, std::unique_ptr<PostProcessEffectRendererBase>> renderers_;
};

}  // namespace

KELT_BENCH(FinalPassEffects) {
  // On this screen the bloom has four levels: four steps down, three up and the final pass.
  Stage stage(256, 256);
  // The cases below pick these by index, so a new entry in the middle shifts the budgets of those
  // after it.
  const Budget budgets[] = {{"Bloom", 8, 7},
                            {"Bloom, fast", 8, 7},
                            {"ColorGrading", 1, 0},
                            {"Vignette", 1, 0},
                            {"Grain", 1, 0},
                            {"ChromaticAberration", 1, 0},
                            {"LensDistortion", 1, 0},
                            {"The five in one final pass", 1, 0},
                            {"ColorGrading that changes no colour", 0, 0}};
  stage.SwitchOn<Bloom>("Bloom")->intensity.Override(1);
  stage.Measure(compare, budgets[0]);
  // Fast mode has to keep to the same 8 passes and 7 targets as the full bloom.
  const auto fast = stage.SwitchOn<Bloom>("Bloom");
  fast->intensity.Override(1);
  fast->fastMode.Override(true);
  stage.Measure(compare, budgets[1]);
  stage.SwitchOn<ColorGrading>("ColorGrading")->contrast.Override(10);
  stage.Measure(compare, budgets[2]);
  stage.SwitchOn<Vignette>("Vignette")->intensity.Override(0.5f);
  stage.Measure(compare, budgets[3]);
  stage.SwitchOn<Grain>("Grain")->intensity.Override(0.5f);
  stage.Measure(compare, budgets[4]);
  stage.SwitchOn<ChromaticAberration>("ChromaticAberration")->intensity.Override(0.5f);
  stage.Measure(compare, budgets[5]);
  stage.SwitchOn<LensDistortion>("LensDistortion")->intensity.Override(30);
  stage.Measure(compare, budgets[6]);
  stage.SwitchOnTheCheapEffects();
  stage.Measure(compare, budgets[7]);
  // Switched on with no value overridden, so the grading has nothing to change, and the budget
  // allows it no pass at all.
  stage.SwitchOn<ColorGrading>("ColorGrading");
  stage.Measure(compare, budgets[8]);
}

KELT_BENCH(FinalPassCost) {
  // Large enough that filling the screen outweighs the cost of starting a draw.
  constexpr int kWidth = 1920, kHeight = 1080, kDraws = 20;
  const Ref<RenderTexture> source = New<RenderTexture>(kWidth, kHeight);
  const Ref<RenderTexture> destination = New<RenderTexture>(kWidth, kHeight);
  const Ref<RenderTexture> pixel = New<RenderTexture>(1, 1);
  Graphics::SetActiveTarget(source);
  Graphics::Clear(false, true, {0.4f, 0.5f, 0.6f, 1});

  FinalPass final(kWidth, kHeight, source, destination);
  CommandBuffer copy;
  const PropertySheet copySheet{New<Material>(Shader::kBlit)};
  copy.BlitFullscreenTriangle(source, destination, copySheet, 0);
  // Reading a pixel of the result waits for the device to finish.
  const auto drawn = [&](const CommandBuffer& commands) {
    // The closure refers to the buffer and does not copy it, so each buffer passed in must outlive
    // the timing. A temporary would not, which is why undithered has a name.
    return [&] {
      // Twenty draws of 1920 x 1080 fill about 41 million pixels, against which the single read at
      // the end weighs little.
      for (int i = 0; i < kDraws; ++i) commands.Execute();
      Graphics::Blit(destination, pixel);
      pixel->ReadPixels();
    };
  };
  compare.Time(
      "The final pass with grading, vignette, grain, chromatic aberration and lens distortion / a plain "
      "full-screen copy of the same size",
      1.5, drawn(final.commands()), drawn(copy));
  // Into eight bits the pass dithers, which costs arithmetic and no read.
  const CommandBuffer undithered = final.Without("DITHER");
  compare.Time("The same final pass with its dither / without", 1.3, drawn(final.commands()), drawn(undithered));
}

}  // namespace kelt::bench
