#include "platform/reflect/registry.h"
#include "sdk/adapters/all_adapters.h"
#include "sdk/sdk_types.h"

namespace kelt {
namespace {

void DescribeAndroidAdapters(reflect::Registry& types) {
  types.Class<ALofaCSDKHelper, AndroidSDKParent>("ALofaCSDKHelper");
  types.Class<ALofaGrondelSDKHelper, AndroidSDKParent>("ALofaGrondelSDKHelper");
  types.Class<ALofaQuibrelSDKHelper, AndroidSDKParent>("ALofaQuibrelSDKHelper");
  types.Class<ALofaPomrekSDKHelper, AndroidSDKParent>("ALofaPomrekSDKHelper");
  types.Class<ALofaPavlekSDKHelper, AndroidSDKParent>("ALofaPavlekSDKHelper");
  types.Class<ALofaBrevokSDKHelper, AndroidSDKParent>("ALofaBrevokSDKHelper");
  types.Class<ALofaSulvorSDKHelper, AndroidSDKParent>("ALofaSulvorSDKHelper");
  types.Class<ALofaKavloSDKHelper, AndroidSDKParent>("ALofaKavloSDKHelper");
  types.Class<ALofaMurvioSDKHelper, AndroidSDKParent>("ALofaMurvioSDKHelper");
  types.Class<ALofaTrevanolSDKHelper, AndroidSDKParent>("ALofaTrevanolSDKHelper");
  types.Class<ALofaWurdanSDKHelper, AndroidSDKParent>("ALofaWurdanSDKHelper");
  types.Class<ALofaHestovSDKHelper, AndroidSDKParent>("ALofaHestovSDKHelper");
  types.Class<ALofaTessikSDKHelper, AndroidSDKParent>("ALofaTessikSDKHelper");
  types.Class<ALofaFendrakSDKHelper, AndroidSDKParent>("ALofaFendrakSDKHelper");
  types.Class<ALofaMurvio1SDKHelper, AndroidSDKParent>("ALofaMurvio1SDKHelper");
  types.Class<ALofaTrevanol1SDKHelper, AndroidSDKParent>("ALofaTrevanol1SDKHelper");
  types.Class<ALofaWurdan1SDKHelper, AndroidSDKParent>("ALofaWurdan1SDKHelper");
  types.Class<ALofaRindakSDKHelper, AndroidSDKParent>("ALofaRindakSDKHelper");
  types.Class<ALofaSDKHelper, AndroidSDKParent>("ALofaSDKHelper");
  types.Class<ALofaDSDKHelper, AndroidSDKParent>("ALofaDSDKHelper");
  types.Class<ALofaBSDKHelper, AndroidSDKParent>("ALofaBSDKHelper");
  types.Class<ALofaESDKHelper, AndroidSDKParent>("ALofaESDKHelper");
  types.Class<MelvAndSDKHelper, AndroidSDKParent>("MelvAndSDKHelper");
  types.Class<MelvBelzorAndSDKHelper, AndroidSDKParent>("MelvBelzorAndSDKHelper");
  types.Class<SemrikSDKHelper, AndroidSDKParent>("SemrikSDKHelper");
  types.Class<VaskorSDKHelper, AndroidSDKParent>("VaskorSDKHelper");
  types.Class<VaskorNewSDKHelper, AndroidSDKParent>("VaskorNewSDKHelper");
  types.Class<DurnakAndSDKHelper, AndroidSDKParent>("DurnakAndSDKHelper");
  types.Class<FelvorSDKHelper, AndroidSDKParent>("FelvorSDKHelper");
  types.Class<KrEnAndSDKHelper, AndroidSDKParent>("KrEnAndSDKHelper");
  types.Class<RusAndSDKHelper, AndroidSDKParent>("RusAndSDKHelper");
  types.Class<VnZordelVuskelAndSDKHelper, AndroidSDKParent>("VnZordelVuskelAndSDKHelper");
  types.Class<PomrekSDKHelper, AndroidSDKParent>("PomrekSDKHelper")
      .Field("event_dic", &PomrekSDKHelper::event_dic)
      .Field("event_list", &PomrekSDKHelper::event_list)
      .Method("SubmitEvent", &PomrekSDKHelper::SubmitEvent);
}

void DescribePcAdapters(reflect::Registry& types) {
  types.Class<PCSDKParent, SDKParent>("PCSDKParent")
      .Constant("ZORB_WND_CLASSNAME", PCSDKParent::ZORB_WND_CLASSNAME)
      .Field("zorbHWnd", &PCSDKParent::zorbHWnd)
      .Method("GetProcessWnd", &PCSDKParent::GetProcessWnd)
      .Method("GetUnicode", &PCSDKParent::GetUnicode)
      .Method("GetLocalIP", &PCSDKParent::GetLocalIP);
  types.Class<ADravikPCSDKHelper, PCSDKParent>("ADravikPCSDKHelper");
  types.Class<ADravikPCGruskSDKHelper, PCSDKParent>("ADravikPCGruskSDKHelper");
  types.Class<ADravikPCMostrikSDKHelper, PCSDKParent>("ADravikPCMostrikSDKHelper");
  types.Class<BDravikSDKPCHelper, PCSDKParent>("BDravikSDKPCHelper");
  types.Class<PloskaGamePCSDKHelper, PCSDKParent>("PloskaGamePCSDKHelper");
  types.Class<PelgorPCSDKHelper, PCSDKParent>("PelgorPCSDKHelper");
  types.Class<FarnokGamePCSDKHelper, PCSDKParent>("FarnokGamePCSDKHelper");
  types.Class<BexilGamePCSDKHelper, PCSDKParent>("BexilGamePCSDKHelper");
  types.Class<KormelPCSDKHelper, PCSDKParent>("KormelPCSDKHelper");
  types.Class<FusionDravikPCSDKHelper, SDKParent>("FusionDravikPCSDKHelper");
  types.Class<NorvexNorvexKrGamePCSDKHelper, PCSDKParent>("NorvexNorvexKrGamePCSDKHelper")
      .Constant("gid", NorvexNorvexKrGamePCSDKHelper::gid)
      .Method("StartProcessWithShellExecute", &NorvexNorvexKrGamePCSDKHelper::StartProcessWithShellExecute);
  types.Class<VarneskPCSDKParent, PCSDKParent>("VarneskPCSDKParent")
      .Method("SendMessageToKravit", &VarneskPCSDKParent::SendMessageToKravit);
}

void DescribeStubAdapters(reflect::Registry& types) {
  types.Class<IOSSDKParent, SDKParent>("IOSSDKParent");
  types.Class<MelvIOSSDKHelper, IOSSDKParent>("MelvIOSSDKHelper");
  types.Class<KrEnIOSSDKHelper, IOSSDKParent>("KrEnIOSSDKHelper");
  types.Class<VnIOSSDKHelper, IOSSDKParent>("VnIOSSDKHelper");
  types.Class<DurnakIOSSDKHelper, IOSSDKParent>("DurnakIOSSDKHelper");
  types.Class<SemrikIOSHelper, IOSSDKParent>("SemrikIOSHelper");
  types.Class<FelvorIosSDKHelp, IOSSDKParent>("FelvorIosSDKHelp");
  types.Class<PomrekIosSDKHelp, IOSSDKParent>("PomrekIosSDKHelp");
  types.Class<ALofaIosSDKHelper, SDKParent>("ALofaIosSDKHelper");
  types.Class<IOSNoSSDKHelper, SDKParent>("IOSNoSSDKHelper");
  types.Class<ALofaMiniGameSDKHelper, SDKParent>("ALofaMiniGameSDKHelper");
  types.Class<FusionDravikSDKHelper, SDKParent>("FusionDravikSDKHelper");
  types.Class<AYolvekWebGLSDKHelper, SDKParent>("AYolvekWebGLSDKHelper");
  types.Class<KormelWebGLSDKHelper, SDKParent>("KormelWebGLSDKHelper");
  types.Class<WanDravikWebGLSDKHelper, SDKParent>("WanDravikWebGLSDKHelper");
  types.Class<SorbelWebGLSDKHelper, SDKParent>("SorbelWebGLSDKHelper");
  types.Class<TebrakWebGLSDKHelper, SDKParent>("TebrakWebGLSDKHelper");
  types.Class<DunvarWebGLSDKHelper, SDKParent>("DunvarWebGLSDKHelper");
  types.Class<WebGLSDKHelperParent, SDKParent>("WebGLSDKHelperParent");
}

}  // namespace

void DescribeAdapters(reflect::Registry& types) {
  types.Class<YotrSDKHelper, SDKParent>("YotrSDKHelper");
  DescribeAndroidAdapters(types);
  DescribePcAdapters(types);
  DescribeStubAdapters(types);
}

}  // namespace kelt
