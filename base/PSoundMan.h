// The sound manager: owns the audio output (one OpenAL device and context)
// and turns the URL list of an AudioClip into a playable PAudio.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class StringList;

class PAudio;
class ProgressDlg;

class PSoundMan {
  public:
    // deviceName selects an output by name; null opens the default one.
    explicit PSoundMan(const char* deviceName = nullptr);
    PSoundMan(const PSoundMan&) = delete;
    PSoundMan& operator=(const PSoundMan&) = delete;
    virtual ~PSoundMan();

    // The program's manager, made on first use.
    static PSoundMan* instance();

    virtual void clearLists();
    // Deletes the playback objects of every live sound and closes the output.
    // No sound can be made afterwards.
    virtual void shutdown();
    // Until a scene locale allows downloads, network URLs are refused.
    virtual void setDownloadOptions(bool allowDownload, ProgressDlg* progress);
    // The sound of the first URL of the list that loads, resolved against the
    // base; foundUrl then takes that URL as listed and duration its length in
    // seconds. Null when none loads ("" and 0 then), or when the output cannot
    // be opened or was shut down (the outputs are then left alone).
    virtual PAudio* createAudio(const StringList& urls, std::wstring& foundUrl, const std::wstring& baseUrl,
                                double& duration);

  private:
    friend class PAudio;
    struct Output;

    // Opens the output on the first createAudio; never tried again.
    void initialise();
    PAudio* makeAudio(const std::wstring& url, const std::wstring& baseUrl);
    // Makes the manager's context the current one; false when it has none.
    bool makeCurrent();
    void forget(PAudio* sound);

    std::string m_deviceName;
    bool m_hasDeviceName = false;
    bool m_tried = false;
    bool m_ready = false;
    std::unique_ptr<Output> m_output;
    std::vector<PAudio*> m_sounds;
    // Kept for the clearLists operation; nothing fills them.
    std::vector<std::wstring> m_lists[2];
    bool m_downloadAllowed = false;
    ProgressDlg* m_progress = nullptr;
};

} // namespace qwk
