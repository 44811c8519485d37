/*
 * Maps a value type code to the functions that edit, count and parse values of that type, and runs
 * the dialog edit of a field from start to end. editFieldValueInDialog finds the row of the
 * field's type, builds the dialog's title and string-list style, and calls the row's editor. That
 * editor works on a copy, hands it to the dialog from valueDialogs(), and passes it to an undoable
 * setter only when the dialog returns true. The rows are constant function pointers, many of them
 * instances of a few templates, so the table keeps no state between calls.
 */
#include "appframe/FieldValueTable.h"

#include "base/Colors.h"
#include "base/GStringList.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "docmodel/ValueTextRead.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dField.h"

using qwk::GenValue;
using vrml::G3dField;

namespace {

// ---- Dialog editing: a copy of the value, the dialog, the undoable setter.

template <class T, T (GenValue::*Get)() const, bool (ValueDialogs::*Dialog)(const std::wstring&, T&),
          auto Set>
bool editSingle(G3dField& field, const std::wstring& title, const StringListStyle&)
{
    // Needs a field whose value() is not null, which editFieldValueInDialog checks before calling.
    // Getter, dialog and setter are template arguments, so an instance is a plain function that
    // fits FieldValueRow::editInDialog; the unnamed style parameter is there for that signature.
    // Set is auto so that a setter may take its argument by value or by reference.
    T value = (field.value()->*Get)();
    // The && keeps the setter from running after Cancel, so no undo step is asked for then. True
    // means that the dialog was confirmed and the setter succeeded.
    return (valueDialogs().*Dialog)(title, value) && (field.*Set)(value);
}

// Getters of this shape return null when the value holds no list of the type; editList and countOf
// both test for that.
template <class List> using ListGetter = const List* (GenValue::*)() const;

// The copy holds the field's items (its handles, for images, each with a
// reference of the copy's own), or none when the field holds no list.
template <class List, ListGetter<List> Get, bool (ValueDialogs::*Dialog)(const std::wstring&, List&),
          bool (G3dField::*Set)(const List&)>
bool editList(G3dField& field, const std::wstring& title, const StringListStyle&)
{
    // Starts empty, so a field without a list still gets a dialog, and OK can give it its first
    // list.
    List copy;
    if (const List* current = (field.value()->*Get)())
        copy.assign(*current);
    return (valueDialogs().*Dialog)(title, copy) && (field.*Set)(copy);
}

// The dialog edits a new image of the image manager holding a copy of the
// field's pixels (an empty image when the field holds none), so that Cancel
// leaves every holder of the field's handle as it was.
bool editImage(G3dField& field, const std::wstring& title, const StringListStyle&)
{
    // This function holds one reference to the new image from here on and gives it back with
    // release() below.
    qwk::ImageHandle* copy = qwk::ImageMan::instance()->createEmptyImage();
    if (!copy)
        return false;
    if (const qwk::ImageHandle* current = field.value()->getImage())
        copy->copyFrom(current);
    // The result is kept in a variable because the release has to come after the setter has used
    // the image, and has to happen after Cancel as well.
    const bool stored = valueDialogs().editImage(title, copy) && field.setImageUndoable(copy);
    copy->release();
    return stored;
}

// Written apart from editList because the value holds a GStringList while the dialog and the
// setter work on a StringList, and because this dialog also takes the style.
bool editStrings(G3dField& field, const std::wstring& title, const StringListStyle& style)
{
    qwk::StringList copy;
    if (const qwk::GStringList* current = field.value()->getStringList())
        current->appendTo(copy, std::wstring());
    return valueDialogs().editStringList(title, copy, style) && field.setStringListUndoable(copy);
}

// ---- Summaries: the item count of a list.

template <class List, ListGetter<List> Get> std::optional<int> countOf(const GenValue& value)
{
    // No list and an empty list are different answers: the first gives nullopt, the second 0.
    const List* list = (value.*Get)();
    if (!list)
        return std::nullopt;
    return list->count();
}

std::optional<int> countStrings(const GenValue& value)
{
    // Keeps the same distinction as countOf, for MFString and MFUrl.
    const qwk::GStringList* list = value.getStringList();
    if (!list)
        return std::nullopt;
    return list->count();
}

// ---- Typed text.

double parseDoubleText(const std::wstring& text)
{
    // The parsers share one signature so that they fit FieldValueRow::parseNumber and can also be
    // the template argument of storeDouble.
    return qwk::parseDouble(text);
}

double parseFloatText(const std::wstring& text)
{
    // The single-precision result is widened to double, so a typed 0.1 comes back as about
    // 0.10000000149, the value a float can hold.
    return qwk::parseFloat(text);
}

double parseInt32Text(const std::wstring& text)
{
    // A double represents all 32-bit integers exactly, so returning the number as double loses
    // nothing.
    return qwk::textToIntClamped(text);
}

template <double (*Parse)(const std::wstring&)> bool storeDouble(G3dField& field, const std::wstring& text)
{
    // SFFloat text goes through the double setter too; the rounding to single precision has
    // already happened in Parse.
    return field.setDoubleUndoable(Parse(text));
}

bool storeInt32(G3dField& field, const std::wstring& text)
{
    // Parses the text directly instead of going through parseInt32Text, so the number stays an
    // integer on its way to the setter. Typed 3000000000 is held at 2147483647.
    return field.setInt32Undoable(qwk::textToIntClamped(text));
}

bool storeString(G3dField& field, const std::wstring& text)
{
    // There is nothing to parse for a string: the text reaches the setter unchanged, also when it
    // is empty.
    return field.setStringUndoable(text);
}

// ---- The rows.

using V = ValueDialogs;
using F = G3dField;
using qwk::BoolList;
using qwk::Color3FList;
using qwk::Color4FList;
using qwk::DoubleList;
using qwk::ImageRefList;
using qwk::LongList;
using qwk::Point2DList;
using qwk::Point3DList;
using qwk::Rotation3DList;

// Each constant ties a getter, a dialog and a setter to one C++ type. A getter or dialog of
// another C++ type does not compile, but a wrong member of the same type would, so check all three
// names when adding one.
constexpr auto kEditBool = &editSingle<bool, &GenValue::getBool, &V::editBool, &F::setBoolUndoable>;
constexpr auto kEditColor =
    &editSingle<qwk::Color3F, &GenValue::getColor, &V::editColor, &F::setColorUndoable>;
constexpr auto kEditColorRGBA =
    &editSingle<qwk::Color4F, &GenValue::getColorRGBA, &V::editColorRGBA, &F::setColorRGBAUndoable>;
// Shared by the SFDouble, SFFloat and SFTime rows, which are all read and stored as double here;
// they differ in how typed text is parsed.
constexpr auto kEditDouble = &editSingle<double, &GenValue::getDouble, &V::editDouble, &F::setDoubleUndoable>;
constexpr auto kEditInt32 = &editSingle<int32_t, &GenValue::getInt, &V::editInt32, &F::setInt32Undoable>;
constexpr auto kEditRotation =
    &editSingle<qwk::Rotation3D, &GenValue::getRotation, &V::editRotation, &F::setRotationUndoable>;
// Serves SFString and SFUrl alike.
constexpr auto kEditString =
    &editSingle<std::wstring, &GenValue::getString, &V::editString, &F::setStringUndoable>;
// One editor for both precisions: SFVec2d and SFVec2f use it, as SFVec3d and SFVec3f share
// kEditVec3. A change here affects both rows.
constexpr auto kEditVec2 =
    &editSingle<qwk::Point2D, &GenValue::getPoint2D, &V::editVec2, &F::setVec2Undoable>;
constexpr auto kEditVec3 =
    &editSingle<qwk::Point3D, &GenValue::getPoint3D, &V::editVec3, &F::setVec3Undoable>;

constexpr auto kEditBools =
    &editList<BoolList, &GenValue::getBoolList, &V::editBoolList, &F::setBoolListUndoable>;
constexpr auto kEditColors =
    &editList<Color3FList, &GenValue::getColor3FList, &V::editColorList, &F::setColorListUndoable>;
constexpr auto kEditColorsRGBA =
    &editList<Color4FList, &GenValue::getColor4FList, &V::editColorRGBAList, &F::setColorRGBAListUndoable>;
// Shared by MFDouble, MFFloat and MFTime, the list counterparts of the rows using kEditDouble.
constexpr auto kEditDoubles =
    &editList<DoubleList, &GenValue::getDoubleList, &V::editDoubleList, &F::setDoubleListUndoable>;
// Unlike editImage, this copies handles and not pixels, so the images in the copied list are the
// same ones the field refers to.
constexpr auto kEditImages =
    &editList<ImageRefList, &GenValue::getImageList, &V::editImageList, &F::setImageListUndoable>;
constexpr auto kEditInt32s =
    &editList<LongList, &GenValue::getLongList, &V::editInt32List, &F::setInt32ListUndoable>;
constexpr auto kEditRotations = &editList<Rotation3DList, &GenValue::getRotation3DList, &V::editRotationList,
                                          &F::setRotationListUndoable>;
constexpr auto kEditVec2s =
    &editList<Point2DList, &GenValue::getPoint2DList, &V::editVec2List, &F::setVec2ListUndoable>;
constexpr auto kEditVec3s =
    &editList<Point3DList, &GenValue::getPoint3DList, &V::editVec3List, &F::setVec3ListUndoable>;

// The counters use the same getters as the list editors above, so a summary counts the list that
// the dialog would open.
constexpr auto kCountBools = &countOf<BoolList, &GenValue::getBoolList>;
constexpr auto kCountColors = &countOf<Color3FList, &GenValue::getColor3FList>;
constexpr auto kCountColorsRGBA = &countOf<Color4FList, &GenValue::getColor4FList>;
constexpr auto kCountDoubles = &countOf<DoubleList, &GenValue::getDoubleList>;
constexpr auto kCountImages = &countOf<ImageRefList, &GenValue::getImageList>;
constexpr auto kCountInt32s = &countOf<LongList, &GenValue::getLongList>;
constexpr auto kCountRotations = &countOf<Rotation3DList, &GenValue::getRotation3DList>;
constexpr auto kCountVec2s = &countOf<Point2DList, &GenValue::getPoint2DList>;
constexpr auto kCountVec3s = &countOf<Point3DList, &GenValue::getPoint3DList>;

// Used for SFDouble and SFTime, while kStoreFloat serves SFFloat. In a row, the parser inside the
// store function has to match parseNumber, or a typed number would be stored differently from how
// it is read.
constexpr auto kStoreDouble = &storeDouble<parseDoubleText>;
constexpr auto kStoreFloat = &storeDouble<parseFloatText>;

// clang-format off
constexpr FieldValueRow kRows[] = {
    // type                   dialog           list count         noun         number           typed text
    {qwk::kTypeSFBool,        kEditBool,       nullptr,           nullptr,     nullptr,         nullptr},
    {qwk::kTypeMFBool,        kEditBools,      kCountBools,       L"item",     nullptr,         nullptr},
    {qwk::kTypeSFColor,       kEditColor,      nullptr,           nullptr,     nullptr,         nullptr},
    {qwk::kTypeMFColor,       kEditColors,     kCountColors,      L"color",    nullptr,         nullptr},
    {qwk::kTypeSFColorRGBA,   kEditColorRGBA,  nullptr,           nullptr,     nullptr,         nullptr},
    {qwk::kTypeMFColorRGBA,   kEditColorsRGBA, kCountColorsRGBA,  L"color",    nullptr,         nullptr},
    {qwk::kTypeSFDouble,      kEditDouble,     nullptr,           nullptr,     parseDoubleText, kStoreDouble},
    {qwk::kTypeMFDouble,      kEditDoubles,    kCountDoubles,     L"item",     nullptr,         nullptr},
    {qwk::kTypeSFFloat,       kEditDouble,     nullptr,           nullptr,     parseFloatText,  kStoreFloat},
    {qwk::kTypeMFFloat,       kEditDoubles,    kCountDoubles,     L"item",     nullptr,         nullptr},
    {qwk::kTypeSFImage,       editImage,       nullptr,           nullptr,     nullptr,         nullptr},
    {qwk::kTypeMFImage,       kEditImages,     kCountImages,      L"image",    nullptr,         nullptr},
    {qwk::kTypeSFInt32,       kEditInt32,      nullptr,           nullptr,     parseInt32Text,  storeInt32},
    {qwk::kTypeMFInt32,       kEditInt32s,     kCountInt32s,      L"item",     nullptr,         nullptr},
    {qwk::kTypeSFRotation,    kEditRotation,   nullptr,           nullptr,     nullptr,         nullptr},
    {qwk::kTypeMFRotation,    kEditRotations,  kCountRotations,   L"rotation", nullptr,         nullptr},
    {qwk::kTypeSFString,      kEditString,     nullptr,           nullptr,     nullptr,         storeString},
    {qwk::kTypeMFString,      editStrings,     countStrings,      L"item",     nullptr,         nullptr},
    {qwk::kTypeSFTime,        kEditDouble,     nullptr,           nullptr,     parseDoubleText, kStoreDouble},
    {qwk::kTypeMFTime,        kEditDoubles,    kCountDoubles,     L"item",     nullptr,         nullptr},
    {qwk::kTypeSFUrl,         kEditString,     nullptr,           nullptr,     nullptr,         storeString},
    {qwk::kTypeMFUrl,         editStrings,     countStrings,      L"item",     nullptr,         nullptr},
    {qwk::kTypeSFVec2d,       kEditVec2,       nullptr,           nullptr,     parseDoubleText, nullptr},
    {qwk::kTypeMFVec2d,       kEditVec2s,      kCountVec2s,       L"item",     nullptr,         nullptr},
    {qwk::kTypeSFVec2f,       kEditVec2,       nullptr,           nullptr,     parseFloatText,  nullptr},
    {qwk::kTypeMFVec2f,       kEditVec2s,      kCountVec2s,       L"item",     nullptr,         nullptr},
    {qwk::kTypeSFVec3d,       kEditVec3,       nullptr,           nullptr,     parseDoubleText, nullptr},
    {qwk::kTypeMFVec3d,       kEditVec3s,      kCountVec3s,       L"item",     nullptr,         nullptr},
    {qwk::kTypeSFVec3f,       kEditVec3,       nullptr,           nullptr,     parseFloatText,  nullptr},
    {qwk::kTypeMFVec3f,       kEditVec3s,      kCountVec3s,       L"item",     nullptr,         nullptr},
    {qwk::kTypeSFVec4d,       nullptr,         nullptr,           nullptr,     parseDoubleText, nullptr},
    {qwk::kTypeSFVec4f,       nullptr,         nullptr,           nullptr,     parseFloatText,  nullptr},
};
// clang-format on

// Codes 1 to 44 come in pairs, the single type first.
bool isListType(int type)
{
    // Parity tells lists from single values only inside the paired codes, hence the range test:
    // code 1 is single, code 2 its list. It needs no table row, so it also answers for the matrix
    // types.
    return type >= qwk::kTypeMFBool && type <= qwk::kTypeMFMatrix4f && type % 2 == 0;
}

} // namespace

const FieldValueRow* fieldValueRow(int type)
{
    // Compares type codes one by one, so the order of the rows does not matter. The returned
    // pointer refers to a constant table and stays valid for the whole run.
    for (const FieldValueRow& row : kRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

std::wstring fieldDialogTitle(int type, const std::wstring& fieldName)
{
    return isListType(type) ? qwk::fieldTypeName(type) + L" - " + fieldName : fieldName;
}

StringListStyle stringListStyle(int type, const std::wstring& nodeTypeName, const std::wstring& fieldName)
{
    // Tested before the Script case, so an MFUrl field of a Script node is edited one line each,
    // while an MFString field of the same node gets ScriptUrls.
    if (type == qwk::kTypeMFUrl || nodeTypeName.empty())
        return {StringListEditor::OneLine, 0};
    if (nodeTypeName == L"Script")
        return {StringListEditor::ScriptUrls, 0};
    // Filled in by fieldEditorKind and passed on with FileNames; the other styles carry 0.
    int kind = 0;
    if (vrml::fieldEditorKind(nodeTypeName, fieldName, kind))
        return {StringListEditor::FileNames, kind};
    return {vrml::isFieldShown(nodeTypeName, fieldName) ? StringListEditor::OneLine : StringListEditor::Lines,
            0};
}

bool editFieldValueInDialog(G3dField& field, const std::wstring& nodeTypeName)
{
    // The field is tested first because its type is read only when it converts to true.
    const FieldValueRow* row = field ? fieldValueRow(field.type()) : nullptr;
    // A row may exist without a dialog, as for SFVec4d and SFVec4f, so both pointers are tested.
    // The value test is what lets the editors use field.value() directly.
    if (!row || !row->editInDialog || !field.value())
        return false;
    const std::wstring name = field.getName();
    // The style is worked out for all types, but only editStrings reads it.
    return row->editInDialog(field, fieldDialogTitle(row->type, name),
                             stringListStyle(row->type, nodeTypeName, name));
}

bool parseBoolWord(const std::wstring& text, bool& value)
{
    // The match is exact: "True" or " true" returns false and leaves value alone, so callers have
    // to look at the result before using value.
    if (text == L"true" || text == L"TRUE")
        value = true;
    else if (text == L"false" || text == L"FALSE")
        value = false;
    else
        return false;
    return true;
}
