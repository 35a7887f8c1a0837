#include "sdk/sdk_factory.h"

#include <utility>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/world/scene_object.h"
#include "sdk/adapters/all_adapters.h"
#include "sdk/platform_data_all.h"

namespace kelt {
namespace {

using Key = PlatformDataEnum;
using Family = PlatformId;
using Maker = Ref<SDKParent> (*)(SceneObject& owner);

template <class Adapter>
Ref<SDKParent> Add(SceneObject& owner) {
  return owner.AddComponent<Adapter>();
}

Ref<SDKParent> AddDurnak(SceneObject& owner) {
  if (Application::platform() == Platform::Android) return Add<DurnakAndSDKHelper>(owner);
  if (Application::platform() == Platform::Ios) return Add<DurnakIOSSDKHelper>(owner);
  return Add<YotrSDKHelper>(owner);
}

constexpr std::pair<Family, Maker> kByFamily[] = {
    {Family::durnak, AddDurnak},
    {Family::vaskor_and, Add<VaskorSDKHelper>},
    {Family::alofa, Add<ALofaCSDKHelper>},
    {Family::varnesk, Add<VarneskPCSDKParent>},
    {Family::alofa_ios, Add<ALofaIosSDKHelper>},
    {Family::adravik, Add<ADravikPCSDKHelper>},
    {Family::kormel, Add<KormelPCSDKHelper>},
    {Family::melv_ios, Add<MelvIOSSDKHelper>},
    {Family::melv_and, Add<MelvAndSDKHelper>},
    {Family::pelgor, Add<PelgorPCSDKHelper>},
    {Family::minigame, Add<ALofaMiniGameSDKHelper>},
    {Family::bexil_game_pc, Add<BexilGamePCSDKHelper>},
    {Family::melv_belzor_and, Add<MelvBelzorAndSDKHelper>},
    {Family::farnok_pc, Add<FarnokGamePCSDKHelper>},
    {Family::vaskor_and_new, Add<VaskorNewSDKHelper>},
    {Family::fusiondravik, Add<FusionDravikSDKHelper>},
    {Family::kormel_webgl, Add<KormelWebGLSDKHelper>},
    {Family::wandravik_webgl, Add<WanDravikWebGLSDKHelper>},
    {Family::kr_and, Add<KrEnAndSDKHelper>},
    {Family::en_and, Add<KrEnAndSDKHelper>},
    {Family::th_and_release, Add<KrEnAndSDKHelper>},
    {Family::en_and_new, Add<KrEnAndSDKHelper>},
    {Family::kr_ios, Add<KrEnIOSSDKHelper>},
    {Family::en_ios, Add<KrEnIOSSDKHelper>},
    {Family::th_ios_release, Add<KrEnIOSSDKHelper>},
    {Family::ayolvek, Add<AYolvekWebGLSDKHelper>},
    {Family::vn_vuskel_and, Add<VnZordelVuskelAndSDKHelper>},
    {Family::vn_vuskel_ios, Add<VnIOSSDKHelper>},
    {Family::sorbel_webgl, Add<SorbelWebGLSDKHelper>},
    {Family::teb_rak_webgl, Add<TebrakWebGLSDKHelper>},
    {Family::dunvar_h5_webgl, Add<DunvarWebGLSDKHelper>},
    {Family::molbrik_h5_webgl, Add<WebGLSDKHelperParent>},
    {Family::hestov_h5_webgl, Add<WebGLSDKHelperParent>},
    {Family::harvex_webgl, Add<WebGLSDKHelperParent>},
    {Family::vestoq_webgl, Add<WebGLSDKHelperParent>},
    {Family::zimvol_h5_webgl, Add<WebGLSDKHelperParent>},
    {Family::rovnak_h5_webgl, Add<WebGLSDKHelperParent>},
    {Family::tuvrin_h5_webgl, Add<WebGLSDKHelperParent>},
    {Family::ploska_h5_webgl, Add<PloskaGamePCSDKHelper>},
    {Family::norvex_kr_pc, Add<NorvexNorvexKrGamePCSDKHelper>},
    {Family::adravik_grusk, Add<ADravikPCGruskSDKHelper>},
    {Family::rus_quick_tessik_and, Add<RusAndSDKHelper>},
};

struct OwnAdapter {
  Family family;
  Key key;
  Maker make;
};

// The editions that do not take their family's adapter.
constexpr OwnAdapter kByEdition[] = {
    {Family::alofa, Key::alofa_and, Add<ALofaSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_grondel, Add<ALofaGrondelSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_quibrel, Add<ALofaQuibrelSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_gelnix, Add<ALofaPomrekSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_pavlek, Add<ALofaPavlekSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_brevok, Add<ALofaBrevokSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_sulvor, Add<ALofaSulvorSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_kavlo, Add<ALofaKavloSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_murvio, Add<ALofaMurvioSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_trevanol, Add<ALofaTrevanolSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_wurdan, Add<ALofaWurdanSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_hestov, Add<ALofaHestovSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_tessik, Add<ALofaTessikSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_fendrak, Add<ALofaFendrakSDKHelper>},
    {Family::alofa, Key::alofaruxo_and_murvio1, Add<ALofaMurvio1SDKHelper>},
    {Family::alofa, Key::alofaruxo_and_trevanol1, Add<ALofaTrevanol1SDKHelper>},
    {Family::alofa, Key::alofaruxo_and_wurdan1, Add<ALofaWurdan1SDKHelper>},
    {Family::alofa, Key::alofaruxo_and_rindak, Add<ALofaRindakSDKHelper>},
    {Family::fusiondravik, Key::fusiondravik_PC, Add<FusionDravikPCSDKHelper>},
    {Family::wandravik_webgl, Key::bdravik_pc, Add<BDravikSDKPCHelper>},
};

Maker MakerFor(const PlatformData& row) {
  for (const auto& [family, key, make] : kByEdition) {
    if (family == row.tablePlatformId && key == row.id) return make;
  }
  for (const auto& [family, make] : kByFamily) {
    if (family == row.tablePlatformId) return make;
  }
  return Add<YotrSDKHelper>;
}

}  // namespace

Ref<SDKParent> SDKFactory::CreateSDKHelp(PlatformDataEnum platForm, const Ref<SceneObject>& owner) {
  if (!owner) Fail("The channel adapter needs a scene object to live on");
  return MakerFor(*PlatformDataAll::Resolve(platForm))(*owner);
}

}  // namespace kelt
