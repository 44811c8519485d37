// The text tree of an XML document: element names, string attributes, and text and CDATA
// content as "#XText" and "#CData" children holding lines. The XML reader and writer use it.
#pragma once

#include "base/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class AbsAttr {
  public:
    AbsAttr(const std::wstring& name, const std::wstring& value) : name(name), value(value) {}
    virtual ~AbsAttr() = default;

    std::wstring name;
    std::wstring value;
};

// Attributes in the order added. Names compare exactly; the first match counts.
class AbsAttrList {
  public:
    AbsAttrList() = default;
    AbsAttrList(const AbsAttrList&) = delete;
    AbsAttrList& operator=(const AbsAttrList&) = delete;
    virtual ~AbsAttrList();

    int count() const { return static_cast<int>(items_.size()); }
    const std::vector<std::unique_ptr<AbsAttr>>& items() const { return items_; }

    AbsAttr* find(const std::wstring& name) const;
    // An attribute of that name keeps its place and takes the value; otherwise one is appended.
    void setValue(const std::wstring& name, const std::wstring& value);
    // The attribute of that name, appended with an empty value when absent.
    AbsAttr* obtain(const std::wstring& name);
    // Appends without looking for the name: for a caller that knows it is new.
    AbsAttr* append(const std::wstring& name, const std::wstring& value);

  private:
    std::vector<std::unique_ptr<AbsAttr>> items_;
};

class AbsElem {
  public:
    // Values of nodeKind.
    static constexpr int kElement = 0;
    static constexpr int kText = 1;
    static constexpr int kCData = 2;

    AbsElem(const std::wstring& name, int typeId) : name(name), typeId(typeId) {}
    AbsElem(const AbsElem&) = delete;
    AbsElem& operator=(const AbsElem&) = delete;
    virtual ~AbsElem();

    AbsAttr* findAttr(const std::wstring& attrName) const { return attrs.find(attrName); }
    AbsAttr* obtainAttr(const std::wstring& attrName) { return attrs.obtain(attrName); }

    // Each appends a new child at the end and returns it.
    AbsElem* addChild(const std::wstring& childName, int childTypeId);
    AbsElem* addTextChild(const StringList& textLines);
    AbsElem* addCDataChild(const StringList& textLines);
    // One line holding the text; an empty text gives a child with no lines.
    AbsElem* addTextLineChild(const std::wstring& text);
    AbsElem* addCDataLineChild(const std::wstring& text);

    // "#XText" for a text node, "#CData" for a CDATA node.
    std::wstring name;
    // Carried over from the typed tree; 0 when read from XML.
    int typeId = 0;
    int nodeKind = kElement;
    // The content of a text or CDATA node.
    StringList lines;
    AbsAttrList attrs;
    // Elements, text nodes and CDATA nodes in document order.
    std::vector<std::unique_ptr<AbsElem>> children;

  private:
    AbsElem* addContentChild(const wchar_t* childName, int kind, const StringList& textLines);
};

class AbsDocument {
  public:
    AbsDocument() = default;
    AbsDocument(const AbsDocument&) = delete;
    AbsDocument& operator=(const AbsDocument&) = delete;
    virtual ~AbsDocument();

    // Replaces any previous root.
    AbsElem* newRoot(const std::wstring& name, int typeId);

    std::unique_ptr<AbsElem> root;
};

} // namespace qwk
