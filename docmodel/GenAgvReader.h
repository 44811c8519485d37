// Base of the readers that build a generic document from a typed element tree: fixes the
// walk and the standard ways; a format's subclass makes every per-element decision.
#pragma once

#include <string>
#include <vector>

namespace qwk {

struct AgvLentAttr;
class AgvAttrList;
class AgvDocument;
class AgvElem;
class GenElem;
class GenValue;
class QwkErrorHandler;
class StringList;
class StringListList;

class GenAgvReader {
  public:
    // Not owned, may be null; failures of single elements are reported through it.
    explicit GenAgvReader(QwkErrorHandler* errorHandler);
    GenAgvReader(const GenAgvReader&) = delete;
    GenAgvReader& operator=(const GenAgvReader&) = delete;
    virtual ~GenAgvReader();

    // One typed child element into parent (readElement is the standard way).
    virtual void readChild(const AgvElem& in, const std::wstring& name, const AgvAttrList& attrs,
                           GenElem* parent) = 0;
    // One text piece and one CDATA piece of the element being read.
    virtual void readText(const StringList& piece, GenElem* parent) = 0;
    virtual void readCData(const StringList& piece, GenElem* parent) = 0;
    // One typed attribute of the element (applyAttrValue is the standard way).
    virtual void readAttr(const std::wstring& elementName, const std::wstring& attrName,
                          const GenValue& value, GenElem* element) = 0;

    // Reads the typed root into the document's first child (its root element). False when
    // in has no root, or when the document's root element is missing or named otherwise,
    // so that the caller can report a file of another kind.
    bool readDocument(AgvDocument& in, GenElem* document);
    void readAttrs(const std::wstring& elementName, const AgvAttrList& attrs, GenElem* element);
    // The typed children in order, then the text pieces, then the CDATA pieces. A failure
    // raised by one of them is reported as "Error reading element: " and the element's name
    // (the child's, or in's for a piece), and reading goes on with the next.
    void readChildren(const AgvElem& in, GenElem* parent);
    // The element the children of in are read into when they come one at a time (a tree
    // handed over in parts, GenAgvReadStream); null, the default, has in read whole through
    // readChild instead.
    virtual GenElem* openChild(const AgvElem& in, GenElem* parent);
    // After the children and pieces of an element openChild took.
    virtual void closeChild(const AgvElem& in, GenElem* opened);
    // How a child handed over lent (AgvElemStream::beginLent: name and attributes, its
    // content to follow) is read into parent.
    enum class LentRead {
        // As a typed element, gathered whole and then read through readChild.
        Typed,
        // Made at once (opened): its children follow into it, then its pieces (readPieces),
        // then closeLent.
        Opened,
        // Left out with everything it holds; the reasons are reported already.
        Skipped,
    };
    // Typed by default. The attributes are lent for the call only.
    virtual LentRead openLent(const std::wstring& name, const std::vector<AgvLentAttr>& attrs,
                              GenElem* parent, GenElem*& opened);
    // After the children and pieces of an element openLent opened in parent.
    virtual void closeLent(const std::wstring& name, GenElem* opened, GenElem* parent);
    // readAttr of one attribute of a lent element: a value its lender lets go
    // (AgvLentAttr::takeable) is moved into the element's attribute by applyAttrValue
    // instead of copied; the value is not read again after that.
    void readLentAttr(const std::wstring& elementName, const AgvLentAttr& attr, GenElem* element);
    // openLent and closeLent, a failure raised reported as readChildren reports it: the
    // element is then Skipped (its content passed over) and not closed.
    LentRead openLentGuarded(const std::wstring& name, const std::vector<AgvLentAttr>& attrs, GenElem* parent,
                             GenElem*& opened);
    void closeLentGuarded(const std::wstring& name, GenElem* opened, GenElem* parent);
    // readChild of one child, and the text then CDATA pieces of in, each failure raised
    // reported as readChildren reports it.
    void readChildGuarded(const AgvElem& child, GenElem* parent);
    void readPieces(const AgvElem& in, GenElem* parent);
    // The same for the pieces of the element of that name.
    void readPieces(const std::wstring& name, const StringListList& textPieces,
                    const StringListList& cdataPieces, GenElem* parent);
    // openChild the same way: false when it declines; true with opened null when it
    // failed (reported), the element's content then passed over.
    bool openChildGuarded(const AgvElem& child, GenElem* parent, GenElem*& opened);
    // Adds a child made by name through parent's definition (undoable like any insertion),
    // then its attributes and children. Null, with nothing of the subtree read, when the
    // child cannot be made.
    GenElem* readElement(const AgvElem& in, const std::wstring& name, const AgvAttrList& attrs,
                         GenElem* parent);
    // Sets the element's attribute of that name, made from the definition when absent, to
    // value (taking value's type). A name the definition does not declare, or declares as
    // the program's own state (not significant), is dropped without a report. elementName
    // is not used.
    void applyAttrValue(const std::wstring& elementName, const std::wstring& attrName, const GenValue& value,
                        GenElem* element);

  protected:
    QwkErrorHandler* errorHandler;

  private:
    void reportFailure(const std::wstring& elementName);

    // The value of the lent attribute readLentAttr is reading, when applyAttrValue may
    // take it; null otherwise.
    GenValue* takeable_ = nullptr;
};

} // namespace qwk
