// Turns the text tree that the XML reader parsed into a typed element tree: definitions
// are found by element name, attribute texts are parsed into values of the declared types.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pugi {
class xml_node;
}

namespace qwk {

class AbsAttrList;
class AbsDocument;
class AbsElem;
class AgvDocument;
class AgvElem;
class AgvElemFactory;
class AgvElemStream;
class QwkErrorHandler;

class AgvAbsReader {
  public:
    // Neither is owned; both may be null.
    AgvAbsReader(QwkErrorHandler* errorHandler, AgvElemFactory* factory);
    AgvAbsReader(const AgvAbsReader&) = delete;
    AgvAbsReader& operator=(const AgvAbsReader&) = delete;
    virtual ~AgvAbsReader() = default;

    // False when in has no root or its root is a text or CDATA node; otherwise out's root
    // is replaced by the one read.
    bool read(const AbsDocument& in, AgvDocument& out);
    // Text and CDATA nodes become pieces, elements become children; an element the factory
    // does not know stays, without a definition.
    void readChildren(const AbsElem& in, AgvElem* out);
    // Each text parsed into a value of the declared type (SFString without a definition).
    // An undeclared attribute of a defined element stays an empty attribute of type 0;
    // a text that does not parse leaves what the parser leaves. Nothing is reported.
    void readAttrs(const std::wstring& elementName, const AbsAttrList& attrs, AgvElem* out);

    // The same conversion straight from parsed XML, whose tree the text tree would copy:
    // repeated attribute names keep their first place and take the last value, text
    // becomes lines as there. False, with out unchanged, when the tree nests deeper than
    // the XML layer allows (then tooDeep is set); out's root is replaced otherwise.
    bool readXml(const pugi::xml_node& top, AgvDocument& out, bool& tooDeep);
    // The same conversion handed to the stream as it is made, so that the typed tree is
    // never held whole: the root and each of its child elements are offered open (begin),
    // everything deeper and what the stream declines comes whole (child). Each child of
    // those two levels is taken out of top's tree once handed over, so that the parsed
    // tree's memory goes back as the read goes on. False, with nothing handed over or
    // taken out, where the call above gives false. readPast, when given, is told the
    // offset (as pugi::xml_node::offset_debug counts it) before which the parsed text
    // will not be read again, at each such child.
    bool readXml(const pugi::xml_node& top, AgvElemStream& stream, bool& tooDeep,
                 const std::function<void(size_t)>& readPast = {});

  protected:
    QwkErrorHandler* errorHandler;
    AgvElemFactory* factory;
};

} // namespace qwk
