// The test vocabulary made ready for XML (elements of any name under Note, defaults that are
// not empty, "field" texts translated) with the standard generic writer and reader over it.
#pragma once

#include "DocTestVocabulary.h"

#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/XmlText.h"
#include "docmodel/AgvAttrList.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/GenAgvReader.h"
#include "docmodel/GenAgvWriter.h"
#include "tests/common/RecordingErrors.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace docmodeltest {

using testsupport::RecordingErrors;

using qwk::AgvAttrList;
using qwk::AgvDocument;
using qwk::AgvElem;
using qwk::QwkErrorHandler;
using qwk::StringList;

enum : int {
    kNoteType = 31,
    kFieldType = 40,
};

// Note > anything: unknown elements and "#XText" / "#CData" children with a "value".
// Shape gains "family" (MFString, default "SERIF") and "caption" (SFString, default "none").
class XmlTestFactory : public TestFactory {
  public:
    void registerAll() override
    {
        if (isRegistered()) {
            ++registerCalls;
            return;
        }
        TestFactory::registerAll();

        GenElemDef* shape = findDef(L"Shape");
        shape->addAttrDef(7, qwk::kTypeMFString, L"family", GenAttrDef::kSignificant, 0);
        shape->setDefaultFromText(L"family", L"\"SERIF\"");
        shape->addAttrDef(7, kTypeSFString, L"caption", GenAttrDef::kSignificant, 0);
        shape->setDefaultString(L"caption", L"none");

        auto* note = new TestDef(kNoteType, L"Note", this);
        note->addAbstractType(kChildNode);
        note->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
        note->addAttrDef(0, kTypeSFString, L"DEF", kDefaultSignificant, 0);
        note->setAcceptsUnknownChildren(true);
        registerDef(note);

        auto* field = new TestDef(kFieldType, L"field", this);
        field->addAttrDef(0, kTypeSFString, L"name", GenAttrDef::kSignificant, 0);
        field->addAttrDef(0, kTypeSFInt32, L"type", GenAttrDef::kSignificant, 0);
        field->addAttrDef(0, kTypeSFInt32, L"accessType", GenAttrDef::kSignificant, 0);
        registerDef(field);
    }
};

// Writes every element the standard way; an attribute named dropName is taken by the
// special-attribute hook and left out.
class TestAgvWriter : public qwk::GenAgvWriter {
  public:
    TestAgvWriter() : GenAgvWriter(nullptr) {}

    void writeRootContent(GenElem* root, AgvElem* outRoot) override { fillElement(root, outRoot); }
    void collectAttributes(GenElem* element, AgvAttrList& out) override { writeAttrs(element, out); }
    bool writeSpecialAttribute(const std::wstring& name, const GenValue&, GenElem*, AgvAttrList&) override
    {
        offered.push_back(name);
        return name == dropName;
    }
    void writeExtraContent(GenElem*, AgvElem*) override {}
    void writeChildElement(GenElem* child, AgvElem* parentOut) override { writeChild(child, parentOut); }

    std::wstring dropName;
    std::vector<std::wstring> offered;
};

// Reads every element the standard way and text and CDATA pieces into "#XText" and
// "#CData" children holding the joined lines. An element named failName and a piece whose
// first line is "fail" raise a failure.
class TestAgvReader : public qwk::GenAgvReader {
  public:
    explicit TestAgvReader(QwkErrorHandler* errors) : GenAgvReader(errors) {}

    void readChild(const AgvElem& in, const std::wstring& name, const AgvAttrList& attrs,
                   GenElem* parent) override
    {
        if (name == failName)
            throw std::runtime_error("unreadable element");
        readElement(in, name, attrs, parent);
    }
    void readText(const StringList& piece, GenElem* parent) override { addContent(L"#XText", piece, parent); }
    void readCData(const StringList& piece, GenElem* parent) override
    {
        addContent(L"#CData", piece, parent);
    }
    void readAttr(const std::wstring& elementName, const std::wstring& attrName, const GenValue& value,
                  GenElem* element) override
    {
        applyAttrValue(elementName, attrName, value, element);
    }

    std::wstring failName;

  private:
    static void addContent(const std::wstring& name, const StringList& piece, GenElem* parent)
    {
        if (piece.get(0) == L"fail")
            throw std::runtime_error("unreadable piece");
        if (GenElem* child = parent->appendChild(0, name, L"", L"", L"", L""))
            child->setAttrString(L"value", qwk::joinLines(piece));
    }
};

// A content child ("#XText" or "#CData") holding the text.
inline GenElem* addContentChild(GenElem* parent, const std::wstring& name, const std::wstring& text)
{
    GenElem* child = parent->appendChild(0, name, L"", L"", L"", L"");
    child->setAttrString(L"value", text);
    return child;
}

} // namespace docmodeltest
