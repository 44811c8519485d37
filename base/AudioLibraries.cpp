/*
 * Fills tables of functions from two sound libraries at run time and hands each out whole or not
 * at all. Each accessor runs its loader on the first call and keeps the answer, so after a failed
 * load it goes on returning null without another try. Callers must check for null before using a
 * table.
 */
#include "base/AudioLibraries.h"

#include "base/SharedLibrary.h"

#include <cstdio>

namespace qwk {

namespace {

// The member's name is also the string given to bind, so both must be spelt alike.
#define ORVEL_BIND(library, entries, name) library.bind(entries.name, #name)

const OpenAlLibrary* loadOpenAl()
{
    // Static, because the returned pointer to the table is used long after this function ends.
    static SharedLibrary library(ORVEL_OPENAL_LIBRARY);
    static OpenAlLibrary e;
    // The chain stops at the first bind that fails; later entries are not tried, and the
    // incomplete table is withheld.
    const bool bound = ORVEL_BIND(library, e, alBufferData) && ORVEL_BIND(library, e, alDeleteBuffers) &&
                       ORVEL_BIND(library, e, alDeleteSources) && ORVEL_BIND(library, e, alGenBuffers) &&
                       ORVEL_BIND(library, e, alGenSources) && ORVEL_BIND(library, e, alGetEnumValue) &&
                       ORVEL_BIND(library, e, alGetError) && ORVEL_BIND(library, e, alGetSourcei) &&
                       ORVEL_BIND(library, e, alIsExtensionPresent) && ORVEL_BIND(library, e, alSource3f) &&
                       ORVEL_BIND(library, e, alSourcePlay) && ORVEL_BIND(library, e, alSourceStop) &&
                       ORVEL_BIND(library, e, alSourcef) && ORVEL_BIND(library, e, alSourcei) &&
                       ORVEL_BIND(library, e, alcCloseDevice) && ORVEL_BIND(library, e, alcCreateContext) &&
                       ORVEL_BIND(library, e, alcDestroyContext) &&
                       ORVEL_BIND(library, e, alcGetCurrentContext) &&
                       ORVEL_BIND(library, e, alcMakeContextCurrent) && ORVEL_BIND(library, e, alcOpenDevice);
    if (bound)
        return &e;
    std::fprintf(stderr, "sound output is off: %s\n", library.error().c_str());
    return nullptr;
}

const SndFileLibrary* loadSndFile()
{
    static SharedLibrary library(ORVEL_SNDFILE_LIBRARY);
    static SndFileLibrary e;
    const bool bound = ORVEL_BIND(library, e, sf_close) && ORVEL_BIND(library, e, sf_open) &&
                       ORVEL_BIND(library, e, sf_open_virtual) && ORVEL_BIND(library, e, sf_readf_short);
    if (bound)
        return &e;
    std::fprintf(stderr, "sound files cannot be read: %s\n", library.error().c_str());
    return nullptr;
}

#undef ORVEL_BIND

} // namespace

const OpenAlLibrary* openAlLibrary()
{
    static const OpenAlLibrary* const loaded = loadOpenAl();
    return loaded;
}

const SndFileLibrary* sndFileLibrary()
{
    static const SndFileLibrary* const loaded = loadSndFile();
    return loaded;
}

} // namespace qwk
