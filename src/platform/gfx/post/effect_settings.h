#pragma once

#include <type_traits>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/base/math/vector.h"
#include "platform/world/content/asset.h"

namespace kelt {

class PostProcessEffectSettings;
struct PostProcessRenderContext;

/// One value of an effect. A volume has a say only in the parameters that its profile overrides.
class ParameterOverride {
 public:
  ParameterOverride(const ParameterOverride&) = delete;
  ParameterOverride& operator=(const ParameterOverride&) = delete;

  bool overrideState = false;

 protected:
  explicit ParameterOverride(PostProcessEffectSettings* owner);
  ~ParameterOverride() = default;

 private:
  friend class PostProcessEffectSettings;

  virtual void Reset() = 0;
  virtual void BlendTowards(const ParameterOverride& other, float t) = 0;
};

/// Declared as a member of its settings, with its default: `Parameter<float> intensity{this, 0};`. Floats, colours and
/// vectors blend; any other value (a switch, an enum, a texture) switches as soon as a volume has some weight.
template <class T>
class Parameter final : public ParameterOverride {
 public:
  Parameter(PostProcessEffectSettings* owner, T initial)
      : ParameterOverride(owner), value(initial), initial_(initial) {}

  void Override(T overriding) {
    value = overriding;
    overrideState = true;
  }
  operator T() const { return value; }

  T value;

 private:
  void Reset() override { value = initial_; }
  void BlendTowards(const ParameterOverride& other, float t) override {
    const T& target = static_cast<const Parameter&>(other).value;
    if constexpr (requires { value + (target - value) * t; } && !std::is_integral_v<T> && !std::is_enum_v<T>) {
      value = Lerp(value, target, t);
    } else {
      value = target;
    }
  }

  T initial_;
};

/// The base of an effect's parameters, as a profile stores them and volumes blend them.
class PostProcessEffectSettings : public Asset {
  // First, since each parameter enters itself here as it is constructed.
  std::vector<ParameterOverride*> parameters_;

 public:
  /// False leaves these settings out of the blend.
  bool active = true;
  /// Off until a profile overrides it, so an effect runs only where a volume asks for it.
  Parameter<bool> enabled{this, false};

  /// Asked of the blended settings: whether the effect runs this frame.
  virtual bool IsEnabledAndSupported(const PostProcessRenderContext& /*context*/) const { return enabled; }

  void ResetParameters();
  /// Moves each parameter that `other`, which is of the same class, overrides towards its value there.
  void BlendTowards(const PostProcessEffectSettings& other, float t);

 protected:
  PostProcessEffectSettings() = default;

 private:
  friend class ParameterOverride;
};

}  // namespace kelt
