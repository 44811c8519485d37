/*
 * Opens one OpenAL device and context on demand and tries an AudioClip's URLs in order until one
 * becomes a loaded sound. createAudio calls initialise once, and makeAudio then reads a local file
 * or downloads the bytes for PAudio to decode. The list of live sounds ties both classes together:
 * makeAudio adds to it, PAudio::release removes through forget, and shutdown detaches whatever is
 * left. Callers own the sounds they receive and end them with release.
 */
#include "base/PSoundMan.h"

#include "base/StringList.h"

#include "base/FileBuffer.h"
#include "base/HttpDownload.h"
#include "base/PAudio.h"
#include "base/Url.h"

#include "base/AudioLibraries.h"

#include <algorithm>

namespace qwk {

struct PSoundMan::Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {

// The sound output's entry points: reached once the output is open, so the
// library is loaded.
const OpenAlLibrary& al()
{
    return *openAlLibrary();
}

// Paths hold one byte per character; a character beyond a byte cannot name a
// file here.
bool narrowPath(const std::wstring& path, std::string& out)
{
    out.clear();
    out.reserve(path.size());
    for (wchar_t c : path) {
        // Refuses a null character as well, which would cut the path short once it is passed on as
        // a C string.
        if (c < 1 || c > 0xFF)
            return false;
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return true;
}

} // namespace

PSoundMan::PSoundMan(const char* deviceName) : m_output(std::make_unique<Output>())
{
    if (deviceName) {
        m_deviceName = deviceName;
        // Keeps a null name, which selects the default device, distinct from an empty one.
        m_hasDeviceName = true;
    }
}

PSoundMan::~PSoundMan()
{
    shutdown();
}

PSoundMan* PSoundMan::instance()
{
    static PSoundMan manager;
    return &manager;
}

void PSoundMan::clearLists()
{
    m_lists[0].clear();
    m_lists[1].clear();
}

void PSoundMan::shutdown()
{
    clearLists();
    // Sounds must be detached while the context still exists, or their OpenAL objects could not be
    // deleted. Then the context is made non-current and destroyed, and the device is closed last,
    // since OpenAL will not close one that still has contexts. A repeated call finds nothing left
    // to do.
    const bool current = makeCurrent();
    for (PAudio* sound : m_sounds)
        sound->detach(current);
    m_sounds.clear();
    if (m_output->context) {
        if (al().alcGetCurrentContext() == m_output->context)
            al().alcMakeContextCurrent(nullptr);
        al().alcDestroyContext(m_output->context);
        m_output->context = nullptr;
    }
    if (m_output->device) {
        al().alcCloseDevice(m_output->device);
        m_output->device = nullptr;
    }
    // m_tried is left as it is, so once the output has been tried, createAudio does not reopen it.
    m_ready = false;
}

void PSoundMan::setDownloadOptions(bool allowDownload, ProgressDlg* progress)
{
    m_downloadAllowed = allowDownload;
    m_progress = progress;
}

void PSoundMan::initialise()
{
    // Set before any early return, so a failed opening is not repeated for each clip.
    m_tried = true;
    // Without the library there is no output, as without a device.
    if (!openAlLibrary())
        return;
    m_output->device = al().alcOpenDevice(m_hasDeviceName ? m_deviceName.c_str() : nullptr);
    if (!m_output->device)
        return;
    m_output->context = al().alcCreateContext(m_output->device, nullptr);
    if (!m_output->context || al().alcMakeContextCurrent(m_output->context) != ALC_TRUE) {
        // Either step may have failed, so a context may or may not exist; both pointers end null,
        // and shutdown then skips them.
        if (m_output->context)
            al().alcDestroyContext(m_output->context);
        m_output->context = nullptr;
        al().alcCloseDevice(m_output->device);
        m_output->device = nullptr;
        return;
    }
    m_ready = true;
}

bool PSoundMan::makeCurrent()
{
    if (!m_ready || !m_output->context)
        return false;
    // Skips the switch when the context is already current, the common case for a run of calls on
    // sounds.
    if (al().alcGetCurrentContext() == m_output->context)
        return true;
    return al().alcMakeContextCurrent(m_output->context) == ALC_TRUE;
}

void PSoundMan::forget(PAudio* sound)
{
    m_sounds.erase(std::remove(m_sounds.begin(), m_sounds.end(), sound), m_sounds.end());
}

PAudio* PSoundMan::createAudio(const StringList& urls, std::wstring& foundUrl, const std::wstring& baseUrl,
                               double& duration)
{
    if (!m_tried)
        initialise();
    if (!m_ready)
        return nullptr;
    duration = 0.0;
    foundUrl.clear();
    for (int i = 0; i < urls.count(); ++i) {
        const std::wstring url = urls.get(i);
        if (PAudio* sound = makeAudio(url, baseUrl)) {
            duration = sound->duration();
            foundUrl = url;
            return sound;
        }
    }
    return nullptr;
}

PAudio* PSoundMan::makeAudio(const std::wstring& url, const std::wstring& baseUrl)
{
    if (!makeCurrent())
        return nullptr;
    PAudio* sound = new PAudio(this, url);
    // Listed before loading, so a failed load can leave by the same release as any other sound.
    m_sounds.push_back(sound);
    bool loaded = false;
    if (isLocalUrl(url, baseUrl)) {
        std::string path;
        loaded = narrowPath(Url(url, baseUrl).getFullUrl(), path) && sound->loadFile(path);
    } else {
        FileBuffer bytes;
        loaded = downloadUrl(url, baseUrl, bytes, m_progress, m_downloadAllowed) && sound->loadBytes(bytes);
    }
    if (!loaded) {
        // Deletes whatever buffer or source a partial upload made, takes the sound off the list
        // and frees it; the pointer is dead afterwards.
        sound->release();
        return nullptr;
    }
    return sound;
}

} // namespace qwk
