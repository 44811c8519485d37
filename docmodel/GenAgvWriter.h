// Base of the writers that turn a generic document into a typed element tree: fixes the
// walk and the attribute rule; a format's subclass makes every per-element decision.
#pragma once

#include "docmodel/AgvElemStream.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qwk {

class AgvAttr;
class AgvAttrList;
class AgvDocument;
class AgvElem;
class AgvElemStream;
class GenAttr;
class GenAttrDef;
class GenElem;
class GenElemDef;
class GenValue;
class QwkErrorHandler;

// The attributes the standard rule considers, in order. With a definition: the declared
// names in declaration order, for each the element's attribute when it is significant and
// holds a value (undeclared attributes are never written). Without one: the element's
// significant attributes holding a value, in their stored order.
void collectAttrsInDefOrder(const GenElem* element, std::vector<const GenAttr*>& out);

// Whether the child holds text ("#XText") or CDATA ("#CData") of its parent rather than being
// an element of its own.
bool isTextChild(const GenElem* child);
bool isCDataChild(const GenElem* child);

// The attributes a writer decides for one element, handed to a stream without a typed
// element. Names stay unique as in AgvAttrList::setValue: a name given again keeps its place
// and takes the new value as GenValue::assign does.
class AgvLentAttrList {
  public:
    AgvLentAttrList();
    AgvLentAttrList(const AgvLentAttrList&) = delete;
    AgvLentAttrList& operator=(const AgvLentAttrList&) = delete;
    ~AgvLentAttrList();

    // Name and value are the caller's and stay as they are until the list is handed over.
    void lend(const std::wstring& name, const GenValue& value);
    // lend of a name that stays as it is until the whole document is written (its item is
    // lasting).
    void lendLasting(const std::wstring& name, const GenValue& value);
    // Name and value are copied and held until clear.
    void keep(const std::wstring& name, const GenValue& value);
    void clear();
    const std::vector<AgvLentAttr>& items() const { return items_; }

  private:
    AgvLentAttr* find(const std::wstring& name);
    // A name met again: the value it has, copied into a held one that takes value.
    void reassign(AgvLentAttr& item, const GenValue& value);

    std::vector<AgvLentAttr> items_;
    std::vector<std::unique_ptr<AgvAttr>> held_;
};

class GenAgvWriter {
  public:
    // The handler (not owned, may be null) is for the subclass; the base reports nothing.
    explicit GenAgvWriter(QwkErrorHandler* errorHandler);
    GenAgvWriter(const GenAgvWriter&) = delete;
    GenAgvWriter& operator=(const GenAgvWriter&) = delete;
    virtual ~GenAgvWriter();

    // Fills the typed root made for the document's root element.
    virtual void writeRootContent(GenElem* root, AgvElem* outRoot) = 0;
    // The element's attributes to write (writeAttrs is the standard rule).
    virtual void collectAttributes(GenElem* element, AgvAttrList& out) = 0;
    // The same attributes in the same order for a stream that takes them lent; by default
    // collectAttributes' list, copied.
    virtual void collectLentAttributes(GenElem* element, AgvLentAttrList& out);
    // Offered each attribute writeAttrs collects for an element with a definition; true
    // when the subclass has written or dropped it itself.
    virtual bool writeSpecialAttribute(const std::wstring& name, const GenValue& value, GenElem* element,
                                       AgvAttrList& out) = 0;
    // Whether writeSpecialAttribute may take the attribute of that name on an element of
    // that type id; false spares offering it. Asked once per definition, type id and name;
    // true unless a subclass knows better.
    virtual bool maySpecialAttribute(int typeId, const std::wstring& name) const;
    // Content that does not come from child elements, after the attributes.
    virtual void writeExtraContent(GenElem* element, AgvElem* out) = 0;
    // One child element under parentOut (writeChild is the standard way).
    virtual void writeChildElement(GenElem* child, AgvElem* parentOut) = 0;

    // Always true. The document's first child is its root element; a document without
    // children leaves out unchanged.
    bool writeDocument(GenElem* document, AgvDocument& out);
    // The same tree handed to the stream as it is made, so that it is never held whole: the
    // subclass passes on what it completes (streamBegin, streamChildren) and the rest goes
    // when the root ends. Always true.
    bool writeDocument(GenElem* document, AgvElemStream& stream);
    // The element's typed element under parentOut, filled (fillElement). Where parentOut is
    // the element opened last on a stream that takes lent elements, the element goes to the
    // stream straight from the document instead, and the answer is null.
    AgvElem* writeChild(GenElem* element, AgvElem* parentOut);
    // Attributes (collectAttributes, then copied), extra content, then the children.
    void fillElement(GenElem* element, AgvElem* out);
    // The attributes of collectAttrsInDefOrder; with a definition each is first offered to
    // writeSpecialAttribute and one equal to its declared default is left out.
    void writeAttrs(GenElem* element, AgvAttrList& out);
    // The same attributes, names and values handed to take in order rather than copied into a
    // list (the values are the element's own, or those writeSpecialAttribute wrote).
    void forEachWrittenAttr(GenElem* element,
                            const std::function<void(const std::wstring& name, const GenValue& value)>& take);
    // The same, telling for each value whether it is the element's own (else it lives only
    // through the call of take).
    void forEachWrittenAttrOwned(
        GenElem* element,
        const std::function<void(const std::wstring& name, const GenValue& value, bool own)>& take);
    // The same with take called directly, take(name, value, own) (defined in
    // GenAgvWriterWalk.h).
    template <class Take> void forEachWrittenAttrWith(GenElem* element, Take&& take);
    // In child order: the "value" of a "#XText" child as a text piece and of a "#CData"
    // child as a CDATA piece (each when its text is not empty); other children through
    // writeChildElement.
    void writeTextChildren(GenElem* element, AgvElem* out);
    void copyAttrs(const AgvAttrList& from, AgvElem* out);
    // copyAttrs from a list that is not needed afterwards: the values are
    // handed over rather than copied (a long list is not copied twice).
    void moveAttrs(AgvAttrList& from, AgvElem* out);
    // One CDATA piece holding the strings of the element's MFString or MFUrl attribute of
    // that name; no lines for a missing attribute or another type.
    void writeStringListText(GenElem* element, const std::wstring& attrName, AgvElem* out);

  protected:
    // Each does nothing without a stream, or when its element is not the one opened last
    // (parentOut for streamBegin, null for the root), so a subtree is handed over whole.
    // streamBegin: the children of parentOut before out go to the stream, then out (its
    // last child, attributes complete) opens.
    void streamBegin(AgvElem* parentOut, AgvElem* out);
    // out's children, complete, go to the stream and are dropped.
    void streamChildren(AgvElem* out);
    // out's children go to the stream, out ends and is dropped from its parent.
    void streamEnd(AgvElem* out);

    QwkErrorHandler* errorHandler;

  private:
    // writeChild for a stream that takes lent elements: parentOut's typed children made so
    // far go first, then the element opens, its content follows, and it ends.
    void writeLent(GenElem* element, AgvElem* parentOut);

    // For each attribute place of the definition: maySpecialAttribute of its name and the
    // type id, and the place's definition when its untouched default is passed by (it is
    // unless offered; else null).
    struct SpecialPlaces {
        // A byte a place rather than a bit: the walk reads it for every attribute it meets.
        std::vector<unsigned char> offered;
        std::vector<const GenAttrDef*> passBy;
    };
    // Made once per definition and type id. Elements of a type id mostly share one
    // definition: the answer last made for the type id is at hand here, inline, and
    // findSpecialPlaces makes or finds any other.
    const SpecialPlaces* specialPlaces(const GenElemDef* def, int typeId)
    {
        const auto at = static_cast<size_t>(typeId);
        if (typeId >= 0 && at < placesByType_.size() && placesByType_[at].first == def)
            return placesByType_[at].second;
        return findSpecialPlaces(def, typeId);
    }
    const SpecialPlaces* findSpecialPlaces(const GenElemDef* def, int typeId);

    struct DefAndType {
        const GenElemDef* def;
        int typeId;
        bool operator==(const DefAndType&) const = default;
    };
    struct DefAndTypeHash {
        size_t operator()(const DefAndType& key) const
        {
            return std::hash<const void*>()(key.def) ^ static_cast<size_t>(key.typeId);
        }
    };
    std::unordered_map<DefAndType, SpecialPlaces, DefAndTypeHash> specialPlaces_;
    // The answer last made for each type id below the limit, with its definition.
    static constexpr int kPlacesByTypeLimit = 4096;
    std::vector<std::pair<const GenElemDef*, const SpecialPlaces*>> placesByType_;
    AgvLentAttrList lentAttrs_;
    // Per depth of lent elements, the typed element standing for the one open there: it
    // gathers the typed children and the pieces made under it until they go on.
    std::vector<std::unique_ptr<AgvElem>> lentShells_;
    AgvElemStream* stream_ = nullptr;
    // The elements opened on the stream, the root first.
    std::vector<AgvElem*> streamOpen_;
};

} // namespace qwk
