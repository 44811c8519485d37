/*
 * Runs a save as one fixed sequence on the document, with undo recording paused until it returns,
 * and reports how far it got.
 */
#include "formats/FormatSave.h"

#include "docmodel/UndoRecordingPause.h"
#include "x3ddoc/G3dDoc.h"

namespace vrml {

FormatSave saveInFormat(G3dDoc& doc, const std::wstring& path, int code, bool quiet,
                        const std::function<void()>& beforeWriting)
{
    // The version and components the save sets are no undo step.
    const qwk::UndoRecordingPause paused(doc);
    FormatSave result;
    result.writtenCode = code;
    int required = versionOfFormat(code);
    // A refusal returns before the document's version is set and before beforeWriting runs.
    if (!doc.checkProfileAndVersion(quiet, versionOfFormat(code), required)) {
        result.outcome = FormatSave::Outcome::DoesNotFit;
        return result;
    }
    doc.setVersionOfFormat(code);
    // A failed save also reports this adjusted code.
    result.writtenCode = doc.adjustVersionForFormat(code, required);
    // The default argument is empty, and calling an empty std::function throws.
    if (beforeWriting)
        beforeWriting();
    result.outcome =
        doc.saveToFile(path, result.writtenCode) ? FormatSave::Outcome::Saved : FormatSave::Outcome::Failed;
    return result;
}

} // namespace vrml
