// Saving a scene in a format the user chose: the profile and version check,
// the version set, the code raised to what the scene needs, then the save.
#pragma once

#include <functional>
#include <string>

namespace vrml {

class G3dDoc;

struct FormatSave {
    enum class Outcome { DoesNotFit, Failed, Saved };
    Outcome outcome = Outcome::Failed;
    // The code written, raised from the one asked for when the scene's node
    // types need a later version; the asked code when the scene does not fit.
    int writtenCode = 0;
};

// beforeWriting, when given, runs once the checks passed, right before the
// file is written (a progress display, or noting the messages so far).
FormatSave saveInFormat(G3dDoc& doc, const std::wstring& path, int code, bool quiet,
                        const std::function<void()>& beforeWriting = {});

} // namespace vrml
