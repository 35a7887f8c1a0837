#pragma once

namespace kelt {

class IInit {
 public:
  virtual ~IInit() = default;
  virtual void Init() = 0;
};

class IStep {
 public:
  virtual ~IStep() = default;
  virtual void Step() = 0;
};

class IClear {
 public:
  virtual ~IClear() = default;
  /// Puts the object back into its freshly made state.
  virtual void Clear() = 0;
};

/// Stepped once a frame after `Engine::AddTickObject`.
class ITickObject {
 public:
  virtual ~ITickObject() = default;
  virtual void Update() = 0;
};

}  // namespace kelt
