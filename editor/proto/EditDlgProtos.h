// "Protos" and "Extern Protos": the scope's prototype and external prototype
// declarations in a list, imported, renamed or given new URLs, and deleted,
// each change its own step; "Exit", Escape and the close box only close.
#pragma once

#include "editui/FieldDialog.h"

namespace qwk {
class GenElem;
}

class WListCtrl;

namespace vrml {
class G3dDoc;
}

// The list above a row of Add (default), Change, Delete and Exit.
class ProtoListDialog : public FieldDialog {
  public:
    struct Ids {
        int list, add, change, remove;
    };

  protected:
    ProtoListDialog(qwk::GenElem* scope, vrml::G3dDoc* doc, const wchar_t* title, int width, Ids ids);
    // Built after the constructor, where the overrides are in place.
    void connectButtons(Ids ids);

    virtual void refill() = 0;
    virtual void onAdd() = 0;
    virtual void onChange() = 0;
    virtual void onDelete() = 0;

    qwk::GenElem* m_scope;
    vrml::G3dDoc* m_doc;
    WListCtrl* m_list;
};

class EditDlgProtos : public ProtoListDialog {
  public:
    EditDlgProtos(qwk::GenElem* scope, vrml::G3dDoc* doc);

  private:
    void refill() override;
    void onAdd() override;
    void onChange() override;
    void onDelete() override;
};

class EditDlgExternProtos : public ProtoListDialog {
  public:
    EditDlgExternProtos(qwk::GenElem* scope, vrml::G3dDoc* doc);

  private:
    void refill() override;
    void onAdd() override;
    void onChange() override;
    void onDelete() override;
};

void runProtos(qwk::GenElem* scope, vrml::G3dDoc* doc);
void runExternProtos(qwk::GenElem* scope, vrml::G3dDoc* doc);
