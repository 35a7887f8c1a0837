/*
 * Provides Probe, a component that records its hooks and carries stored fields of many kinds, and
 * ProbeTest, the fixture that describes it to the registry. Hooks go through Note, which appends
 * to one trail shared by all probes and then runs the test's during callback. Tests read the trail
 * with TakeTrail, which also empties it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/base/math/curve.h"
#include "platform/world/content/asset.h"
#include "platform/world/scene_object.h"
#include "support/world_test.h"

namespace kelt::test {

enum class Shade { Light, Dark };

struct Socket {
  Ref<Transform> bone;
  std::vector<int> slots;
};

/// Writes each of its hooks into a shared trail, as "name.hook ".
class Probe : public Component {
 public:
  static std::string TakeTrail() { return std::exchange(trail_, {}); }

  void Say(const std::string& word) { Note(word); }

  /// Runs inside every hook, with the hook's name.
  std::function<void(const std::string&)> during;
  // Doubles as the creation order: a lower number gets its create and enable hooks earlier.
  int number = 0;
  Shade shade = Shade::Light;
  Color tint;
  Curve curve;
  Ref<Probe> partner;
  Ref<SceneObject> spawn;
  Ref<TextAsset> text;
  std::vector<Socket> sockets;

 protected:
  void Note(const std::string& hook) {
    // Written before during runs, so the hook is on record even if the callback throws or destroys
    // the object.
    trail_ += name() + "." + hook + " ";
    if (during) during(hook);
  }

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool) override { Note("pause"); }
  void OnApplicationQuit() override { Note("quit"); }
  int creationOrder() const override { return number; }

  static inline std::string trail_;
};

/// A world in which Probe is described.
class ProbeTest : public WorldTest {
 protected:
  ProbeTest();

  static Ref<Probe> Make(const std::string& name, const Ref<Probe>& parent = nullptr);
};

}  // namespace kelt::test
