// Reading a typed value from its text form, code by code.
#include "docmodel/GenValue.h"

#include "base/Colors.h"
#include "base/DMatrix.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "docmodel/ImageText.h"
#include "docmodel/ItemNumbers.h"
#include "docmodel/QuotedStrings.h"
#include "docmodel/ValueKinds.h"
#include "docmodel/ValueTextRead.h"

#include <vector>

namespace qwk {

bool GenValue::fromString(const std::wstring& text)
{
    // Items of real numbers are read by their kind; a single real keeps the
    // reading of one number (the first of the trimmed text).
    const ValueKind& kind = valueKind(type_);
    if (hasRealItems(kind) && (kind.isList || kind.shape != ItemShape::Real)) {
        const std::vector<double> numbers = parseNumbers(text);
        return items::setFromNumbers(*this, numbers.data(), numbers.size());
    }
    switch (type_) {
    case kTypeSFBool:
        return setBool(parseBool(text));
    case kTypeMFBool:
        return setBoolList(*parseBoolList(text));
    case kTypeSFDouble:
    case kTypeSFFloat:
    case kTypeSFTime:
        return setDouble(parseDouble(text));
    case kTypeSFImage: {
        // The value takes its own reference; the reader's one is dropped, so
        // the value holds the only one.
        ImageHandle* image = parseImage(text);
        const bool stored = setImage(image);
        releaseImage(image);
        return stored;
    }
    case kTypeMFImage: {
        // The list takes its own references; the parsed list gives back its own.
        ImageRefList images;
        parseImageList(text, images);
        return setImageList(images);
    }
    case kTypeSFInt32:
        return setInt(parseInt(text));
    case kTypeMFInt32:
        return setLongList(*parseLongList(text));
    case kTypeSFString:
    case kTypeSFUrl:
        return setString(text);
    case kTypeMFString:
    case kTypeMFUrl:
        return setStringList(*parseStringList(text));
    case kTypeHexInt:
        return setInt(parseHexInt(text));
    case kTypeRect2D:
        return setRect2D(parseRect2D(text));
    case kTypeRect2I:
        return setRect2I(parseRect2I(text));
    case kTypeLength:
        return setLength(parseLength(text));
    case kTypeLengthList:
        return setLengthList(*parseLengthList(text));
    case kTypeColor3I:
        return setColor3I(parseColor3I(text));
    case kTypeColor3IList:
        return setColor3IList(*parseColor3IList(text));
    case kTypeNColor3I:
        return setNColor3I(parseNColor3I(text));
    case kTypeNColor3IList:
        return setNColor3IList(*parseNColor3IList(text));
    case kTypeDMatrix:
        return setDMatrix(*parseMatrixData(text));
    case kTypeText:
        return setText(parseTextValue(text));
    default:
        // Nodes are child elements, not text; other codes have no value.
        return false;
    }
}

} // namespace qwk
