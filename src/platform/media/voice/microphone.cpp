/*
 * Captures speech through OpenAL. The device starts listening as soon as it is wrapped, and each
 * `Take` drains what has gathered since the one before, so it has to be called more often than the
 * device's buffer fills.
 */
#include "platform/media/voice/microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/base/application.h"

namespace kelt {
namespace {

// What the device holds between two frames before it loses sound.
constexpr int kBufferedSeconds = 4;

class CaptureDevice final : public Microphone {
 public:
  explicit CaptureDevice(ALCdevice* device) : device_(device) { alcCaptureStart(device_); }
  ~CaptureDevice() override { alcCaptureCloseDevice(device_); }

  std::vector<int16_t> Take() override {
    ALCint count = 0;
    alcGetIntegerv(device_, ALC_CAPTURE_SAMPLES, 1, &count);
    std::vector<int16_t> samples(count);
    if (count > 0) alcCaptureSamples(device_, samples.data(), count);
    return samples;
  }

 private:
  ALCdevice* device_;
};

}  // namespace

std::shared_ptr<Microphone> Microphone::OpenDevice() {
  if (Application::isHeadless()) return nullptr;
  // The last argument counts samples, not bytes: 8000 * 4 = 32000 of them.
  ALCdevice* device = alcCaptureOpenDevice(nullptr, kRate, AL_FORMAT_MONO16, kRate * kBufferedSeconds);
  return device ? std::make_shared<CaptureDevice>(device) : nullptr;
}

}  // namespace kelt
