// One element of the typed element tree: name, type id, definition, typed attributes,
// text and CDATA pieces and owned children. Generic documents pass through it to XML.
#pragma once

#include "base/StringList.h"
#include "docmodel/AgvAttrList.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class AgvAttr;
class AgvElemDef;
class AgvElemFactory;

// The definition of an element: none without a factory; by type id when typeId is not 0;
// by a non-empty name when that finds none.
AgvElemDef* lookupElemDef(AgvElemFactory* factory, int typeId, const std::wstring& name);

class AgvElem {
  public:
    // No attributes, pieces or children.
    AgvElem(const std::wstring& name, int typeId, AgvElemDef* def);
    AgvElem(const AgvElem&) = delete;
    AgvElem& operator=(const AgvElem&) = delete;
    virtual ~AgvElem();

    const std::wstring& getName() const { return name; }
    AgvAttr* findAttr(const std::wstring& attrName) const;
    // The attribute of that name, made when absent, with the type an attribute of that name
    // has here: SFString without a definition, else the declared type (0 when undeclared).
    // That type goes to typeOut.
    AgvAttr* obtainAttr(const std::wstring& attrName, int& typeOut);
    // The same for a name the element does not have yet: appended without a lookup.
    AgvAttr* appendAttr(const std::wstring& attrName, int& typeOut);

    // Each appends a new child at the end and returns it.
    AgvElem* addChild(const std::wstring& childName, int childTypeId, AgvElemDef* childDef);
    // The definition is found through the factory (lookupElemDef); the child keeps the type
    // id it was given, even when the definition was found by name.
    AgvElem* addChildByFactory(const std::wstring& childName, int childTypeId, AgvElemFactory* factory);

    // Each appends one piece; an empty text gives a piece with no lines.
    void addText(const StringList& lines);
    void addTextLine(const std::wstring& text);
    void addCDataLine(const std::wstring& text);

    std::wstring name;
    // 0 when the creator has none.
    int typeId = 0;
    // Not owned; null when the element has no definition.
    AgvElemDef* def = nullptr;
    AgvAttrList attrs;
    // One list of lines per piece, in the order added. Text, CDATA and child elements are
    // kept apart, so their relative order is lost.
    StringListList textPieces;
    StringListList cdataPieces;
    std::vector<std::unique_ptr<AgvElem>> children;
};

} // namespace qwk
