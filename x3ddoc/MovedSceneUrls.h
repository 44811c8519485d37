// A scene document that is about to live in another folder: its relative
// URLs (textures, Inlines, Anchors, sounds, scripts, shaders, background
// faces, external prototypes, in the scene and in prototype bodies) are
// rewritten to name the same files from the new folder, and put back when
// the move does not happen. Used by the document's save to a path.
#pragma once

#include "base/StringList.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qwk {
class GenElem;
}

namespace vrml {

class G3dDoc;

class MovedSceneUrls {
  public:
    explicit MovedSceneUrls(G3dDoc& doc) : doc_(doc) {}
    MovedSceneUrls(const MovedSceneUrls&) = delete;
    MovedSceneUrls& operator=(const MovedSceneUrls&) = delete;

    // Rewrites the URL fields (the catalogue's isUrlFieldDef) of every
    // element of the document from the folder of its location ("absPath") to
    // the folder of the local path. A prototype's interface field counts as
    // one when an IS connection of its body leads it to a URL field (directly
    // or through an instance of another prototype): its default and the
    // field values of the prototype's instances are rewritten too. Nothing changes when either is not an
    // absolute local folder or both are the same. The edits go through the
    // document like any other (listeners hear them, modified marks are set,
    // undo records them while recording is on).
    void moveTo(const std::wstring& newPath);
    // The fields rewritten.
    int count() const { return static_cast<int>(changes_.size()); }
    // The old URL texts back, through the document as the rewrite went (the
    // caller that needs them puts back the modified marks); then nothing is
    // left to restore.
    void restore();

    // The local folder ("/a/b/", escapes decoded) of a file's URL (a
    // document's "absPath"); empty when it is not a local absolute one.
    static std::wstring localFolderOf(const std::wstring& fileUrl);

  private:
    struct Change {
        qwk::GenElem* element;
        // The attribute of a node, or -1 for the value of a field or fieldValue element.
        int attrIndex;
        qwk::StringList before;
    };
    void rewrite(qwk::GenElem* element, const std::wstring& from, const std::wstring& to);
    void rewriteFieldValue(qwk::GenElem* element, const std::wstring& from, const std::wstring& to);
    // The names of the declaration's interface fields that carry URLs.
    const std::set<std::wstring>& urlInterfaceFields(qwk::GenElem* protoDeclare);
    void collectUrlConnections(qwk::GenElem* element, std::set<std::wstring>& out);
    bool isUrlFieldOf(qwk::GenElem* node, const std::wstring& fieldName);

    G3dDoc& doc_;
    std::vector<Change> changes_;
    std::map<const qwk::GenElem*, std::set<std::wstring>> urlInterfaceFields_;
};

} // namespace vrml
