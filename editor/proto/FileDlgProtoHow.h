// "Import Proto as Proto or ExternProto": whether imported prototypes become
// declarations or external declarations, and the URL list of the latter.
#pragma once

#include "base/StringList.h"
#include "editui/FieldDialog.h"

class QListWidget;
class QRadioButton;

class FileDlgProtoHow : public FieldDialog {
  public:
    FileDlgProtoHow(bool asExtern, const qwk::StringList& urls);

    bool asExtern() const;
    const qwk::StringList& urls() const { return m_urls; }

  private:
    void refill();
    void enableUrlControls();

    qwk::StringList m_urls;
    qwk::StringList m_startUrls;
    QRadioButton* m_asProto;
    QRadioButton* m_asExtern;
    QListWidget* m_list;
};

// After OK both are written back and true; "Cancel Import" gives false and leaves both.
bool askProtoImportMode(bool& asExtern, qwk::StringList& urls);
