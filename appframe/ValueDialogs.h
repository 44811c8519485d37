// The modal dialogs that edit one value or one list of values. The
// framework's grids and controls and the editor's field callers open them
// through this interface; the application installs its dialogs at start-up.
#pragma once

#include "base/FieldValueTypesFwd.h"

#include <cstdint>
#include <string>

// How the entries of a string list are edited.
enum class StringListEditor {
    Lines,      // each entry in the multi-line text dialog
    OneLine,    // each entry in the one-line text dialog
    FileNames,  // each entry a file name, with a chooser of the filter kind
    ScriptUrls, // script URLs: the multi-line dialog under the list's title
};

struct StringListStyle {
    StringListEditor editor = StringListEditor::OneLine;
    int fileFilterKind = 0; // for FileNames: 1 scenes, 2 images, 3 audio, 4 scripts, 5 all
};

// Each entry takes the title and the value by reference: true after OK with
// the edited value written back, false on Cancel with the value untouched.
// The base answers Cancel to everything and leaves a warning in the log: what
// a program without installed dialogs does.
class ValueDialogs {
  public:
    virtual ~ValueDialogs() = default;

    virtual bool editBool(const std::wstring& title, bool& value);
    virtual bool editColor(const std::wstring& title, qwk::Color3F& value);
    virtual bool editColorRGBA(const std::wstring& title, qwk::Color4F& value);
    // SFDouble, SFFloat and SFTime alike.
    virtual bool editDouble(const std::wstring& title, double& value);
    virtual bool editInt32(const std::wstring& title, int32_t& value);
    virtual bool editRotation(const std::wstring& title, qwk::Rotation3D& value);
    virtual bool editVec2(const std::wstring& title, qwk::Point2D& value);
    virtual bool editVec3(const std::wstring& title, qwk::Point3D& value);
    // Multi-line text.
    virtual bool editString(const std::wstring& title, std::wstring& value);
    // The handle's image changes in place after OK.
    virtual bool editImage(const std::wstring& title, qwk::ImageHandle* handle);

    virtual bool editBoolList(const std::wstring& title, qwk::BoolList& values);
    virtual bool editColorList(const std::wstring& title, qwk::Color3FList& values);
    virtual bool editColorRGBAList(const std::wstring& title, qwk::Color4FList& values);
    virtual bool editDoubleList(const std::wstring& title, qwk::DoubleList& values);
    virtual bool editInt32List(const std::wstring& title, qwk::LongList& values);
    virtual bool editRotationList(const std::wstring& title, qwk::Rotation3DList& values);
    virtual bool editVec2List(const std::wstring& title, qwk::Point2DList& values);
    virtual bool editVec3List(const std::wstring& title, qwk::Point3DList& values);
    virtual bool editImageList(const std::wstring& title, qwk::ImageRefList& values);
    virtual bool editStringList(const std::wstring& title, qwk::StringList& values,
                                const StringListStyle& style);

  private:
    static bool refuse(const std::wstring& title);
};

// The installed dialogs, or the base that cancels everything.
ValueDialogs& valueDialogs();
// Installs the dialogs without taking ownership (null removes them) and
// returns the ones installed before.
ValueDialogs* setValueDialogs(ValueDialogs* dialogs);
