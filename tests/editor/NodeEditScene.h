// A small scene for the node-edit tests: a Transform "T" whose children hold a
// Shape "S" with a Box, a Group and a USE of "S", plus a free Shape root, in an
// editor document with undo; and a field-edit script installed for its life.
#pragma once

#include "editor/document/OvDoc.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editui/FieldEditScript.h"

#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <string>

struct NodeEditScene {
    NodeEditScene()
    {
        doc.setRoot(vrml::G3dDoc::newDoc(L"/scenes/", doc.getErrorHandler(), true));
        scene = doc.getEditScope();
        transform = vrml::G3dBase::createNode(scene, L"Transform");
        transform->setDEF(L"T");
        children().setNewNode(L"Shape");
        shape = children().nodeAt(0);
        shape->setDEF(L"S");
        field(shape, "geometry").setNewNode(L"Box");
        children().appendNewNode(L"Group");
        children().appendUseNode(L"S");
        freeShape = vrml::G3dBase::createNode(scene, L"Shape");
        doc.document()->clearUndoHistory();
        previous = setFieldEditScript(&script);
    }
    ~NodeEditScene() { setFieldEditScript(previous); }

    static vrml::G3dField field(qwk::GenElem* node, const char* name)
    {
        return vrml::G3dBase::findFieldByName(node, name);
    }
    vrml::G3dField children() const { return field(transform, "children"); }
    vrml::G3dField scope() const { return vrml::G3dField(scene); }
    // The answers of the node-type picker.
    void answerType(const wchar_t* type) { script.addAnswer(NodeTypeChoice{type, nullptr}); }
    void answerNamed(qwk::GenElem* node) { script.addAnswer(NodeTypeChoice{L"", node}); }
    // Undoes everything, counting the steps.
    int undoAll()
    {
        int steps = 0;
        while (doc.document()->canUndo() && doc.document()->undo(nullptr))
            ++steps;
        return steps;
    }
    std::wstring typeAt(const vrml::G3dField& list, int n) const
    {
        return vrml::G3dBase::getNodeTypeName(list.nodeAt(n));
    }

    OvDoc doc{nullptr};
    FieldEditScript script;
    FieldEditScript* previous = nullptr;
    qwk::GenElem* scene = nullptr;
    qwk::GenElem* transform = nullptr;
    qwk::GenElem* shape = nullptr;
    qwk::GenElem* freeShape = nullptr;
};
