/*
 * Sets the engine's core beside plain code for the same job: Lua bindings against functions on the
 * raw C API, updating components against virtual calls, and a bundle's opening against reading,
 * checksumming and decoding one LZ4 block. Other figures set the engine against itself in a small
 * and a large world, where a ratio near one shows that the cost does not grow with the number of
 * objects. Those measure the small world first, because the large one is made by adding to it.
 */
#include <lz4.h>
#include <zlib.h>

#include <lua.hpp>

#include "comparison.h"
#include "platform/base/compression.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/script/lua_machine.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/bundle_file.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "support/temp_dir.h"

namespace kelt {
namespace {

// Has one of each kind of member that LuaBinding times: a static function, a method, a method with
// a vector argument and a field. In the Frame benchmark its Update is about the least work a
// component can do, so the time is that of the dispatch.
class Counter : public Component {
 public:
  static int Add(int a, int b) { return a + b; }
  int Bump(int by) { return count += by; }
  float Reach(Vector3 to) const { return to.x + to.z; }

  int count = 0;

 private:
  void Update() override { ++count; }
};

// The same class, bound the way one would by hand.
namespace by_hand {

// The userdata holds a pointer to the Counter, not the object, hence the double indirection.
// luaL_checkudata raises a Lua error unless the first argument carries the "Counter" metatable, so
// nothing else gets as far as the cast.
Counter& Self(lua_State* lua) { return **static_cast<Counter**>(luaL_checkudata(lua, 1, "Counter")); }

int Add(lua_State* lua) {
  lua_pushinteger(
      lua, Counter::Add(static_cast<int>(luaL_checkinteger(lua, 1)), static_cast<int>(luaL_checkinteger(lua, 2))));
  return 1;
}

// `counter:Bump(1)` passes the counter itself as the first argument, so the number is the second.
int Bump(lua_State* lua) {
  lua_pushinteger(lua, Self(lua).Bump(static_cast<int>(luaL_checkinteger(lua, 2))));
  return 1;
}

int Reach(lua_State* lua) {
  lua_pushnumber(lua, Self(lua).Reach(*static_cast<Vector3*>(luaL_checkudata(lua, 2, "Vector3"))));
  return 1;
}

// Runs for every `counter.name`, as a userdata has no fields of its own. Methods come first, from
// the function table in the upvalue; only a miss goes on to compare the name with "count".
int Index(lua_State* lua) {
  lua_pushvalue(lua, 2);
  if (lua_rawget(lua, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  // On a miss lua_rawget has left nil on the stack. For "count" the number goes on top of it and
  // is returned; for an unknown name the nil itself is the result.
  if (std::strcmp(luaL_checkstring(lua, 2), "count") == 0) lua_pushinteger(lua, Self(lua).count);
  return 1;
}

// The caller closes the state with lua_close. `counter` is only borrowed and has to live as long
// as scripts can reach it.
lua_State* Open(Counter* counter) {
  lua_State* const lua = luaL_newstate();
  constexpr luaL_Reg kFunctions[] = {{"Add", &Add}, {"Bump", &Bump}, {"Reach", &Reach}, {nullptr, nullptr}};
  luaL_newlib(lua, kFunctions);
  lua_setglobal(lua, "Counter");
  *static_cast<Counter**>(lua_newuserdatauv(lua, sizeof counter, 0)) = counter;
  luaL_newmetatable(lua, "Counter");
  lua_getglobal(lua, "Counter");
  // Takes the function table off the stack and keeps it as the closure's upvalue, where Index
  // looks for it.
  lua_pushcclosure(lua, &Index, 1);
  lua_setfield(lua, -2, "__index");
  lua_setmetatable(lua, -2);
  lua_setglobal(lua, "counter");
  // The vector lives inside the userdata. Its metatable stays empty and serves only for the type
  // check in Reach.
  new (lua_newuserdatauv(lua, sizeof(Vector3), 0)) Vector3{1, 2, 3};
  luaL_newmetatable(lua, "Vector3");
  lua_setmetatable(lua, -2);
  lua_setglobal(lua, "point");
  return lua;
}

}  // namespace by_hand

KELT_BENCH(LuaBinding) {
  // Registered before machine.Bind(), so that the class is known by the time scripts are bound.
  reflect::Registry::instance()
      .Class<Counter, Component>("Counter")
      .Method("Add", &Counter::Add)
      .Method("Bump", &Counter::Bump)
      .Method("Reach", &Counter::Reach)
      .Field("count", &Counter::count);
  LuaMachine machine;
  machine.Bind();
  // The names match the globals that Open sets in the plain state, so one loop text runs unchanged
  // in both.
  machine.DoString("counter = SceneObject.New():AddComponent('Counter'); point = Vector3.New(1, 2, 3)");
  Counter counter;
  lua_State* const plain = by_hand::Open(&counter);

  const auto time = [&](const char* what, double limit, const char* expression) {
    // For "counter.count" this gives a loop of a million `local _ = counter.count`. Both sides
    // also compile the text and run the loop itself, which draws the ratio a little towards one.
    const std::string loop = fmt::format("for i = 1, 1000000 do local _ = {} end", expression);
    compare.Time(
        what, limit, [&] { machine.DoString(loop); },
        [&] {
          // luaL_dostring is true on failure and leaves the message on top of the stack.
          if (luaL_dostring(plain, loop.c_str())) Fail("{}", lua_tostring(plain, -1));
        });
  };
  time("a static function : a hand-written one", 1.5, "Counter.Add(i, 2)");
  time("a method : a hand-written one", 2, "counter:Bump(1)");
  time("a property read : a hand-written one", 2, "counter.count");
  time("a Vector3 argument : a hand-written one", 2, "counter:Reach(point)");
  lua_close(plain);
}

struct Steppable {
  virtual ~Steppable() = default;
  virtual void Step() = 0;
};

// The stride is there to make distinct types that do the same work.
template <int Stride>
struct PlainCounter final : Steppable {
  void Step() override { count += Stride; }
  int count = 0;
};

KELT_BENCH(Frame) {
  constexpr int kCount = 10'000;
  const auto frames = [] {
    for (int i = 0; i < 200; ++i) FrameLoop::Step();
  };
  // Overrides no Update, so it should cost a frame nothing however many there are.
  class Idle : public Component {};
  for (int i = 0; i < kCount; ++i) SceneObject::Create()->AddComponent<Counter>();
  // An untimed step takes on what new components need only once.
  FrameLoop::Step();

  // A second class keeps the compiler from guessing the one target.
  std::vector<std::unique_ptr<Steppable>> plain;
  plain.push_back(std::make_unique<PlainCounter<2>>());
  while (plain.size() < kCount) plain.push_back(std::make_unique<PlainCounter<1>>());
  // Each side makes 200 passes over 10,000 objects, two million calls in all.
  compare.Time("10,000 updating components : a loop of virtual calls", 3, frames, [&] {
    for (int i = 0; i < 200; ++i) {
      for (const auto& counter : plain) counter->Step();
    }
  });

  // Has to be measured before the idle components are added, since they stay.
  const double without = bench::Comparison::Seconds(frames);
  for (int i = 0; i < 10 * kCount; ++i) SceneObject::Create()->AddComponent<Idle>();
  frames();
  compare.Report("with 100,000 more that have no update : without them", bench::Comparison::Seconds(frames) / without,
                 1.2);
  compare.Report("allocations in 200 still frames", static_cast<double>(bench::Comparison::CountAllocations(frames)),
                 0);
}

KELT_BENCH(BundleOpening) {
  constexpr int kSize = 64 << 20;
  Bytes content(kSize);
  uint32_t state = 1;
  for (size_t i = 0; i < content.size(); ++i) {
    state = state * 1664525 + 1013904223;
    // Each 64 bytes are 32 pseudo-random ones and 32 zeros, so the decoder has both literals to
    // copy and runs to expand. The top byte of the state is used, as the low bits of such a
    // generator repeat after short periods.
    content[i] = i % 64 < 32 ? static_cast<uint8_t>(state >> 24) : 0;
  }
  const test::TempDir folder;
  const std::string bundlePath =
      folder.Write("big.pakx", BundleFile::Write("big", {{{"big.bytes", "big.bytes", "text"}, content}}));
  const std::string blockPath = folder.Write("big.lz4", compression::Lz4Compress(content));
  compare.Time(
      "opening 64 MiB and loading it : reading, checksumming and decoding", 1.5,
      [&] {
        const Ref<Bundle> bundle = Bundle::LoadFromFile(bundlePath);
        if (bundle->LoadAsset<TextAsset>("big")->bytes().size() != kSize) Fail("wrong size");
        bundle->Unload(true);
        Object::FreeDestroyed();
      },
      [&] {
        const Bytes block = files::ReadBytes(blockPath);
        // Left uninitialised, so that the baseline does not pay for filling memory that the
        // decoder overwrites.
        const auto decoded = std::make_unique_for_overwrite<char[]>(kSize);
        const int size = static_cast<int>(block.size());
        // There is no stored checksum to compare with; testing it for zero merely uses the result.
        // Decoding follows when it is not zero, and has to yield the full 64 MiB.
        if (!crc32(0, block.data(), size) ||
            LZ4_decompress_safe(AsText(block).data(), decoded.get(), size, kSize) != kSize) {
          Fail("wrong size");
        }
      });
}

KELT_BENCH(WorldSize) {
  const Ref<Transform> parent = &SceneObject::Create()->transform();
  // Names each child after its index, so a second call goes on where the first stopped: from 1,000
  // children, the next is "1000".
  const auto growTo = [&](int count) {
    while (parent->childCount() < count)
      SceneObject::Create(std::to_string(parent->childCount()))->transform().SetParent(parent);
  };
  // Looks up only the names "0" to "999" in either world, so that the size of the world is all
  // that differs.
  const auto find = [] {
    for (int i = 0; i < 200'000; ++i) SceneObject::Find(std::to_string(i % 1000))->layer();
  };
  // Each turn puts back an object of the name it destroyed, so the number of children and their
  // names are the same afterwards and a run can be repeated.
  const auto churn = [&] {
    for (int i = 0; i < 20'000; ++i) {
      const std::string name = std::to_string(i % 1000);
      DestroyImmediate(SceneObject::Find(name));
      SceneObject::Create(name)->transform().SetParent(parent);
      Object::FreeDestroyed();
    }
  };
  growTo(1000);
  const double smallFind = bench::Comparison::Seconds(find);
  const double smallChurn = bench::Comparison::Seconds(churn);
  growTo(100'000);
  compare.Report("lookup among 100,000 objects : among 1,000", bench::Comparison::Seconds(find) / smallFind, 1.5);
  compare.Report("destruction among 100,000 objects : among 1,000", bench::Comparison::Seconds(churn) / smallChurn,
                 1.5);
}

}  // namespace
}  // namespace kelt
