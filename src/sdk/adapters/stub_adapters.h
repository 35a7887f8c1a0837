#pragma once

#include "sdk/sdk_parent.h"

namespace kelt {

// Channels whose adapter has a class of its own, for the scripts to tell apart, but only the default behaviour.

class IOSSDKParent : public SDKParent {};

class MelvIOSSDKHelper final : public IOSSDKParent {};
class KrEnIOSSDKHelper final : public IOSSDKParent {};
class VnIOSSDKHelper final : public IOSSDKParent {};
class DurnakIOSSDKHelper final : public IOSSDKParent {};
class SemrikIOSHelper final : public IOSSDKParent {};
class FelvorIosSDKHelp final : public IOSSDKParent {};
class PomrekIosSDKHelp final : public IOSSDKParent {};

class ALofaIosSDKHelper final : public SDKParent {};
class IOSNoSSDKHelper final : public SDKParent {};
class ALofaMiniGameSDKHelper final : public SDKParent {};
class FusionDravikSDKHelper final : public SDKParent {};
class AYolvekWebGLSDKHelper final : public SDKParent {};
class KormelWebGLSDKHelper final : public SDKParent {};
class WanDravikWebGLSDKHelper final : public SDKParent {};
class SorbelWebGLSDKHelper final : public SDKParent {};
class TebrakWebGLSDKHelper final : public SDKParent {};
class DunvarWebGLSDKHelper final : public SDKParent {};
class WebGLSDKHelperParent final : public SDKParent {};

}  // namespace kelt
