#include "app/app_test.h"
#include "app/lua/lua_ui_event_listener.h"
#include "app/my_run_time.h"
#include "app/ot_manager.h"
#include "platform/physics/box_collider.h"

namespace kelt::test {
namespace {

using ::testing::HasSubstr;
using ForwardingTest = GameTest;

TEST_F(ForwardingTest, APanelForwardsItsLifeToTheFirstFunctionOfEachName) {
  Run(R"(heard, go = "", SceneObject.New("Panel")
    panel = go:AddComponent("LuaPanel")
    for _, name in ipairs{"Start", "OnEnable", "OnDisable", "OnDestroy", "OnRecycle"} do
      panel:RegisterDelegate(name, function() heard = heard .. name .. " " end)
    end
    panel:RegisterDelegate("Start", error)
    panel:RemoveDelegate("OnRecycle")
    panel:RegisterDelegate("OnRecycle", function() heard = heard .. "again " end))");
  EXPECT_TRUE(log.Contains("Don't add the same delegate twice.Panel"));
  Step();
  Run("panel:OnRecycle() go:SetActive(false) go:SetActive(true)");
  DestroyImmediate(SceneObject::Find("Panel"));
  EXPECT_EQ(Show("heard"), "Start again OnDisable OnEnable OnDisable OnDestroy ");
}

TEST_F(ForwardingTest, OnlyDragsPassADisabledCollider) {
  const Ref<SceneObject> button = SceneObject::Create("Button");
  const Ref<BoxCollider> collider = button->AddComponent<BoxCollider>();
  UiEventHandler& events = *button->AddComponent<LuaUIEventListener>();
  Run(R"(heard = ""
    for _, name in ipairs{"OnClick", "OnPress", "OnDrag", "OnDrop"} do
      SceneObject.Find("Button"):GetComponent("LuaUIEventListener"):RegisterDelegate(name, function(go, ...)
        heard = heard .. go.name .. "." .. name .. select("#", ...) .. " "
      end)
    end)");
  events.OnPress(false);
  events.OnDrop(nullptr);
  events.OnDrop(main);
  collider->SetEnabled(false);
  events.OnClick();
  events.OnDrag({1, 2});
  EXPECT_EQ(Show("heard"), "Button.OnPress1 Button.OnDrop0 Button.OnDrop1 Button.OnDrag1 ");
}

class BridgeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Run("B = Assets.Scripts.Basic.LuaCallCSharpUtil");
  }
};

TEST_F(BridgeTest, ReachesWhatIsHiddenFromScripts) {
  EXPECT_EQ(Show("MyRunTime"), "nil");
  Run("B.SetFieldValueByClassName('MyRunTime', 'intercept', 'bool', 'True')");
  EXPECT_TRUE(std::exchange(MyRunTime::intercept, false));

  Run("B.SetFieldValueByInstance(Engine.instance, '_maxCheckNetErrorNetCount', 'int', '0')");
  EXPECT_FALSE(Engine::instance()->CheckIsCheckNetNotMax());
  Run("B.Invoke(Engine.instance, 'OnApplicationPause', {'bool'}, {1})");
  EXPECT_TRUE(log.Contains("pauseStatus:True"));

  const std::pair<const char*, const char*> cases[] = {
      {"B.CallStatic('Assets.Scripts.Basic.OtherUtil', 'say_age', {'int', 'int'}, {'41'})", "41"},
      {"B.CallStatic('Assets.Scripts.Basic.OtherUtil', 'GetSDKValueByKey', {'string', 'Int'}, {5, 'x'})", "nil"},
      {"B.CallStatic('Assets.Scripts.Basic.OtherUtil', 'GetCurSplit', {}, {})", "2"},
      {"B.CallStatic('Util', 'Random', {'int', 'int'}, {3.0, 4.0})", "3"},
      {"B.CallMethodByInstance(B.GetPropertyValueByClassName('AppConfigInfo', 'Instance'), 'GetGameBgInfo')", "nil"},
      {"B.CreateInstance('Vorn.Utils.Tick').isValid, B.CreateInstance('Nowhere')", "true nil"},
      {"B.GetObjectArray({'null', 'byte'}, {nil, 2.5})[2], B.GetObjectValueByParameterType('char', 'A')", "2 65"},
      {"B.New():GetType('ushort'), B.New():GetType('Int32')", "ushort void"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Show(expression), expected) << expression;
}

TEST_F(BridgeTest, EveryFailureIsAScriptError) {
  const std::pair<const char*, const char*> cases[] = {
      {"B.CallStatic('Nowhere', 'Run')", "no class Nowhere"},
      {"B.CallStatic('Engine', 'StartUp')", "no method StartUp"},
      {"B.CallStatic('Util', 'Decode', {'string'}, {'?'})", "Decode"},
      {"B.CallMethodByInstance(Engine.instance, 'OnAppConfigCom', {'bool'}, {true})", "no method"},
      {"B.CallMethodByInstance(Engine.instance, 'DoAfter', {'int'}, {1})", "ambiguous"},
      {"B.GetFieldValueByInstance(5, 'x')", "not a living instance"},
      {"B.SetFieldValueByClassName('AppConst', 'AppName', 'string', 'x')", "AppName"},
      {"B.GetObjectValueByParameterType('byte', 256)", "between 0 and 255"},
      {"B.GetObjectValueByParameterType('long', 0/0)", "between"},
      {"B.GetObjectValueByParameterType('int', 'abc')", "not a number"},
      {"B.CreateInstance2('Engine')", "no such constructor"},
      {"B.common_BindFlags = 28 B.GetFieldValueByInstance(Engine.instance, 'flg')", "no field"},
  };
  for (const auto& [source, expected] : cases) EXPECT_THAT(ErrorOf(source), HasSubstr(expected)) << source;
}

using TextTableTest = GameTest;

TEST_F(TextTableTest, ReadsEntriesAroundCommentsAndFillsOnlyThePlaceholdersItHas) {
  OTManager& table = OTManager::instance();
  table.AddOT("a=old");
  table.AddOT("a=Hello b=World  // c=no\r\n  标题=one\\ntw\r\n\to\nlevel=#1 of #2, #12 #0 #3 #");
  table.AddOT("b", "later");
  EXPECT_EQ(table.GetOT("a"), "Hello ");
  EXPECT_EQ(table.GetOT("b"), "World");
  EXPECT_EQ(table.GetOT("标题"), "one\ntwo");
  EXPECT_FALSE(table.ContainsOT("c"));
  EXPECT_TRUE(log.Contains("Duplicate b in OT files"));
  EXPECT_EQ(Show("OTManager.Get('level', {3, '#1'}), OTManager.Get('missing')"), "3 of #1, 32 #0 #3 # ");
  EXPECT_THAT(ErrorOf("OTManager.New()"), HasSubstr("Please use instance"));
}

using ShortcutTest = GameTest;

TEST_F(ShortcutTest, TransformShortcutsTakeObjectsComponentsAndNil) {
  Run(R"(parent, child = SceneObject.New("Parent"), SceneObject.New("Child")
    child.transform:SetParent(parent.transform)
    Util.SetPos(parent, 1, 2, 3)
    Util.SetLocalScale(parent.transform, 2, 2, 2)
    Util.SetPos(child.transform, parent.transform, 0, 1, 0)
    Util.SetPos(nil, 1, 1, 1)
    Util.RecursiveSetLayer(parent, 5))");
  EXPECT_EQ(Show("Util.GetPos(child)"), "1.0 3.0 3.0");
  EXPECT_EQ(Show("Util.GetLocalPos(child)"), "0.0 0.5 0.0");
  EXPECT_EQ(Show("Util.GetScale(child, false)"), "2.0 2.0 2.0");
  EXPECT_EQ(Show("Util.GetRotation(nil)"), "0.0 0.0 0.0 0.0");
  EXPECT_EQ(Show("child.layer, Util.Peer(child, 'Child') == child, Util.Child(parent, 'None')"), "5 true nil");
  EXPECT_EQ(Show("Util.AddComponent(child, 'Core.Common', 'LuaPanel').canPool, Util.AddComponent(child, 'No', 'Such')"),
            "false nil");
}

TEST_F(ShortcutTest, TweensTurnTheWorldRotationAndKeepTheLastCompletion) {
  Run(R"(parent, child = SceneObject.New("Parent"), SceneObject.New("Child")
    child.transform:SetParent(parent.transform)
    Util.SetRotation(parent, 0, 90, 0)
    local turn = LuaGlide.DoLocalRotate(child.transform, 0, 30, 0, 0.5)
    LuaGlide.OnComplete(turn, error)
    LuaGlide.OnComplete(turn, function() done = true end)
    LuaGlide.DOFloat(function(v) value = v end, 1, 5, 0.5)
    LuaGlide.DOJump(parent.transform, Vector3.New(4, 0, 0), 2, 100, 3))");
  StepSeconds(0.6);
  EXPECT_NEAR(SceneObject::Find("Child")->transform().eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(Show("done, value, LuaGlide.DOKill(child.transform), LuaGlide.DOKill(parent.transform, true)"),
            "true 5.0 0 1");
  EXPECT_EQ(Show("(Util.GetPos(parent))"), "4.0");
}

}  // namespace
}  // namespace kelt::test
