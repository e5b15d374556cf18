// Opening and closing the output device with its current context.
#include "audio/openal_device.hpp"

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // A context that was made but could not become current has to go before its device does.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    // The context is released from use before it is destroyed, and destroyed before the device
    // closes, since alcCloseDevice fails while contexts remain.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}
