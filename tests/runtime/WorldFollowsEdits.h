// A property run: random edit sequences, from a fixed seed, through the
// scene document's undoable edits, its undo and redo and the view's
// viewpoint binding; after every step the running world (runtime nodes,
// render nodes, engine records, bindable stacks) is compared with a world
// built fresh from the same document. Shared by the runtime test and the
// long-run program of bench/.
#pragma once

#include "tests/runtime/EditDriver.h"
#include "tests/runtime/WorldText.h"

namespace vrml::editprop {

// The first line where the two texts part, with a few lines before it.
inline std::string
firstDifference(const std::vector<std::string>& running, const std::vector<std::string>& fresh,
                const char* runningTitle = "running world: ", const char* freshTitle = "fresh build:   ")
{
    size_t i = 0;
    while (i < running.size() && i < fresh.size() && running[i] == fresh[i])
        ++i;
    if (i == running.size() && i == fresh.size())
        return std::string();
    std::ostringstream out;
    out << "at line " << i + 1 << ":\n";
    for (size_t k = i >= 4 ? i - 4 : 0; k < i; ++k)
        out << "    " << running[k] << "\n";
    out << "  " << runningTitle << (i < running.size() ? running[i] : "(end)") << "\n";
    out << "  " << freshTitle << (i < fresh.size() ? fresh[i] : "(end)") << "\n";
    return out.str();
}

struct RunResult {
    // Empty when every step matched.
    std::string failure;
    int steps = 0;
    // At a failure, the two worlds' texts.
    std::vector<std::string> running;
    std::vector<std::string> fresh;
    // At a failure, the document in the classic encoding.
    std::string document;
};

// The preview world's text, whichever world is current.
inline std::vector<std::string> previewWorldText(Locale& locale)
{
    PWorld* current = locale.currentWorld();
    locale.setCurrentWorld(locale.previewWorld());
    WorldText text(locale);
    text.finish(false);
    locale.setCurrentWorld(current);
    return std::move(text.lines);
}

// What a preview world that never held a node reads as after leaving it.
inline std::vector<std::string> emptyPreviewText(qwk::QwkErrorHandler* errors)
{
    ViewedLocale blank(errors);
    blank.locale->setPreviewMode(true);
    blank.frame();
    blank.locale->setPreviewMode(false);
    return previewWorldText(*blank.locale);
}

// The editor's round trip through preview mode, without windows: the
// preview world is built from the document without the bridge and runs a
// few frames, then the edit world is built again with it. Returns the
// preview world's text after leaving, which must be an empty world's.
inline std::vector<std::string> previewRoundTrip(G3dDoc& doc, ViewedLocale& viewed, int frames)
{
    Locale& locale = *viewed.locale;
    locale.setPreviewMode(true);
    doc.clearUndoHistory();
    doc.setUndoRecording(false);
    buildWorldFromDocument(&doc, &locale, false);
    locale.start();
    for (int i = 0; i < frames; ++i)
        viewed.frame();
    locale.setPreviewMode(false);
    doc.clearUndoHistory();
    doc.setUndoRecording(doc.hasUndoManager());
    doc.invalidateNamedNodes();
    buildWorldFromDocument(&doc, &locale, true);
    locale.reregisterNodes();
    return previewWorldText(locale);
}

// Runs the steps; stops at the first step after which the running world and
// a fresh build of the document differ. The log, when given, hears every step.
// With previewEvery above 0, every step of that number is a round trip
// through preview mode instead of an edit.
inline RunResult runEdits(uint32_t seed, int steps,
                          const std::function<void(const std::string&)>& log = nullptr, int previewEvery = 0)
{
    RunResult result;
    QuietErrors errors;
    G3dDoc doc(L"/edits/scene.wrl", &errors, true);
    const std::string text = startScene();
    if (!doc.readClassicFile(text.data(), text.size(), L"/edits/scene.wrl", &errors, true)) {
        result.failure = "the start scene does not read";
        return result;
    }
    doc.clearUndoHistory();
    ViewedLocale running(&errors);
    buildWorldFromDocument(&doc, running.locale.get(), true);
    running.frame();
    EditDriver driver(doc, *running.locale, seed);
    // The oracle: the document opened again, as the editor builds it, into
    // a Locale of its own whose world is emptied after each comparison.
    ViewedLocale oracle(&errors);
    for (int step = 0; step <= steps; ++step) {
        const bool previewStep = step > 0 && previewEvery > 0 && step % previewEvery == 0;
        std::vector<std::string> previewLeft;
        const std::string did = step == 0     ? std::string("open")
                                : previewStep ? std::string("preview and back")
                                              : driver.step();
        if (previewStep)
            previewLeft = previewRoundTrip(doc, running, 3);
        if (log)
            log("step " + std::to_string(step) + ": " + did);
        running.frame();
        WorldText now(*running.locale);
        const std::string bound = now.boundViewpoint();
        now.finish();
        buildWorldFromDocument(&doc, oracle.locale.get(), true);
        oracle.frame();
        WorldText built(*oracle.locale);
        if (!bound.empty()) {
            built.bindViewpoint(bound);
            oracle.frame();
        }
        built.finish();
        oracle.dropWorld();
        result.steps = step;
        if (previewStep) {
            const std::vector<std::string> empty = emptyPreviewText(&errors);
            const std::string left =
                firstDifference(previewLeft, empty, "left in the preview: ", "an empty preview:    ");
            if (!left.empty()) {
                result.failure = "seed " + std::to_string(seed) + ", step " + std::to_string(step) +
                                 ": the preview world is not empty after leaving it " + left;
                result.running = std::move(previewLeft);
                result.fresh = empty;
                doc.saveToBytes(result.document, 20, &errors);
                return result;
            }
        }
        const std::string difference = firstDifference(now.lines, built.lines);
        if (!difference.empty()) {
            result.failure = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" + did +
                             "): the running world differs from a fresh build " + difference;
            result.running = std::move(now.lines);
            result.fresh = std::move(built.lines);
            doc.saveToBytes(result.document, 20, &errors);
            return result;
        }
    }
    return result;
}

} // namespace vrml::editprop
