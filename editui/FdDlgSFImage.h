// The SFImage dialog: width, height and number of components of a pixel
// buffer it owns, re-laid when they change, and the pixel grid behind
// "Edit Pixels".
#pragma once

#include "editui/FieldDialog.h"
#include "editui/ImagePixelLayout.h"

#include <vector>

class QLineEdit;

class FdDlgSFImage : public FieldDialog {
  public:
    // The buffer holds the layout's byte count, as the image had it.
    FdDlgSFImage(const std::wstring& title, const ImageLayout& layout, std::vector<uint8_t> pixels);

    const ImageLayout& layout() const { return m_layout; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    void accept() override;

  private:
    // The typed numbers, or false after telling the user what is wrong.
    bool readTyped(ImageLayout& typed);
    // Re-lays the buffer for the typed layout, asking first when any number
    // shrinks; false when the user declined.
    bool applyLayout(const ImageLayout& typed);
    void onEditPixels();

    ImageLayout m_layout;
    std::vector<uint8_t> m_pixels;
    QLineEdit* m_edits[3];
};
