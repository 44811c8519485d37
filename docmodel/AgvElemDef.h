// What the typed element trees ask of an element definition: its name, the
// types and defaults of its attributes and the translation of XML attribute texts.
#pragma once

#include <string>

namespace qwk {

class GenValue;

class AgvElemDef {
  public:
    virtual ~AgvElemDef() = default;
    virtual std::wstring getName() const = 0;
    // The field-type code of the attribute, 0 when it is not declared.
    virtual int attrType(const std::wstring& attrName) const = 0;
    // The declared default (not owned), null when not declared.
    virtual GenValue* attrDefault(const std::wstring& attrName) const = 0;
    virtual std::wstring decodeXmlAttr(const std::wstring& attrName, const std::wstring& xmlText) const = 0;
    virtual std::wstring encodeXmlAttr(const std::wstring& attrName,
                                       const std::wstring& storedText) const = 0;
};

} // namespace qwk
