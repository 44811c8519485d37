#include "editui/FieldGridDialogs.h"

#include "editui/FieldDialog.h"
#include "editui/FieldEditScript.h"

bool editSFImagePixels(uint8_t* pixels, int width, int height, int components)
{
    if (int64_t(width) * height * components <= 0)
        return false;
    if (FieldEditScript* script = fieldEditScript()) {
        ImagePixelBytes bytes{pixels, width, height, components};
        return script->answer(L"SFImage - Pixels", bytes);
    }
    // The grid control of the value-grid dialog is not in this build yet.
    FieldDialog::warn(L"The pixel grid is not available in this build.");
    return false;
}
