// The sound output (OpenAL) and the sound-file decoder (libsndfile), loaded
// when a scene first plays or decodes a sound rather than at program start.
// Each entry keeps the library function's own name.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

namespace qwk {

struct OpenAlLibrary {
    decltype(&::alBufferData) alBufferData = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alGetEnumValue) alGetEnumValue = nullptr;
    decltype(&::alGetError) alGetError = nullptr;
    decltype(&::alGetSourcei) alGetSourcei = nullptr;
    decltype(&::alIsExtensionPresent) alIsExtensionPresent = nullptr;
    decltype(&::alSource3f) alSource3f = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcGetCurrentContext) alcGetCurrentContext = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
};

struct SndFileLibrary {
    decltype(&::sf_close) sf_close = nullptr;
    decltype(&::sf_open) sf_open = nullptr;
    decltype(&::sf_open_virtual) sf_open_virtual = nullptr;
    decltype(&::sf_readf_short) sf_readf_short = nullptr;
};

// Loaded on the first call (thread-safe); null, with the reason written to
// stderr once, when the library or one of its entries is missing.
const OpenAlLibrary* openAlLibrary();
const SndFileLibrary* sndFileLibrary();

} // namespace qwk
