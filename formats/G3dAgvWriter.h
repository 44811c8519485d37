// The X3D XML writer's element decisions: turns a scene document into the
// typed element tree of an .x3d file (the binary encoding writes the same tree).
#pragma once

#include "docmodel/GenAgvWriter.h"
#include "x3ddoc/InterfaceFieldTable.h"

#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qwk {
class GenElemDef;
} // namespace qwk

namespace vrml {

// The node (not a USE) DEF'd with the name below the element, in document
// order, Script fields and fieldValues included; nested prototype
// declarations are other scopes and are not entered. Null when none.
qwk::GenElem* findDefNodeInScopeTree(qwk::GenElem* e, const std::wstring& name);

class G3dAgvWriter : public qwk::GenAgvWriter {
  public:
    // The names the tree's attributes carry. The binary encoding's dictionary
    // lists the document's own names; XML text uses the standard spellings of
    // IMPORT ("inlineDEF", "importedDEF") and of "appinfo".
    enum class Target { Document, XmlText };

    explicit G3dAgvWriter(qwk::QwkErrorHandler* errorHandler, Target target = Target::Document);
    ~G3dAgvWriter() override;

    // The X3D element's attributes, its head (followed by an empty text
    // piece) and its Scene; nothing else of it.
    void writeRootContent(qwk::GenElem* root, qwk::AgvElem* outRoot) override;
    void collectAttributes(qwk::GenElem* element, qwk::AgvAttrList& out) override;
    void collectLentAttributes(qwk::GenElem* element, qwk::AgvLentAttrList& out) override;
    // "profile" and "version" of the X3D element, "level" of a component and a
    // node's containerField when a reader needs it are written whatever their
    // value; true for those.
    bool writeSpecialAttribute(const std::wstring& name, const qwk::GenValue& value, qwk::GenElem* element,
                               qwk::AgvAttrList& out) override;
    bool maySpecialAttribute(int typeId, const std::wstring& name) const override;
    // A Script's url as a CDATA section, when it is one string of inline code.
    void writeExtraContent(qwk::GenElem* element, qwk::AgvElem* out) override;
    void writeChildElement(qwk::GenElem* child, qwk::AgvElem* parentOut) override;

    // Whether the element's containerField must be written: a reader would
    // otherwise put it into another field of its parent. A USE is judged by its
    // own containerField against the default of the node it names.
    static bool containerFieldNeeded(qwk::GenElem* element);
    // Exactly one url string, holding inline code ("javascript:", "ecmascript:"
    // or "vrmlscript:" after any leading white space) and no carriage return.
    static bool urlIsInlineCode(qwk::GenElem* script);

  private:
    void writeScene(qwk::GenElem* scene, qwk::AgvElem* parentOut);
    void writeScript(qwk::GenElem* script, qwk::AgvElem* parentOut);
    void writeNode(qwk::GenElem* node, qwk::AgvElem* parentOut);
    void writeUse(qwk::GenElem* use, qwk::AgvElem* parentOut);
    // The short form <Type USE="name"/> of the node, standing at place (the
    // USE element or the node itself), whose containerField it carries.
    void writeUseForm(qwk::GenElem* node, qwk::GenElem* place, qwk::AgvElem* parentOut);
    void writeField(qwk::GenElem* field, qwk::AgvElem* parentOut);
    void writeFieldElement(qwk::GenElem* field, int access, const std::wstring& valueText, bool withContent,
                           qwk::AgvElem* parentOut);
    void writeFieldValue(qwk::GenElem* fieldValue, qwk::AgvElem* parentOut);

    // The name the target spells the element's attribute with.
    const std::wstring& spelling(qwk::GenElem* element, const std::wstring& name) const;
    // The attributes of collectAttributes into either kind of list.
    template <class Out> void collectInto(qwk::GenElem* element, Out& out);
    // Adds one attribute under the name the target spells it with. Lent, a value that is
    // the element's own (own) is handed on as it stands, any other is copied.
    void put(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value,
             qwk::AgvAttrList& out, bool own = false);
    void put(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value,
             qwk::AgvLentAttrList& out, bool own = false);
    template <class Out>
    void putText(qwk::GenElem* element, const std::wstring& name, const std::wstring& text, Out& out);
    template <class Out>
    void mapAttribute(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value, bool own,
                      Out& out);
    template <class Out>
    void writeDefaultAttr(qwk::GenElem* element, const std::wstring& name, const qwk::GenValue& value,
                          bool own, Out& out);
    // The place whose containerField the element is written with: the USE it
    // was moved to, else the element itself.
    qwk::GenElem* placeOf(qwk::GenElem* element) const;
    // Whether the place's containerField, field, is written: not empty and
    // containerFieldNeeded. Remembered where the answer follows from the two
    // definitions and the field alone: a built-in node right under another.
    bool writesContainerField(qwk::GenElem* place, const std::wstring& field);
    // The same for the field as a text value.
    bool writesContainerField(qwk::GenElem* place, const qwk::GenValue& field);
    // The same, told whether field is the place's own containerField value (placesOwn).
    bool writesContainerField(qwk::GenElem* place, const qwk::GenValue& field, bool placesOwn);
    // The answer for two plain built-in nodes, remembered by the two definitions and the
    // field's text.
    bool writesChosenField(qwk::GenElem* parent, qwk::GenElem* place, const qwk::GenValue& field);

    Target target_;
    // DEF'd nodes whose element has been begun, and those written at the place
    // of a USE met before them (their own place then gets the short form).
    std::unordered_set<const qwk::GenElem*> begun_;
    std::unordered_set<const qwk::GenElem*> moved_;
    std::map<const qwk::GenElem*, qwk::GenElem*> movedTo_;
    // The answers of writesContainerField by the two definitions: each field
    // met with them and whether it is written.
    std::map<std::pair<const qwk::GenElemDef*, const qwk::GenElemDef*>,
             std::vector<std::pair<std::wstring, bool>>>
        fieldChoices_;
    // The same answers by the two definitions and type ids and the address of a place's own
    // field, which stands for its text through the save: the last one for each place type id.
    struct FieldAt {
        const qwk::GenElemDef* parent;
        const qwk::GenElemDef* place;
        int parentType;
        int placeType;
        const qwk::GenValue* field;
        bool operator==(const FieldAt&) const = default;
    };
    static constexpr int kFieldsByTypeLimit = 4096;
    std::vector<std::pair<FieldAt, bool>> fieldsAt_;
    // True when the node's (a Script's or shader's) field of that name takes
    // its value through an IS connection: the node's connected names are
    // gathered once for all its fields.
    bool connectedThroughIs(const qwk::GenElem* node, const std::wstring& fieldName);
    const qwk::GenElem* isConnectedOf_ = nullptr;
    std::unordered_set<std::wstring> isConnected_;
    InterfaceFieldTable interfaceFields_;
};

} // namespace vrml
