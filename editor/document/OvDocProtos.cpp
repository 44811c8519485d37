// Prototype editing of the editor document: entering and leaving a body, the
// interface check, new declarations, interface fields, IS connections, Script
// fields, the prototype lists and the imports of declarations.
#include "base/Points.h"
#include "base/Prompter.h"
#include "docmodel/GenValue.h"
#include "editor/document/OvDoc.h"
#include "editor/proto/DetachedElems.h"
#include "editor/proto/EditDlgIsLink.h"
#include "editor/proto/EditDlgIsLinks.h"
#include "editor/proto/EditDlgProtos.h"
#include "editor/proto/FileDlgExternFields.h"
#include "editor/proto/FileDlgProtoName.h"
#include "editor/proto/FileDlgSelProto.h"
#include "editor/proto/ProtoImports.h"
#include "editor/view/OvlView.h"
#include "editui/FieldDialog.h"
#include "runtime/WorldBuild.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"

using vrml::G3dBase;

namespace {

// Any answer other than Yes counts as a refusal.
bool askToContinue(const std::wstring& text)
{
    return qwk::prompter().messageBox(text, L"OrvelX3D", qwk::Prompter::Buttons::YesNo,
                                      qwk::Prompter::Icon::Warning) == qwk::Prompter::Button::Yes;
}

// The world shows the edit scope anew, with the bridge, and the view frames it.
void rebuildWorld(OvDoc& ov)
{
    OvlView* view = ov.editorView();
    if (!view || !view->locale())
        return;
    vrml::buildWorldFromDocument(ov.document(), view->locale(), true);
    ov.fitViewToScene();
}

// The IS connections below the element edited in the list, then those no
// longer matching a field removed: one undo step in all.
bool editIsConnectionsIn(qwk::GenElem* body)
{
    body->beginUndoGroup();
    // The prune runs whatever the dialog returned, while only the dialog's answer is passed on.
    const bool changed = runIsConnections(body);
    G3dBase::pruneIsConnectionsUndoable(body);
    body->endUndoGroup();
    return changed;
}

} // namespace

bool OvDoc::isEditingProto() const
{
    const vrml::G3dDoc* doc = document();
    return doc && doc->isEditingProto();
}

bool OvDoc::canUseProtoCommands() const
{
    return isNotPreviewing() && isEditingProto();
}

bool OvDoc::canEditScene() const
{
    return document() && canUseProtoCommands();
}

// Decides whether the prototype may be left, and on success brings its instances up to date. True
// also means there was nothing to check: no document, preview mode or no prototype being edited. A
// refused question returns false before any instance is updated or the history cleared, so the
// user is still editing the prototype as it was.
bool OvDoc::checkProtoInterface()
{
    vrml::G3dDoc* doc = document();
    if (!doc || !isNotPreviewing() || !doc->isEditingProto())
        return true;
    qwk::GenElem* body = doc->getEditScope();
    qwk::GenElem* interface = G3dBase::getBodyInterface(body);
    for (int i = 0; i < G3dBase::fieldElemCount(interface); ++i) {
        qwk::GenElem* field = G3dBase::getFieldElem(interface, i);
        const std::wstring name = G3dBase::getName(field);
        // The lookup goes by the interface field's name, the one an IS connection refers to.
        qwk::GenElem* node = G3dBase::findNodeWithIsFieldNamed(body, name);
        if (!node) {
            if (!askToContinue(L"Warning. The Proto Interface field " + name +
                               L" does not have an IS connection. Do you wish to continue?"))
                return false;
            // Without a connected node there are no two types to compare, so the user gets one
            // question for this field, not two.
            continue;
        }
        // The node's own field can have another name than the interface field. With a node field
        // "radius" connected to the interface field "size", name is "size" and nodeField is
        // "radius"; the types of these two are compared.
        const std::wstring nodeField = G3dBase::getConnectedNodeField(node, name);
        const int nodeType = G3dBase::findField(node, nodeField).type();
        const int interfaceType = G3dBase::type(field);
        if (nodeType != interfaceType &&
            !askToContinue(
                L"Warning. There is an IS connection between fields of different types:\nInternal field " +
                nodeField + L" is of type " + qwk::fieldTypeName(nodeType) + L" but external field " + name +
                L" is of type " + qwk::fieldTypeName(interfaceType) + L". \nDo you wish to continue?"))
            return false;
    }
    if (qwk::GenElem* scene = doc->getScene()) {
        // Leaving prototype editing empties the history anyway, so the update
        // of possibly thousands of instances is not recorded step by step.
        const bool recording = doc->setUndoRecording(false);
        G3dBase::updateProtoInstances(scene, doc->getEditedProtoName());
        // Puts back the earlier state instead of switching recording on, so a document that was
        // not recording stays that way.
        doc->setUndoRecording(recording);
        doc->clearUndoHistory();
    }
    return true;
}

// Returns true when the scene itself is being edited afterwards, also if it already was; false
// means no document or a question answered with No. The check has to come before
// endProtoEditStep(), as it needs the prototype's body as edit scope and its name. The world is
// rebuilt last, because it shows whatever the edit scope is by then.
bool OvDoc::editScene()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    if (!doc->isEditingProto())
        return true;
    if (!checkProtoInterface())
        return false;
    doc->endProtoEditStep();
    rebuildWorld(*this);
    return true;
}

// False tells the caller that a prototype is still open for editing, for instance after the user
// declined a warning.
bool OvDoc::leaveProtoEditBeforeSave()
{
    return !isEditingProto() || editScene();
}

bool OvDoc::editProtoDeclaration()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    qwk::GenElem* scope = doc->getEditScope();
    // An empty chooser is avoided by telling the user up front.
    if (G3dBase::protoDeclareCount(scope) == 0) {
        FieldDialog::warn(L"Filename: " + getFilename() +
                          L"\nThis file does not contain any Proto Declarations");
        return false;
    }
    std::wstring name;
    // The order matters: the edit step begins only with a name from the chooser, and the world is
    // rebuilt only if that step succeeded.
    if (!chooseProtoDeclaration(name, scope) || !doc->beginProtoEditStep(name))
        return false;
    rebuildWorld(*this);
    return true;
}

bool OvDoc::addProtoDeclaration()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    // A detached interface for the dialog to fill in; when the dialog is cancelled,
    // newProtoFromNode() is never reached and no declaration is made.
    DetachedElemPtr fields(vrml::newProtoInterfaceElem());
    std::wstring name;
    std::wstring baseType;
    if (!askProtoNameAndType(name, baseType, fields.get(), doc->getEditScope()))
        return false;
    qwk::GenElem* made = doc->newProtoFromNode(name, baseType, fields.get());
    if (OvlView* view = editorView()) {
        // The centre of the box from (-10, -10, -10) to (10, 10, 10).
        view->setUserNavPosition(qwk::Point3D(0, 0, 10));
        // The viewer stands in the middle of that box's front face, 10 units from the origin, and
        // looks along the negative z axis.
        view->lookAtPoint(qwk::Point3D(0, 0, 0));
    }
    if (!made)
        FieldDialog::warn(L"The Proto " + name + L" could not be created.");
    return made != nullptr;
}

// Works only inside a prototype: an empty edited name means the scene is being edited. A dialog
// returning false leaves connections and history alone.
bool OvDoc::editProtoFields()
{
    vrml::G3dDoc* doc = document();
    if (!doc || doc->getEditedProtoName().empty())
        return false;
    qwk::GenElem* body = doc->getEditScope();
    if (!runProtoFields(body))
        return false;
    G3dBase::pruneIsConnectionsUndoable(body);
    // The replaced interface cannot be undone; neither may the removal of the
    // connections it left stale, or an Undo would bring back connections to
    // fields the interface no longer declares.
    doc->clearUndoHistory();
    return true;
}

// Starts from the whole edit scope, whereas editNodeIsConnections() limits the same edit to what
// lies below one element.
bool OvDoc::editProtoIsConnections()
{
    vrml::G3dDoc* doc = document();
    return doc && editIsConnectionsIn(doc->getEditScope());
}

bool OvDoc::addIsConnection(qwk::GenElem* node, qwk::GenElem* treeRoot)
{
    return document() && runAddIsConnection(node, treeRoot);
}

bool OvDoc::editNodeIsConnections(qwk::GenElem* element)
{
    return document() && element && editIsConnectionsIn(element);
}

// Only nodes whose type name is exactly "Script" are accepted; for others no dialog opens.
bool OvDoc::editScriptFields(qwk::GenElem* node)
{
    if (!document() || !node || G3dBase::getNodeTypeName(node) != L"Script")
        return false;
    return runScriptFields(node, getEditScope());
}

void OvDoc::editProtos()
{
    if (vrml::G3dDoc* doc = document())
        runProtos(doc->getEditScope(), doc);
}

void OvDoc::editExternProtos()
{
    if (vrml::G3dDoc* doc = document())
        runExternProtos(doc->getEditScope(), doc);
}

bool OvDoc::importProto()
{
    return importProtos(document());
}

bool OvDoc::importExternProto()
{
    return importExternProtos(document());
}

bool OvDoc::importProtoAsExternProto()
{
    return importProtosAsExternProtos(document());
}
