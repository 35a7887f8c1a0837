/*
 * Registers C++ types with the reflection registry and uses them from Lua, checking values on both
 * sides. The fixture registers Beast and its helper types, then has a script create an object with
 * a Beast on it; the Lua globals object and beast and the C++ member beast refer to that same pair
 * in the tests. Later tests cover overloads, error texts, live containers and the lifetimes of
 * objects and machines. Beast's static members outlive a single test, so a test sets them before
 * it reads them.
 */
#include <gmock/gmock.h>

#include <map>
#include <thread>

#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "support/lua_test.h"

namespace kelt::test {
namespace {

using ::testing::HasSubstr;

enum class Mood { Calm = 1, Wild = 4 };

struct Pouch {
  int coins = 0;
  std::vector<std::string> items;
};

class Beast : public Component {
 public:
  static inline int population = 0;
  static inline std::function<int(int)> trick;

  static std::string Pick(int) { return "integer"; }
  static std::string Pick(float) { return "number"; }
  static std::string Pick(const std::string&) { return "string"; }
  static std::string Pick(const Ref<Component>&) { return "component"; }
  static std::string Pick(const Ref<Beast>&) { return "beast"; }
  static std::string Pick(int, int) { return "two"; }

  // Reference parameters that are not const become extra results in Lua, after the returned value:
  // beast:Measure(2) gives true, 1.5 * 2 = 3 and the vector.
  bool Measure(int scale, float& height, Vector3& nose) const {
    height = 1.5f * static_cast<float>(scale);
    nose = {1, 2, 3};
    return true;
  }
  // Greet takes a plain reference and NameOf a Ref, and the error test expects a different message
  // from each for a destroyed object.
  std::string Greet(const SceneObject& other, const std::string& word) const { return word + " " + other.name(); }
  std::string NameOf(const Ref<SceneObject>& other) const { return other->name(); }

  Mood mood = Mood::Calm;
  uint8_t legs = 4;
  Pouch pouch;
  std::map<std::string, int> scores;
  Event<int> roared;
  int secret = 7;
};

class BindingTest : public LuaTest {
 protected:
  BindingTest() {
    // Registration must come before the script below, which asks for Beast by name.
    reflect::Registry& types = reflect::Registry::instance();
    types.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
    types.Class<Pouch>("Pouch").Constructor<>().Stored("coins", &Pouch::coins).Stored("items", &Pouch::items);
    types.Class<Beast, Component>("Zoo.Cage.Beast")
        .Field("population", &Beast::population)
        .Field("trick", &Beast::trick)
        .Constant("KIND", "beast")
        .Method("Pick", Overload<float>(&Beast::Pick), Overload<int>(&Beast::Pick),
                Overload<const std::string&>(&Beast::Pick), Overload<const Ref<Component>&>(&Beast::Pick),
                Overload<const Ref<Beast>&>(&Beast::Pick), Overload<int, int>(&Beast::Pick))
        .Method("Measure", &Beast::Measure)
        .Method("Greet", WithDefaults(&Beast::Greet, "hello"))
        .Method("NameOf", &Beast::NameOf)
        .Method("Echo", [](reflect::Value value) { return value; })
        .Field("mood", &Beast::mood)
        .Field("legs", &Beast::legs)
        .Field("pouch", &Beast::pouch)
        .Field("scores", &Beast::scores)
        .Event("roared", &Beast::roared)
        .Internal()
        .Field("secret", &Beast::secret);
    Run("object = SceneObject.New('rex'); beast = object:AddComponent('Beast')");
    beast = Eval<Ref<Beast>>("beast");
  }

  Ref<Beast> beast;
};

TEST_F(BindingTest, ReachesEveryKindOfMember) {
  // Among the less obvious rules: a class in a namespace is also reachable by its short name, a
  // Lua table survives the trip through Echo as the same table, and a table may stand in for a
  // vector. The operators give 2 * (1, 0, 2) - (1, 1, 1) = (1, -1, 3).
  Run(R"(
    assert(Beast == Zoo.Cage.Beast and Beast.KIND == "beast" and beast.secret == nil)
    Beast.population = 3
    beast.mood = Mood.Wild
    assert(beast.name == "rex" and beast.owner == object and tostring(beast):find("Beast"))
    assert(({[beast] = true})[object:GetComponent("Beast")], "one object is one key")
    local ok, height, nose = beast:Measure(2)
    assert(ok and height == 3 and nose == Vector3.New(1, 2, 3))
    assert(beast:Greet(object) == "hello rex" and beast:Greet(object, "bye") == "bye rex")
    local own = {}
    assert(Beast.Echo(own) == own and Beast.Echo(print) == print and Beast.Echo() == nil)
    assert(2 * Vector3.New(1, 0, 2) - Vector3.one == Vector3.New(1, -1, 3) and -Vector3.up == Vector3.down)
    object.transform.position = {x = 1, z = 5}
    assert(object.transform.position.z == 5)
  )");
  EXPECT_EQ(Beast::population, 3);
  EXPECT_EQ(beast->mood, Mood::Wild);
}

TEST_F(BindingTest, ChoosesOverloadsByCountAndType) {
  // The closest type must win over one that could be converted: '1' is a string although Lua can
  // turn it into a number, and a Beast takes its own overload rather than the one for Component.
  const std::pair<const char*, const char*> cases[] = {{"1", "integer"},   {"1.5", "number"},
                                                       {"'1'", "string"},  {"object.transform", "component"},
                                                       {"beast", "beast"}, {"1, 2", "two"}};
  for (const auto& [arguments, chosen] : cases) {
    EXPECT_EQ(Eval<std::string>(fmt::format("Beast.Pick({})", arguments)), chosen) << arguments;
  }
}

TEST_F(BindingTest, ErrorsNameTheClassTheMemberAndTheArgument) {
  // The Lua variable still holds a value after the destruction, so it is IsNull that tells, not a
  // comparison with nil.
  Run("dead = SceneObject.New(); Object.DestroyImmediate(dead); assert(IsNull(dead) and not IsNull(object))");
  const std::pair<const char*, const char*> cases[] = {
      {"beast:Greet(nil)", "Beast.Greet: argument 1: expected SceneObject, got nil"},
      {"beast:Greet(beast)", "Beast.Greet: argument 1: expected SceneObject, got Beast"},
      {"beast:Greet(dead)", "Beast.Greet: argument 1: expected SceneObject, got a destroyed SceneObject"},
      {"beast:Greet(object, {})", "Beast.Greet: argument 2: expected string, got table"},
      {"beast:Greet(object, 'a', 'b')", "Beast.Greet: takes 2 arguments, got 3"},
      {"beast:NameOf(dead)", "Beast.NameOf: argument 1: SceneObject is null or destroyed"},
      {"beast.Measure(io.stdout, 1)", "Beast.Measure: self: expected Beast"},
      {"return dead.name", "Object.name: self: expected Object, got a destroyed SceneObject"},
      {"Beast.Pick(true)", "Beast.Pick: no overload takes (boolean)"},
      {"beast.legs = 256", "Beast.legs: value: 256 is outside 0 to 255"},
      {"beast.legs = 0 / 0", "is no integer"},
      {"beast.wings = 2", "Beast has no field 'wings'"},
      {"Beast.KIND = 'x'", "Beast.KIND: is read-only"},
      {"object.transform:SetParent(object.transform)", "Transform.SetParent: rex cannot be put below itself"},
  };
  for (const auto& [source, message] : cases) {
    // pcall returns false and then the error, and select(2, ...) keeps the error. Only part of the
    // text is compared, which leaves room for a position that Lua may put in front.
    EXPECT_THAT(Eval<std::string>(fmt::format("select(2, pcall(function() {} end))", source)), HasSubstr(message));
  }
}

TEST_F(BindingTest, ContainerFieldsAreLiveUntilTheirOwnerDies) {
  // Writing one past the end appends, so items[3] works on a list of two, while items[7] is an
  // error. Removing the current key inside pairs must not upset the loop. After the inserts the
  // list is rock, bone, since the second insert goes to the front.
  Run(R"(
    items = beast.pouch.items
    table.insert(items, "bone"); table.insert(items, 1, "rock"); items[3] = "leaf"
    assert(table.remove(items) == "leaf" and #items == 2 and items[9] == nil)
    beast.pouch.coins = 5
    beast.scores.a, beast.scores.b = 1, 2
    for name in pairs(beast.scores) do if name == "a" then beast.scores[name] = nil end end
    local copy = Pouch.New()
    copy.items = items
    assert(copy.items[2] == "bone")
  )");
  EXPECT_THAT(beast->pouch.items, ::testing::ElementsAre("rock", "bone"));
  EXPECT_EQ(beast->pouch.coins, 5);
  EXPECT_EQ(beast->scores, (std::map<std::string, int>{{"b", 2}}));
  EXPECT_THAT(ErrorOf("items[7] = 'x'"), HasSubstr("outside a list of 2"));

  // Destroy takes effect with the next frame, hence the Step. Both Lua values point into the
  // Beast, so they must report an error afterwards instead of reading its memory.
  Run("pouch = beast.pouch; object:Destroy()");
  Step();
  EXPECT_THAT(ErrorOf("return #items"), HasSubstr("destroyed"));
  EXPECT_THAT(ErrorOf("return pouch.coins"), HasSubstr("destroyed"));
}

TEST_F(BindingTest, FunctionsOfAClosedMachineAreSkipped) {
  Run(R"(
    Beast.trick = function(n) return n * 2 end
    heard = 0
    local function gone() heard = -1 end
    beast.roared:Add(function(n) heard = heard + n end)
    beast.roared:Add(gone); beast.roared:Remove(gone)
  )");
  // If Remove had failed to find the function, gone would have run last and left -1.
  beast->roared(3);
  EXPECT_EQ(Eval<int>("heard"), 3);
  EXPECT_EQ(Beast::trick(4), 8);
  // Moves a handle to a Lua function into another thread, so that it is released there and not on
  // the thread that runs the machine.
  std::thread([kept = lua().GetFunction("print")] {}).join();

  lua().Close();
  EXPECT_FALSE(reflect::IsLive(Beast::trick));
  // The std::function still holds its target, but a call now skips Lua and returns the default
  // value, 0. The event drops its dead listeners and counts as empty.
  EXPECT_EQ(Beast::trick(4), 0);
  EXPECT_TRUE(beast->roared.empty());
}

TEST_F(BindingTest, AMachineClosedBeneathItsOwnCallFinishesThatCall) {
  // A plain pointer, because the script itself deletes the machine. The exchange clears it before
  // the delete, so nothing can reach the machine through it afterwards.
  static auto* machine = new LuaMachine;
  struct Fuse {};
  reflect::Registry::instance().Class<Fuse>("Fuse").Method("Blow", [] { delete std::exchange(machine, nullptr); });
  machine->Bind();
  // Everything after Blow runs on a machine already deleted. Its Lua state must last until Go
  // returns, long enough to build a string of length 9 and to collect garbage.
  machine->DoString("function Go() Fuse.Blow(); Beast.population = #('x'):rep(9); collectgarbage() end");
  machine->GetFunction("Go").Call();
  EXPECT_EQ(Beast::population, 9);
}

TEST_F(BindingTest, EndlessRecursionThroughCppIsAnError) {
  struct Mirror {};
  // Each turn passes from Lua into C++ and back, so it also uses up the native stack. The
  // recursion must end as a Lua error before that stack runs out.
  reflect::Registry::instance().Class<Mirror>("Mirror").Method("Call", [](const LuaFunction& f) { f.Call(f); });
  // Mirror is registered after the fixture has already run a script, so the machine is bound again
  // to make the new class known to it.
  lua().Bind();
  EXPECT_THAT(ErrorOf("Mirror.Call(function(f) Mirror.Call(f) end)"), HasSubstr("stack overflow"));
}

}  // namespace
}  // namespace kelt::test
