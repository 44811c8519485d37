// One element of a generic document tree: identity, definition, modified
// flag, ordered attributes and children, listeners and the document's shared
// undo manager. Every edit through it is recorded, announced and marked.
#pragma once

#include "docmodel/AttrSlots.h"
#include "docmodel/CompactVector.h"
#include "docmodel/ElemTag.h"
#include "docmodel/GenAttrSlot.h"
#include "docmodel/GenElemListener.h"
#include "docmodel/GenSubBase.h"
#include "docmodel/LazyPtrList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

class GStringList;
class GenAttr;
class GenAttrDef;
class GenAttrEvent;
class GenElemDef;
class GenUndoMan;
class GenValue;
class ProgressDlg;
class StringList;
struct Matrix4D;
struct Point2D;
struct Point3D;

// Removes a leading "set_", then a "_changed" whose first occurrence ends the text.
std::wstring stripEventAffixes(const std::wstring& name);
// True when the event name without those affixes is the field name; nothing
// is copied, so input handlers can test names on every event cheaply.
bool eventNameIs(const std::wstring& eventName, std::wstring_view fieldName);

// The kind byte comes after the table pointer so that the flags and the type
// id share its word: the element fits 64 bytes (GenElem.cpp).
class GenElem : public GenSubBase {
  public:
    GenElem();
    // With a definition the default attributes are created.
    GenElem(int typeId, const std::wstring& name, GenElemDef* def);
    GenElem(const GenElem&) = delete;
    GenElem& operator=(const GenElem&) = delete;
    // Clears the children, sends event 7, deletes the attributes and makes
    // the remaining listeners forget the element.
    virtual ~GenElem();

    // ---- Identity and state
    const std::wstring& getName() const { return tag_.name(); }
    int typeId() const { return typeId_; }
    GenElemDef* def() const { return tag_.def(); }
    GenElem* parent() const { return parent_; }
    void setParent(GenElem* parent) { parent_ = parent; }
    bool isModified() const { return modified_; }
    // true marks this element and its ancestors, each only when its own
    // definition tracks modification; false clears this element and its descendants.
    void setModified(bool on);
    // flags[typeId] = 1 for this element and every descendant with typeId in 0..n-1.
    void markTypesUsed(int n, char* flags) const;

    // ---- Undo manager (owned by the document, shared by the whole tree)
    GenUndoMan* undoMan() const { return undoMan_; }
    void setUndoMan(GenUndoMan* undoMan);
    // Deletes the present manager and hands a new one to the whole subtree;
    // the document owns it.
    void createUndoMan();
    bool setUndoRecording(bool on);
    void clearUndoHistory();
    void beginUndoGroup();
    void endUndoGroup();
    void beginParentUndoGroup();
    void endParentUndoGroup();
    bool canUndo() const;
    bool canRedo() const;
    // False without a manager. A failure raised while a step replays goes on
    // to the caller, once the manager has dropped the group it interrupted
    // and the redo history after it; the history before it stays.
    bool undo(ProgressDlg* progress);
    bool redo(ProgressDlg* progress);

    // ---- Attribute lookup and typed reading (the first attribute of a name counts)
    // Fields left at their default have no attribute object until one is
    // asked for: attrAt and findAttr make it; the view functions only read,
    // showing an untouched default through its definition's shared attribute.
    int attributeCount() const { return static_cast<int>(attrs_.size()); }
    GenAttr* attrAt(int index) const;
    GenAttr* findAttr(const std::wstring& name) const;
    const GenAttr* viewAttrAt(int index) const;
    // The attribute places in order, nothing made: a walk over every place
    // (a writer's) reads them inline rather than one call a place.
    const AttrSlots& attrSlots() const { return viewSlots(); }
    const GenAttr* viewAttr(const std::wstring& name) const;
    // The index of the first attribute of the name, or -1. A caller that
    // needs the attribute more than once (look, then make and set) finds it
    // once and goes on by index.
    int attrIndexOf(const std::wstring& name) const;
    // The index of the attribute the definition makes by default at slot
    // (its createdByDefault()[slot]), or -1: one pointer check while the
    // attribute stands where it was made, else a walk by name. Readers that
    // map a field name to its slot once per definition find it so.
    int defaultAttrIndex(int slot) const;
    // True while the attribute at index still shows its definition's default untouched.
    bool isUntouchedAt(int index) const;
    std::wstring getAttrString(const std::wstring& name) const;
    std::wstring getContainerField() const;
    // The containerField attribute as viewAttr shows it, found without comparing names.
    const GenAttr* viewContainerField() const;
    std::wstring getDEF() const;
    // True when getDEF() gives name; nothing is copied. hasDEF: a name is set.
    bool defIs(const std::wstring& name) const;
    bool hasDEF() const;
    std::wstring getNameAttr() const;
    std::wstring getNodeType() const;
    std::wstring getFilename() const;
    int getAttrInt(const std::wstring& name) const;
    bool getAttrBool(const std::wstring& name) const;
    Point2D getAttrPoint2D(const std::wstring& name) const;
    Point3D getAttrPoint3D(const std::wstring& name) const;
    const GStringList* getAttrStringList(const std::wstring& name) const;
    void appendAttrStrings(const std::wstring& name, StringList& out) const;
    // Over the attributes with a definition and non-zero access.
    int countFieldAttrs() const;
    GenAttr* nthFieldAttr(int n) const;

    // ---- Attribute creation and removal
    GenAttr* obtainAttr(const std::wstring& name);
    GenAttr* createAttr(const std::wstring& name);
    GenAttr* addNewAttr(int type, const std::wstring& name, GenAttrDef* attrDef);
    GenAttr* addAttr(const GenAttr& attr);
    GenAttr* insertAttrCopy(const GenAttr& attr);
    bool removeAttr(const std::wstring& name);
    void deleteAttrNamed(const std::wstring& name);
    void deleteAttrs();
    void createDefaultAttrs();
    void resetAttrs();
    void copyAttrsFrom(const GenElem& src);

    // ---- Attribute values
    // The one place where an owned attribute's value changes: record, store,
    // element event 1, attribute event 1, modified mark. Always true.
    bool setAttrValue(GenAttr& attr, const GenValue& v);
    // The same steps, but v's content is moved into the attribute (v keeps
    // what the attribute held); the undo record still copies both values.
    bool takeAttrValue(GenAttr& attr, GenValue& v);
    // The same for a value about to be destroyed: v gives up its storage
    // (GenAttr::takeValue(GenValue&&)) and is left holding none.
    bool takeAttrValue(GenAttr& attr, GenValue&& v);
    // takeAttrValue on the attribute at index, made when still untouched;
    // false, v untouched, when there is no attribute there.
    bool takeAttrValueAt(int index, GenValue& v);
    bool setAttrValueByName(const std::wstring& name, const GenValue& v);
    bool setAttrBool(const std::wstring& name, bool value);
    bool setAttrDouble(const std::wstring& name, double value);
    bool setAttrInt(const std::wstring& name, int value);
    bool setAttrString(const std::wstring& name, const std::wstring& value);
    bool setAttrStringList(const std::wstring& name, const StringList& value);
    bool setAttrPoint2D(const std::wstring& name, const Point2D& value);
    bool setAttrPoint3D(const std::wstring& name, const Point3D& value);
    bool setAttrMatrix4D(const std::wstring& name, const Matrix4D& value);
    void setContainerField(const std::wstring& text);
    void setFilename(const std::wstring& text);
    // Also hand an attribute event 1 to the element's own definition.
    void setDEF(const std::wstring& text);
    void setNodeType(const std::wstring& text);

    // ---- Listeners
    void addListener(GenElemListener* listener);
    void removeListener(GenElemListener* listener);
    bool hasListener(const GenElemListener* listener) const;
    const std::vector<GenElemListener*>& listeners() const { return listeners_.items(); }
    GenElemListener* findListenerByName(const std::wstring& name) const;
    // Delivers to a snapshot of the listeners, skipping those removed meanwhile.
    void dispatchEvent(const GenEvent& event);
    // Each builds and delivers the event only when there is a listener.
    void notifyAttr(int kind, GenElem* element, const std::wstring& attrName);
    void notifyChild(int kind, GenElem* element, int index, GenElem* child);
    void notify(int kind, GenElem* element);
    void notifySwap(int kind, GenElem* element, GenElem* otherParent, int index, int otherIndex);
    // Before the element leaves the tree: its subtree hears event 7 bottom-up
    // and drops its listeners.
    void releaseListeners();

    // Pass an event to the element's definition. An element is no listener
    // of other elements, so that it carries no listener's bookkeeping: it
    // hears its own attributes that have it hear them (addOwnerAsListener),
    // and a class of elements that listens (the scene document) hands what
    // it hears to handleElemEvent.
    void handleElemEvent(const GenEvent& event);
    void handleAttrEvent(const GenAttrEvent& event);

    // ---- Child queries
    int childCount() const { return static_cast<int>(children_.size()); }
    bool hasChildren() const { return !children_.empty(); }
    GenElem* getChild(int index) const;
    GenElem* firstChild() const;
    int indexOfChild(const GenElem* child) const;
    int findChildIndexByType(int typeId) const;
    int findNextChildIndexByType(int typeId, int after) const;
    GenElem* findChildByType(int typeId) const;
    int countChildrenOfType(int typeId) const;
    int findNthChildIndexByType(int typeId, int n) const;
    int findChildIndexByName(const std::wstring& name) const;
    GenElem* findChildByName(const std::wstring& name) const;
    int countChildrenNamed(const std::wstring& name) const;
    int findChildIndexByAttr(int typeId, const std::wstring& attrName, const std::wstring& value) const;
    int findChildIndexInField(const std::wstring& field) const;
    int findNextChildIndexInField(const std::wstring& field, int after) const;
    int findNthChildIndexInField(const std::wstring& field, int n) const;
    bool childIsInField(int index, const std::wstring& field) const;
    GenElem* findChildInField(const std::wstring& field) const;
    int countChildrenInField(const std::wstring& field) const;

    // ---- Child creation and insertion
    GenElem* newChildElement(int typeId, const std::wstring& name);
    GenElem* createChild(int typeId, const std::wstring& name);
    GenElem* createChildAt(int typeId, const std::wstring& name, int index);
    void attachChild(GenElem* child, int index);
    GenElem* completeChildInsert(GenElem* child, int index, const std::wstring& containerField,
                                 const std::wstring& DEF, const std::wstring& nameAttr,
                                 const std::wstring& nodeType);
    GenElem* attachNewChild(GenElem* child, int index, const std::wstring& containerField,
                            const std::wstring& DEF, const std::wstring& nameAttr,
                            const std::wstring& nodeType);
    GenElem* addChild(int typeId, const std::wstring& name, int index, const std::wstring& containerField,
                      const std::wstring& DEF, const std::wstring& nameAttr, const std::wstring& nodeType);
    GenElem* appendChild(int typeId, const std::wstring& name, const std::wstring& containerField,
                         const std::wstring& DEF, const std::wstring& nameAttr, const std::wstring& nodeType);
    GenElem* appendChildInField(const std::wstring& field, int typeId, const std::wstring& name);
    GenElem* insertChildInField(const std::wstring& field, int index, int typeId, const std::wstring& name);

    // ---- Copies
    void copyFrom(const GenElem& src, GenElem* parent, bool keepUndoMan);
    // As copyFrom under the present parent and undo manager, with src's
    // children moved over instead of copied: src keeps none. Like copyFrom
    // it records and announces nothing.
    void moveContentFrom(GenElem& src);
    void assignContent(const GenElem& src, GenElem* parent, bool keepUndoMan);
    GenElem* addCopyOf(const GenElem* src, int index, const std::wstring& containerField,
                       const std::wstring& DEF, const std::wstring& nameAttr, const std::wstring& nodeType);
    GenElem* appendCopy(const GenElem* src);
    GenElem* insertCopyAt(int index, const GenElem* src);
    GenElem* replaceChildWithCopy(int index, const GenElem* src);
    GenElem* appendCopyInField(const std::wstring& field, const GenElem* src);
    GenElem* insertCopyInField(const std::wstring& field, int index, const GenElem* src);
    bool appendCopiesOfType(int typeId, const GenElem* src);
    void appendCopiesOfChildren(const GenElem* src);
    void replaceChildrenWithCopies(const GenElem* src);

    // ---- Removal
    bool removeChildAt(int index);
    bool removeChild(GenElem* child);
    bool removeChildrenOfType(int typeId);
    bool removeChildrenInField(const std::wstring& field);
    bool deleteChildAt(int index);
    // The caller owns the child returned.
    GenElem* takeChildAt(int index);
    GenElem* detachChildAt(int index);
    void deleteChildren();
    void clearChildren();

    // ---- Exchange
    bool swapChildren(int index, GenElem* other, int otherIndex);
    bool swapChild(int index, GenElem* other, int otherIndex);
    bool swapWith(GenElem* otherElement);

  protected:
    // Hears that an untouched default became an attribute object, so a
    // subclass can listen to attributes only once they exist.
    virtual void onAttrMade(GenAttr& /*attr*/) {}
    // The whole tree is about to be destroyed and its modified marks cleared
    // after: its elements need not mark their ancestors as they go.
    void beginDiscarding();

  private:
    void setNameText(const std::wstring& name);
    // Sets the string attribute at index, which nobody can hear of yet (no element listeners,
    // no history kept, no object made) to a text its definition shares;
    // false when that does not hold and the caller sets it the usual way.
    bool shareString(int index, const std::wstring& text);
    // The attribute at index, made from its slot when still untouched or shared.
    GenAttr* makeSlot(size_t index) const;
    // The slots as a list of the element's own, to insert or remove one.
    AttrSlots::Block& ownSlots() const { return attrs_.full(); }
    // The slots to read, borrowed or not.
    const AttrSlots& viewSlots() const { return attrs_; }
    // attrIndexOf(L"containerField") and attrIndexOf(L"DEF"), through the
    // index their definition keeps.
    int containerFieldIndex() const;
    int defAttrIndex() const;
    bool isSignificantChild() const;
    void setInsertedTexts(GenElem& child, const std::wstring& containerField, const std::wstring& DEF,
                          const std::wstring& nameAttr, const std::wstring& nodeType);
    // The containerField text setInsertedTexts gives the child, or null.
    const std::wstring* insertedField(const GenElem& child, const std::wstring& containerField) const;
    // newChildElement for an insertion given containerField: a field it
    // resolves that the insertion replaces before anyone can hear of it is
    // not set first. inserted: the text the insertion will set, when known.
    GenElem* makeChild(int typeId, const std::wstring& name, const std::wstring* containerField,
                       const std::wstring*& inserted);
    bool recording() const;
    // taken is v itself when its content is to be moved in, else null;
    // expiring when v is about to be destroyed.
    bool storeAttrValue(GenAttr& attr, const GenValue& v, GenValue* taken, bool expiring);
    // Puts a slot where its name is declared (after removing others of the name).
    void placeSlot(GenAttrSlot slot);
    // copyFrom's part for this element itself: type, name, modified flag and
    // attributes of src; its own children go, unannounced.
    void copyOwnPartsFrom(const GenElem& src);
    // Takes the slot out of the list before the element is destroyed, so
    // that listeners of the dying element never see a half-destroyed sibling.
    void destroyChild(int index);

    bool modified_ = false;
    // Set on the tree of a document being destroyed: its dying elements skip
    // marking their (dying) ancestors modified.
    bool discarding_ = false;
    int32_t typeId_ = 0;
    GenElem* parent_ = nullptr;
    ElemTag tag_; // the element's name and its definition
    // Each one pointer wide: most elements are leaves with a few fields set.
    // The slots are borrowed from the definition (read-only) but for the
    // places the element changed (see AttrSlots).
    mutable AttrSlots attrs_; // made on demand by const lookups
    CompactVector<std::unique_ptr<GenElem>> children_;
    LazyPtrList<GenElemListener> listeners_;
    GenUndoMan* undoMan_ = nullptr;
};

} // namespace qwk
