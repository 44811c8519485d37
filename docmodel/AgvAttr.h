// One typed attribute of the typed element tree: a name and a value of its own. The
// generic XML writer and reader and the compact scene encoding pass attributes in it.
#pragma once

#include <memory>
#include <string>

namespace qwk {

class GenValue;

class AgvAttr {
  public:
    // The value is a copy of v, of v's type.
    AgvAttr(const std::wstring& name, const GenValue& v);
    // The value is the default of type.
    AgvAttr(const std::wstring& name, int type);
    AgvAttr(const AgvAttr&) = delete;
    AgvAttr& operator=(const AgvAttr&) = delete;
    virtual ~AgvAttr();

    const std::wstring& getName() const { return name; }
    GenValue& value() { return *value_; }
    const GenValue& value() const { return *value_; }

    // Replaces the value by the default of type when it holds another type.
    void changeType(int type);
    // changeType, then parses the text into the value; the parser's result. A text that
    // does not parse leaves the value as the parser leaves it.
    bool setFromText(const std::wstring& text, int type);

    std::wstring name;

  private:
    // A value's type is fixed, so another type means another value.
    std::unique_ptr<GenValue> value_;
};

} // namespace qwk
