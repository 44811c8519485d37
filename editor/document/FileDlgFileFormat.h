// The "File Format" dialog that Save asks: one of the five encodings the
// editor writes; chooseSaveFormat runs it.
#pragma once

#include "editui/FieldDialog.h"

class QComboBox;

class FileDlgFileFormat : public FieldDialog {
  public:
    static constexpr int kFormatList = 7101;

    // The proposed code's entry is selected; a code the list does not hold
    // (the binary 100, the XML 3.1 code 301) selects "X3DV 3.2".
    explicit FileDlgFileFormat(int proposedCode);

    // The chosen code: 20, 30, 32, 300 or 302.
    int fileFormat() const { return m_fileFormat; }

    // Refuses a list without a selected entry with "Select a file format".
    void accept() override;

  private:
    int m_fileFormat;
    QComboBox* m_list;
};

// The chosen format code after OK, -1 after Cancel.
int chooseSaveFormat(int proposedCode);

// One of the five codes the dialog offers: a format Save writes as it is.
bool isOfferedSaveFormat(int code);
