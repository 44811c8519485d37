// The "File Format" dialog that Save asks: one of the formats the scene
// formats offer as a save choice; chooseSaveFormat runs it.
#pragma once

#include "editui/FieldDialog.h"

class QComboBox;

class FileDlgFileFormat : public FieldDialog {
  public:
    static constexpr int kFormatList = 7101;

    // The proposed code's entry is selected; a code the list does not hold
    // (the binary, the XML 3.1 format) selects the default choice.
    explicit FileDlgFileFormat(int proposedCode);

    // The chosen format's code.
    int fileFormat() const { return m_fileFormat; }

    // Refuses a list without a selected entry with "Select a file format".
    void accept() override;

  private:
    int m_fileFormat;
    QComboBox* m_list;
};

// The chosen format code after OK, -1 after Cancel.
int chooseSaveFormat(int proposedCode);
