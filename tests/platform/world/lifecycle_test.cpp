/*
 * Defines the ProbeTest members and uses Probe components to check hook order, lookup, cloning,
 * tasks and delayed calls. Tests create probes with Make, advance frames with Step and compare the
 * trail. Reading the trail empties it, so a comparison covers only the hooks since the last read.
 * Some calls act at once and others wait for the next frame, and the place of Step between the
 * checks is what tells them apart.
 */
#include <gmock/gmock.h>

#include "platform/base/time.h"
#include "platform/reflect/registry.h"
#include "platform/world/frame_loop.h"
#include "platform/world/probe.h"

namespace kelt::test {

// Runs anew for each test on the one registry. Shade and Socket are described before Probe, whose
// fields use them.
ProbeTest::ProbeTest() {
  reflect::Registry& types = reflect::Registry::instance();
  types.Enum<Shade>("Shade", {{"Light", Shade::Light}, {"Dark", Shade::Dark}});
  types.Class<Socket>("Socket").Stored("bone", &Socket::bone).Stored("slots", &Socket::slots);
  // FormerName applies to the Stored call just before it, so data that still says "count" fills
  // number. Say is described as a method so that SendMessage can find it by name.
  types.Class<Probe, Component>("Probe")
      .Stored("number", &Probe::number)
      .FormerName("count")
      .Stored("shade", &Probe::shade)
      .Stored("tint", &Probe::tint)
      .Stored("curve", &Probe::curve)
      .Stored("partner", &Probe::partner)
      .Stored("spawn", &Probe::spawn)
      .Stored("text", &Probe::text)
      .Stored("sockets", &Probe::sockets)
      .Method("Say", &Probe::Say);
}

Ref<Probe> ProbeTest::Make(const std::string& name, const Ref<Probe>& parent) {
  const Ref<SceneObject> object = SceneObject::Create(name);
  // The parent is set before the component is added, because AddComponent runs the create and
  // enable hooks at once and they should see the object in its final place.
  if (parent) object->transform().SetParent(&parent->transform());
  return object->AddComponent<Probe>();
}

namespace {

using LifecycleTest = ProbeTest;

TEST_F(LifecycleTest, HooksRunAtTheirMoments) {
  const Ref<Probe> a = Make("a");
  const Ref<Probe> b = Make("b", a);
  EXPECT_EQ(Probe::TakeTrail(), "a.create a.enable b.create b.enable ");
  Step();
  // Start comes once, ahead of the first update, and the late hooks wait until both probes have
  // updated.
  EXPECT_EQ(Probe::TakeTrail(), "a.start b.start a.update b.update a.late b.late ");

  a->owner().SetActive(false);
  Step();
  EXPECT_EQ(Probe::TakeTrail(), "a.disable b.disable ");
  EXPECT_TRUE(b->owner().activeSelf() && !b->owner().activeInHierarchy());

  // Disabled while its parent is inactive, b gets no hook for it, nor an enable when a returns.
  // The pause reaches it all the same.
  b->SetEnabled(false);
  a->owner().SetActive(true);
  Application::SetPaused(true);
  EXPECT_EQ(Probe::TakeTrail(), "a.enable a.pause b.pause ");

  // Destroy takes effect only at the end of the frame, so a still updates once. The disabled b
  // gets destroy without a disable before it.
  Destroy(&a->owner());
  EXPECT_TRUE(a);
  Step();
  EXPECT_EQ(Probe::TakeTrail(), "a.update a.late a.disable a.destroy b.destroy ");
  // Dead references compare equal to null, yet two that pointed at different objects remain
  // unequal. Using one throws.
  EXPECT_TRUE(a == nullptr && !b && a != b);
  EXPECT_THROW(a->name(), Error);

  // Quit runs the closing hooks itself, with no Step, and leaves no object behind.
  Make("c");
  FrameLoop::Quit();
  EXPECT_EQ(Probe::TakeTrail(), "c.create c.enable c.quit c.disable c.destroy ");
  EXPECT_EQ(Objects::count(), 0u);
}

TEST_F(LifecycleTest, AnyHookMayThrowOrDestroyItsWholeTree) {
  for (const std::string hook : {"enable", "start", "update", "late", "disable", "destroy"}) {
    SCOPED_TRACE(hook);
    const size_t before = Objects::count();
    const Ref<Probe> parent = Make("parent");
    const Ref<Probe> child = Make("child", parent);
    const Ref<SceneObject> root = &parent->owner();
    // Set after Make, so the first create and enable have already passed. The hook destroys the
    // tree it is running in and then throws, so the caller must cope with both.
    child->during = [&](const std::string& now) {
      if (now != hook) return;
      DestroyImmediate(root);
      throw Error("tantrum");
    };
    // Start, update and late come from Step, but the other hooks have to be provoked. For "enable"
    // the tree is switched off and on again, and for "destroy" the child goes first and takes the
    // root with it from inside its own hook.
    if (hook == "enable" || hook == "disable") root->SetActive(false);
    if (hook == "enable") root->SetActive(true);
    if (hook == "destroy") DestroyImmediate(&child->owner());
    Step(2);
    EXPECT_FALSE(root || parent || child);
    EXPECT_EQ(Objects::count(), before);
    EXPECT_THAT(Probe::TakeTrail(), ::testing::HasSubstr("child.destroy"));
  }
  // One throw for each of the six hooks, logged rather than passed on to the caller.
  EXPECT_EQ(log.Count("tantrum"), 6);
}

TEST_F(LifecycleTest, ObjectsAreFoundByNamePathTagAndType) {
  const Ref<Probe> a = Make("a");
  const Ref<Probe> inner = Make("b", a);
  const Ref<Probe> outer = Make("b");
  outer->owner().SetTag("Hero");
  // Two objects are called b, and a bare name gives the older one. A leading slash starts at the
  // roots, which tells /a/b from /b.
  EXPECT_EQ(SceneObject::Find("b"), &inner->owner());
  EXPECT_EQ(SceneObject::Find("/a/b"), &inner->owner());
  EXPECT_EQ(SceneObject::Find("/b"), &outer->owner());
  EXPECT_EQ(SceneObject::FindWithTag("Hero"), &outer->owner());

  inner->owner().SetActive(false);
  outer->SetName("c");
  EXPECT_FALSE(SceneObject::Find("b"));
  // Find skips inactive objects unless told otherwise, while Transform::Find sees them anyway.
  EXPECT_TRUE(SceneObject::Find("a/b", true) && SceneObject::Find("c") && a->transform().Find("b"));
  EXPECT_THAT(FindObjectsOfType<Probe>(), ::testing::ElementsAre(a, outer));
  EXPECT_EQ(a->GetComponentsInChildren<Probe>().size(), 1u);
  // Two objects with a Transform and a Probe each make 4, since a base type matches the types
  // derived from it.
  EXPECT_EQ(a->owner().GetComponentsInChildren("Component", true).size(), 4u);

  Probe::TakeTrail();
  // The result says whether a method of that name was found to run.
  EXPECT_TRUE(outer->owner().SendMessage("Say", "hello"));
  EXPECT_FALSE(outer->owner().SendMessage("Sing"));
  EXPECT_EQ(Probe::TakeTrail(), "c.hello ");
}

TEST_F(LifecycleTest, LookupByNameSurvivesHeavyChurn) {
  // Enough names to grow the index many times over, then gaps of every kind: names that go entirely, names that lose
  // their oldest object, and renamed objects.
  constexpr int kNames = 3000;
  std::vector<Ref<SceneObject>> objects;
  // Objects i and 3000 + i share a name, so each name has an older and a younger holder.
  for (int i = 0; i < 2 * kNames; ++i) objects.push_back(SceneObject::Create(std::to_string(i % kNames)));
  const auto first = [&](int i) { return objects[i]; };
  const auto second = [&](int i) { return objects[kNames + i]; };
  // Name 0 loses both objects, name 3 only the older, name 1 has its older renamed, and name 2 is
  // untouched. So the search must give null, the younger, the younger and the older.
  for (int i = 0; i < kNames; ++i) {
    if (i % 3 == 0) DestroyImmediate(first(i));
    if (i % 6 == 0) DestroyImmediate(second(i));
    if (i % 3 == 1) first(i)->SetName("renamed" + std::to_string(i));
  }

  for (int i = 0; i < kNames; ++i) {
    const std::string name = std::to_string(i);
    // The oldest living object of the name.
    const Ref<SceneObject> expected = i % 6 == 0 ? nullptr : i % 3 == 2 ? first(i) : second(i);
    ASSERT_EQ(SceneObject::Find(name), expected) << name;
    ASSERT_EQ(SceneObject::Find("renamed" + name), i % 3 == 1 ? first(i) : nullptr) << name;
  }
  // A name that went entirely must be usable again.
  for (int i = 0; i < kNames; i += 6) {
    const Ref<SceneObject> again = SceneObject::Create(std::to_string(i));
    ASSERT_EQ(SceneObject::Find(std::to_string(i)), again);
  }
}

TEST_F(LifecycleTest, AClonePointsAtItsOwnPartsAndIsWholeBeforeItsHooksRun) {
  const Ref<Probe> outsider = Make("outsider");
  const Ref<Probe> body = Make("body");
  const Ref<Probe> hand = Make("hand", body);
  body->partner = hand;
  body->sockets = {{&hand->transform(), {1, 2}}};
  hand->partner = outsider;
  // The number is copied into the clone and lowers its creation order, so the clone's hand runs
  // its hooks before the body, although it is the child.
  hand->number = -1;
  Probe::TakeTrail();

  const Ref<SceneObject> clone = Instantiate(&body->owner());
  // The "(Clone)" suffix is already there in the first hook, and only the root gets it.
  EXPECT_EQ(Probe::TakeTrail(), "hand.create hand.enable body(Clone).create body(Clone).enable ");
  const Ref<Probe> copy = clone->GetComponent<Probe>();
  const Ref<Transform> copiedHand = clone->transform().Find("hand");
  // References within the copied tree move to the copies, while the one to outsider stays as it
  // is. The source keeps its own bone.
  EXPECT_EQ(copy->partner, copiedHand->GetComponent<Probe>());
  EXPECT_EQ(copy->partner->partner, outsider);
  EXPECT_EQ(copy->sockets.at(0).bone, copiedHand);
  EXPECT_EQ(copy->sockets.at(0).slots, (std::vector{1, 2}));
  EXPECT_EQ(body->sockets.at(0).bone, &hand->transform());
}

// The probe is taken by value because the coroutine keeps its own copy across waits; a reference
// could outlive what it refers to. The error thrown here surfaces at the co_await in Outer and
// ends that task too.
Task Inner(Ref<Probe> probe, bool fail) {
  probe->Say("in");
  co_await Seconds(1);
  if (fail) throw Error("inner failed");
}

Task Outer(Ref<Probe> probe, bool fail) {
  co_await Inner(probe, fail);
  probe->Say("out");
  co_await EndOfFrame();
  probe->Say("drawn");
  co_await NextFrame();
  // Destroys the component the task runs on, so the next wait must not return.
  DestroyImmediate(probe);
  co_await NextFrame();
  ADD_FAILURE() << "outlived its component";
}

TEST_F(LifecycleTest, TasksNestWaitAndDieWithTheirComponent) {
  const Ref<Probe> probe = Make("p");
  probe->SetEnabled(false);
  Probe::TakeTrail();
  // StartTask runs a task up to its first wait before it returns, hence three "in" at once. The
  // disabled probe still runs its tasks.
  const TaskHandle failing = probe->StartTask(Outer(probe, true));
  const TaskHandle task = probe->StartTask(Outer(probe, false));
  probe->StartTask(Outer(probe, false), "stopped");
  probe->StopTask("stopped");
  EXPECT_EQ(Probe::TakeTrail(), "p.in p.in p.in ");

  // At half speed a step of 0.25 counts 0.125, so seven steps make 0.875 and the wait of 1 second
  // ends with the eighth. EndOfFrame then resumes in that same frame.
  Time::SetTimeScale(0.5f);
  Step(7, 0.25);
  EXPECT_EQ(Probe::TakeTrail(), "");
  Step(1, 0.25);
  EXPECT_EQ(Probe::TakeTrail(), "p.out p.drawn ");
  EXPECT_TRUE(task.running() && !failing.running() && log.Contains("inner failed"));
  Step(3);
  EXPECT_FALSE(task.running() || probe);
}

TEST_F(LifecycleTest, DelayedCallsRepeatUntilCancelled) {
  const Ref<Probe> probe = Make("p");
  int once = 0;
  int repeated = 0;
  probe->Invoke("once", 0.5f, [&] { ++once; });
  probe->InvokeRepeating("tick", 0.25f, 0.5f, [&] { ++repeated; });
  probe->Invoke("late", 10, [] { ADD_FAILURE(); });
  // Eight steps make 2 seconds. The repeating call comes at 0.25, 0.75, 1.25 and 1.75, which is
  // four times.
  Step(8, 0.25);
  EXPECT_EQ(std::pair(once, repeated), std::pair(1, 4));
  EXPECT_TRUE(probe->IsInvoking("tick") && !probe->IsInvoking("once"));
  probe->CancelInvoke("tick");
  // After 0.75 seconds the probe is still there. The 40 steps then pass both its end and the
  // moment of "late", which must not run once its component is gone.
  Destroy(probe, 1);
  Step(3, 0.25);
  EXPECT_TRUE(probe);
  Step(40, 0.25);
  EXPECT_EQ(repeated, 4);
  EXPECT_FALSE(probe);
}

}  // namespace
}  // namespace kelt::test
