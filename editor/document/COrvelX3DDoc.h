// The editor's framework document: the window title of the scene it holds.
// Its command handlers are registered by registerDocumentCommands.
#pragma once

#include "editor/frame/AppFactories.h"

#include "appframe/WnCDocument.h"

#include <string>

class OvDoc;

class COrvelX3DDoc : public WnCDocument {
  public:
    explicit COrvelX3DDoc(const AppDocFactory& factory = createAppDoc);

    // The application document as the editor's; null when the factory made none.
    OvDoc* ovDoc() const;

    // The title: the scene's file name, with " [PROTO: name]" while a
    // prototype is edited; the caption of the windows of its views is the
    // title, " - " and "OrvelX3D", or "OrvelX3D" alone for an empty title.
    // Nothing happens without an application document.
    void updateTitle();
    const std::wstring& title() const { return title_; }
    // The caption of a title as the windows show it.
    static std::wstring captionOf(const std::wstring& title);

  private:
    std::wstring title_;
};
