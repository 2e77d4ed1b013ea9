/*
 * Owns the one OpenAL device and its context: either the default sound device or a loopback that
 * mixes on request. Open tries the device once and remembers that it did. Close lets go of both
 * and raises the generation, which tells holders of sources and buffers that theirs are gone.
 */
#include "engine/media/AudioOutput.h"

#include "engine/Engine.h"
#include "engine/device/Application.h"

#include <AL/alext.h>

#include <stdexcept>

namespace Engine::AudioOutput {

namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool triedDevice = false;
bool isLoopback = false;
int generation = 0;

template <class Function>
Function Extension(const char* name)
{
    const auto function = reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
    if (!function)
        throw std::runtime_error(std::string("The sound library lacks ") + name);
    return function;
}

void Close()
{
    // The order matters: a context must not be current when it is destroyed, and a device cannot
    // be closed while it has a context.
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(std::exchange(context, nullptr));
    }
    if (device)
        alcCloseDevice(std::exchange(device, nullptr));
    triedDevice = isLoopback = false;
    ++generation;
}

bool Start(ALCdevice* opened, const ALCint* attributes)
{
    // Set before the outcome is known, so that a missing device is not tried again with each
    // sound. Close clears it.
    triedDevice = true;
    device = opened;
    context = device ? alcCreateContext(device, attributes) : nullptr;
    return context && alcMakeContextCurrent(context);
}

const ResetHook reset(Close);

} // namespace

void OpenLoopback()
{
    Close();
    // Pairs of name and value, ended by a zero. Render counts on two floats for each frame.
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             LoopbackRate,
                             0};
    // Start also sets triedDevice, so Open keeps the loopback instead of opening the default
    // device.
    isLoopback = Start(Extension<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT")(nullptr), format);
    if (!isLoopback)
        throw std::runtime_error("Cannot open the loopback sound output");
}

std::vector<float> Render(float seconds)
{
    if (!isLoopback)
        throw std::logic_error("Only the loopback sound output can be rendered");
    // Half a second is 24000 frames, or 48000 floats. A negative time gives no samples.
    const int frames = std::max(0, Math::RoundToInt(seconds * LoopbackRate));
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    Extension<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT")(device, samples.data(), frames);
    return samples;
}

bool Open()
{
    if (!triedDevice && !Application::headless && !Start(alcOpenDevice(nullptr), nullptr))
        Log::Warning("There is no sound device: playing silently");
    return context != nullptr;
}

int Generation()
{
    return generation;
}

} // namespace Engine::AudioOutput
