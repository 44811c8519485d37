// An element: identity, modification marks, undo, listeners and events; its
// attributes are in GenElemAttrs.cpp, its children in GenElemChildren.cpp.
#include "docmodel/GenElem.h"

#include "docmodel/EventNames.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenUndoMan.h"

#include <algorithm>

namespace qwk {

// Every node of a document is one: a scene of many small nodes is mostly
// elements and attributes.
static_assert(sizeof(GenElem) <= 64, "an element fits 64 bytes");

std::wstring_view eventFieldName(std::wstring_view name)
{
    constexpr std::wstring_view prefix = L"set_";
    constexpr std::wstring_view suffix = L"_changed";
    if (name.substr(0, prefix.size()) == prefix)
        name.remove_prefix(prefix.size());
    const size_t at = name.find(suffix);
    if (at != std::wstring_view::npos && at + suffix.size() == name.size())
        name.remove_suffix(suffix.size());
    return name;
}

std::wstring stripEventAffixes(const std::wstring& name)
{
    return std::wstring(eventFieldName(name));
}

bool eventNameIs(const std::wstring& eventName, std::wstring_view fieldName)
{
    return eventFieldName(eventName) == fieldName;
}

GenElem::GenElem() : GenSubBase(kElement) {}

GenElem::GenElem(int typeId, const std::wstring& name, GenElemDef* def)
    : GenSubBase(kElement), typeId_(typeId)
{
    tag_.set(name, def);
    if (def)
        createDefaultAttrs();
}

GenElem::~GenElem()
{
    // Most elements die childless, unheard and without a history (a closing
    // document's pass over the children emptied them first): clearing their
    // children would only mark them modified.
    if (!children_.empty() || !listeners_.empty() || undoMan_)
        clearChildren();
    else if (!discarding_ && def() && def()->tracksModification())
        setModified(true);
    // Most elements die unheard: they make no call to announce their end
    // and have no list of listeners to take apart.
    if (!listeners_.empty())
        notify(GenEvent::kReleased, this);
    deleteAttrs();
    if (listeners_.empty())
        return;
    const std::vector<GenElemListener*> remaining = listeners_.take();
    for (GenElemListener* listener : remaining)
        listener->forgetSource(this);
}

// ---------------------------------------------------------------- state

void GenElem::setNameText(const std::wstring& name)
{
    tag_.set(name, def());
}

void GenElem::setModified(bool on)
{
    if (on) {
        // A marked element needs no look at its definition; the walk goes
        // on, as an element can be attached under an unmarked parent.
        for (GenElem* e = this; e; e = e->parent_)
            if (!e->modified_ && e->def() && e->def()->tracksModification())
                e->modified_ = true;
        return;
    }
    modified_ = false;
    for (const auto& child : children_)
        child->setModified(false);
}

void GenElem::markTypesUsed(int n, char* flags) const
{
    if (typeId_ >= 0 && typeId_ < n)
        flags[typeId_] = 1;
    for (const auto& child : children_)
        child->markTypesUsed(n, flags);
}

bool GenElem::recording() const
{
    return undoMan_ && undoMan_->isRecording();
}

// ---------------------------------------------------------------- undo manager

void GenElem::setUndoMan(GenUndoMan* undoMan)
{
    undoMan_ = undoMan;
    for (const auto& child : children_)
        child->setUndoMan(undoMan);
}

void GenElem::createUndoMan()
{
    delete undoMan_;
    undoMan_ = nullptr;
    setUndoMan(new GenUndoMan);
}

bool GenElem::setUndoRecording(bool on)
{
    return undoMan_ ? undoMan_->setRecording(on) : false;
}

void GenElem::clearUndoHistory()
{
    if (undoMan_)
        undoMan_->clearHistory();
}

void GenElem::beginUndoGroup()
{
    if (undoMan_)
        undoMan_->beginGroup();
}

void GenElem::endUndoGroup()
{
    if (undoMan_)
        undoMan_->endGroup();
}

void GenElem::beginParentUndoGroup()
{
    if (parent_)
        parent_->beginUndoGroup();
}

void GenElem::endParentUndoGroup()
{
    if (parent_)
        parent_->endUndoGroup();
}

bool GenElem::canUndo() const
{
    return undoMan_ && undoMan_->canUndo();
}

bool GenElem::canRedo() const
{
    return undoMan_ && undoMan_->isRecording() && !undoMan_->redoStack().isEmpty();
}

bool GenElem::undo(ProgressDlg* progress)
{
    return undoMan_ && undoMan_->undo(progress);
}

bool GenElem::redo(ProgressDlg* progress)
{
    return undoMan_ && undoMan_->redo(progress);
}

// ---------------------------------------------------------------- listeners

void GenElem::addListener(GenElemListener* listener)
{
    if (listener && !hasListener(listener))
        listeners_.add(listener);
}

void GenElem::removeListener(GenElemListener* listener)
{
    listeners_.remove(listener);
    if (listener)
        listener->forgetSource(this);
}

bool GenElem::hasListener(const GenElemListener* listener) const
{
    return listeners_.contains(listener);
}

GenElemListener* GenElem::findListenerByName(const std::wstring& name) const
{
    for (GenElemListener* listener : listeners_.items())
        if (listener->listenerName() == name)
            return listener;
    return nullptr;
}

void GenElem::dispatchEvent(const GenEvent& event)
{
    // Handlers may edit the document and change registrations: deliver to the
    // listeners present when the event started that are still registered.
    std::vector<GenElemListener*> snapshot;
    snapshot.reserve(listeners_.items().size());
    for (GenElemListener* listener : listeners_.items())
        if (listener)
            snapshot.push_back(listener);
    for (GenElemListener* listener : snapshot)
        if (hasListener(listener))
            listener->handleElemEvent(event);
}

void GenElem::notifyAttr(int kind, GenElem* element, const std::wstring& attrName)
{
    if (!listeners_.empty())
        dispatchEvent(GenEvent(kind, element, attrName));
}

void GenElem::notifyChild(int kind, GenElem* element, int index, GenElem* child)
{
    if (!listeners_.empty())
        dispatchEvent(GenEvent(kind, element, index, child));
}

void GenElem::notify(int kind, GenElem* element)
{
    if (!listeners_.empty())
        dispatchEvent(GenEvent(kind, element));
}

void GenElem::notifySwap(int kind, GenElem* element, GenElem* otherParent, int index, int otherIndex)
{
    if (!listeners_.empty())
        dispatchEvent(GenEvent(kind, element, otherParent, index, otherIndex));
}

namespace {

// Holds recording off and puts the previous setting back, also when a
// listener throws.
class RecordingOff {
  public:
    explicit RecordingOff(GenUndoMan* undoMan) : undoMan_(undoMan)
    {
        if (undoMan_)
            saved_ = undoMan_->setRecording(false);
    }
    ~RecordingOff()
    {
        if (undoMan_)
            undoMan_->setRecording(saved_);
    }
    RecordingOff(const RecordingOff&) = delete;
    RecordingOff& operator=(const RecordingOff&) = delete;

  private:
    GenUndoMan* undoMan_;
    bool saved_ = false;
};

} // namespace

void GenElem::releaseListeners()
{
    const RecordingOff off(undoMan_);
    for (const auto& child : children_)
        child->releaseListeners();
    notify(GenEvent::kReleased, this);
    const std::vector<GenElemListener*> remaining = listeners_.take();
    for (GenElemListener* listener : remaining)
        listener->forgetSource(this);
}

void GenElem::handleElemEvent(const GenEvent& event)
{
    if (def())
        def()->handleElemEvent(*this, event);
}

void GenElem::handleAttrEvent(const GenAttrEvent& event)
{
    if (def())
        def()->handleAttrEvent(*this, event);
}

} // namespace qwk
