#include "docmodel/AgvAbsWriter.h"

#include "base/AbsDocument.h"
#include "base/XmlText.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElemDef.h"
#include "docmodel/GenValue.h"

namespace qwk {

namespace {

constexpr int kLineLimit = 100;

// A piece's lines in the text form of a string list.
std::wstring pieceText(const StringList& lines, const std::wstring& indent)
{
    GenValue strings(kTypeMFString);
    strings.setStringList(lines);
    return strings.toWrappedString(indent, kLineLimit);
}

// An empty text stands for a value only where leaving the attribute out would not read
// back the same: the element declares a default whose text is not empty.
bool emptyTextNeeded(const AgvElem& in, const std::wstring& name)
{
    if (!in.def)
        return false;
    const GenValue* defaultValue = in.def->attrDefault(name);
    return defaultValue && !defaultValue->toString().empty();
}

} // namespace

bool AgvAbsWriter::write(const AgvDocument& in, AbsDocument& out)
{
    if (!in.root)
        return true;
    AbsElem* root = out.newRoot(in.root->name, in.root->typeId);
    writeElem(*in.root, root, L"");
    return true;
}

void AgvAbsWriter::writeElem(const AgvElem& in, AbsElem* out, const std::wstring& indent)
{
    writeAttrs(in, out, indent);
    const std::wstring childIndent = indent + L"  ";
    for (const auto& child : in.children)
        writeElem(*child, out->addChild(child->name, child->typeId), childIndent);
    for (const auto& piece : in.textPieces.lists()) {
        const std::wstring text = pieceText(*piece, indent);
        if (!text.empty())
            out->addTextLineChild(text);
    }
    for (const auto& piece : in.cdataPieces.lists()) {
        // CDATA holds its text as it stands (script code with its quotes):
        // the lines joined, never quoted as a string list.
        const std::wstring text = joinLines(*piece);
        if (!text.empty())
            out->addCDataLineChild(text);
    }
}

void AgvAbsWriter::writeAttrs(const AgvElem& in, AbsElem* out, const std::wstring& indent)
{
    for (const auto& attr : in.attrs.items()) {
        std::wstring text = attr->value().toWrappedString(indent, kLineLimit);
        if (text.empty()) {
            if (!emptyTextNeeded(in, attr->name))
                continue;
        } else if (in.def) {
            text = in.def->encodeXmlAttr(attr->name, text);
        }
        out->attrs.setValue(attr->name, text);
    }
}

} // namespace qwk
