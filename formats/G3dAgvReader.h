// The X3D XML reader's element decisions: turns the typed element tree of an
// .x3d file (or of a binary scene file) into a scene document.
#pragma once

#include "docmodel/GenAgvReader.h"
#include "formats/SceneBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace qwk {
class AgvElemStream;
}

namespace vrml {

class G3dAgvReader : public qwk::GenAgvReader {
  public:
    // Nesting deeper than this many elements below the root is refused.
    static constexpr int kMaxDepth = SceneBuilder::kMaxNesting;

    explicit G3dAgvReader(qwk::QwkErrorHandler* errorHandler);
    ~G3dAgvReader() override;

    // On by default: a name DEF'd again in one scope is given to the later
    // node as name_N, and the references after it follow. The binary scene
    // format keeps the names it reads and turns this off.
    void setRenameDuplicateDefs(bool on) { builder_.setRenameDuplicateDefs(on); }

    // The generic walk, and false as well when the tree nests deeper than
    // kMaxDepth (reported once through the collector).
    bool readDocument(qwk::AgvDocument& in, qwk::GenElem* document);
    // The same read of a typed tree that produce hands over in parts, the Scene's nodes one
    // at a time; produce answers whether its input could be read. False when it could not,
    // or where the call above gives false.
    bool readDocument(qwk::GenElem* document, const std::function<bool(qwk::AgvElemStream&)>& produce);

    void readChild(const qwk::AgvElem& in, const std::wstring& name, const qwk::AgvAttrList& attrs,
                   qwk::GenElem* parent) override;
    // Text between elements leaves no trace.
    void readText(const qwk::StringList& piece, qwk::GenElem* parent) override;
    // The CDATA sections of a Script, ShaderPart or ShaderProgram become one more url
    // string, their lines joined by "\n"; elsewhere CDATA leaves no trace.
    void readCData(const qwk::StringList& piece, qwk::GenElem* parent) override;
    void readAttr(const std::wstring& elementName, const std::wstring& attrName, const qwk::GenValue& value,
                  qwk::GenElem* element) override;
    // A Scene under the root takes its nodes one at a time; other elements come whole.
    qwk::GenElem* openChild(const qwk::AgvElem& in, qwk::GenElem* parent) override;
    void closeChild(const qwk::AgvElem& in, qwk::GenElem* opened) override;
    // A plain node (none that USEs, declares, gives a field or a fieldValue, instances a
    // prototype, routes or merges) is made as it comes, and read as readChild reads it;
    // every other element is asked for typed.
    LentRead openLent(const std::wstring& name, const std::vector<qwk::AgvLentAttr>& attrs,
                      qwk::GenElem* parent, qwk::GenElem*& opened) override;
    void closeLent(const std::wstring& name, qwk::GenElem* opened, qwk::GenElem* parent) override;

  private:
    void startRead();
    // The Scene that a Scene element's nodes go into: several merge into the first.
    qwk::GenElem* sceneFor(qwk::GenElem* parent);
    void readUse(const std::wstring& name, const std::wstring& useName, const qwk::AgvAttrList& attrs,
                 qwk::GenElem* parent);
    void readScene(const qwk::AgvElem& in, qwk::GenElem* parent);
    void readFieldValue(const qwk::AgvElem& in, const qwk::AgvAttrList& attrs, qwk::GenElem* parent);
    void readFieldElem(const qwk::AgvElem& in, const qwk::AgvAttrList& attrs, qwk::GenElem* parent);
    void readProtoInstance(const qwk::AgvElem& in, const qwk::AgvAttrList& attrs, qwk::GenElem* parent);
    void readNode(const qwk::AgvElem& in, const std::wstring& name, const qwk::AgvAttrList& attrs,
                  qwk::GenElem* parent);
    // What readNode does once a node element's content has been read into element (null
    // when it could not be made).
    void finishNode(const std::wstring& name, qwk::GenElem* element, qwk::GenElem* parent);
    void reportUnknown(const std::wstring& name);
    // Leaves child the only node of its SFNode field in parent.
    void keepOneSfNode(qwk::GenElem* parent, qwk::GenElem* child);
    // As readElement, with the declaration open in the builder while its
    // content is read: an instance inside it takes it by name already.
    qwk::GenElem* readDeclaration(const qwk::AgvElem& in, const std::wstring& name,
                                  const qwk::AgvAttrList& attrs, qwk::GenElem* parent);
    // A declaration read in full: entered, or taken back out when it would
    // take over the instances made before it.
    void enterDeclaration(qwk::GenElem* parent, qwk::GenElem* declaration);
    // Leaves out the connections of an IS element that connect nothing: to a
    // field the prototype does not declare, or given already.
    void checkConnections(qwk::GenElem* is);
    // Stores the url strings gathered for an element's CDATA sections.
    void flushCodeText();

    // "type", "name" and "accessType" first, "value" last, the others in
    // between in file order: the order of XML attributes carries no meaning.
    void readFieldAttrs(const std::wstring& elementName, const qwk::AgvAttrList& attrs,
                        qwk::GenElem* element);
    void readFieldValueAttr(const std::wstring& attrName, const qwk::GenValue& value, qwk::GenElem* element);
    void readFieldAttr(const std::wstring& attrName, const qwk::GenValue& value, qwk::GenElem* element);
    // The interface field of the instance's declaration that the name means; null when none.
    qwk::GenElem* interfaceFieldOf(qwk::GenElem* instance, const std::wstring& name);

    // A DEF read on a node: renamed when its scope already has the name.
    std::wstring defineName(qwk::GenElem* node, const std::wstring& name);
    void markNamesStale(qwk::GenElem* element);

    SceneBuilder builder_;
    // The element whose CDATA sections are being read, and its url strings
    // so far: stored once after its last section, not once per section.
    qwk::GenElem* codeOwner_ = nullptr;
    std::unique_ptr<qwk::StringList> code_;
    // The text of its CDATA sections so far, joined.
    std::wstring codeText_;
    int depth_ = 0;
    bool tooDeep_ = false;
    // Set once a node outside any Scene has been reported: one message says
    // that the Scene is missing, not one per node.
    bool sceneMissingReported_ = false;
};

} // namespace vrml
