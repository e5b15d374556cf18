// The output device a sound engine plays on and the OpenAL context it makes current there.
#pragma once

#include <AL/alc.h>

#include <memory>

class OpenAlDevice {
  public:
    // Opens the default output device and makes a context on it current; null when there is no
    // device or it gives no context.
    static std::unique_ptr<OpenAlDevice> open();
    // Leaves no context current and closes the device. Every source and buffer made in the
    // context must be gone by then.
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ALCdevice* device_;
    ALCcontext* context_;
};
