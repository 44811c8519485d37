/*
 * Builds one ROUTE from four drop-down lists. The constructor gathers the candidate nodes of the
 * scope, named nodes first and then imported ones, and offers the same sorted entries as source
 * and destination. Choosing a node refills its field list with the fields of the right direction.
 * A choice is turned back into a node, a route name or a field by comparing its text with the
 * texts of the entries. On OK the four choices are resolved, checked against the existing routes
 * and for equal types, and added in one undo group.
 */
#include "editor/scene_dialogs/EditDlgRoute.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "editor/scene_dialogs/SceneListRows.h"
#include "editor/scene_dialogs/SortedChoices.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dField;

namespace {

// These bits are tested in a field's access type. A value of 6 has both, so such a field is
// offered as source and as destination; a value of 1 has neither and is not offered at all.
constexpr int kOutputBit = 4;
constexpr int kInputBit = 2;

// The node's fields in its own order, then a Script's declared fields.
std::vector<G3dField> routableFields(GenElem* node)
{
    std::vector<G3dField> fields;
    const int count = G3dBase::getFieldCount(node);
    for (int i = 0; i < count; ++i)
        fields.push_back(G3dBase::getFieldAt(node, i));
    const int declared = G3dBase::scriptFieldCount(node);
    for (int i = 0; i < declared; ++i)
        fields.emplace_back(G3dBase::getScriptField(node, i));
    return fields;
}

} // namespace

EditDlgRoute::EditDlgRoute(GenElem* scope) : m_scope(scope)
{
    setWindowTitle(QStringLiteral("Add Route"));
    setMinimumDialogUnits(186, 118);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_sourceNode = makeChoiceList(this, 6351);
    m_sourceField = makeChoiceList(this, 6353);
    m_destinationNode = makeChoiceList(this, 6355);
    m_destinationField = makeChoiceList(this, 6357);
    grid->addWidget(makeLabel(6350, L"Source node"), 0, 0);
    grid->addWidget(m_sourceNode, 0, 1);
    grid->addWidget(makeLabel(6352, L"Source field"), 1, 0);
    grid->addWidget(m_sourceField, 1, 1);
    grid->addWidget(makeLabel(6354, L"Destination node"), 2, 0);
    grid->addWidget(m_destinationNode, 2, 1);
    grid->addWidget(makeLabel(6356, L"Destination field"), 3, 0);
    grid->addWidget(m_destinationField, 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    addOkCancel(layout);
    connect(m_sourceNode, &QComboBox::currentIndexChanged, this, [this] { fillSourceFields(); });
    connect(m_destinationNode, &QComboBox::currentIndexChanged, this, [this] { fillDestinationFields(); });
    addCandidates();
    // These two calls fill the field lists for the initial choice without relying on a signal from
    // the filling of the node lists.
    fillSourceFields();
    fillDestinationFields();
}

// A node named Ball of type Transform gives "Ball [Transform] ", closing blank included. Entries
// are found again by their whole text, so the blanks count too.
std::wstring EditDlgRoute::namedNodeText(const GenElem* node)
{
    return G3dBase::getDef(node) + L" [" + G3dBase::getNodeTypeName(node) + L"] ";
}

// For the AS name B, type Transform, Inline In and exported name Ball the text is "B [Transform]
// [IMPORT In : Ball ] ", with two blanks between the bracketed parts.
std::wstring EditDlgRoute::importedNodeText(const GenElem* import, const GenElem* node)
{
    return G3dBase::getAs(import) + L" [" + G3dBase::getNodeTypeName(node) + L"] " + L" [IMPORT " +
           G3dBase::getInlineDef(import) + L" : " + G3dBase::getExportedDef(import) + L" ] ";
}

// Serves both the entry texts and the ROUTE that accept adds, so the user sees the name that will
// be written. Without a node an empty node name is passed on.
std::wstring EditDlgRoute::routeFieldName(const G3dField& field, const GenElem* node)
{
    return vrml::x3dToVrml97EventName(field.name(), field.accessType(),
                                      node ? node->getName() : std::wstring());
}

std::wstring EditDlgRoute::fieldText(const G3dField& field, const GenElem* node)
{
    return routeFieldName(field, node) + L" [" + qwk::fieldTypeName(field.type()) + L"] ";
}

void EditDlgRoute::addCandidates()
{
    const std::vector<GenElem*> named = listedNamedNodes(m_scope);
    // The import count only sizes the reserve; imports whose node is not found are left out below,
    // so fewer candidates may follow.
    const size_t candidates = named.size() + static_cast<size_t>(G3dBase::importCount(m_scope));
    m_nodes.reserve(candidates);
    m_texts.reserve(candidates);
    m_routeNames.reserve(candidates);
    for (GenElem* node : named) {
        // The three vectors must grow together. Leaving out one push would shift every later
        // candidate onto the text or route name of another.
        m_nodes.push_back(node);
        m_texts.push_back(namedNodeText(node));
        m_routeNames.push_back(G3dBase::getDef(node));
    }
    vrml::G3dDoc* doc = m_scope ? G3dBase::findG3dDoc(m_scope) : nullptr;
    for (int i = 0; m_scope && i < m_scope->childCount(); ++i) {
        const GenElem* import = m_scope->getChild(i);
        if (import->typeId() != vrml::kImportType)
            continue;
        // A ROUTE names an imported node by the IMPORT's AS name, which
        // the reader takes from the exported name when it is missing.
        std::wstring as = G3dBase::getAs(import);
        if (as.empty())
            as = G3dBase::getExportedDef(import);
        // The node this very IMPORT makes visible, whatever else the name may denote.
        GenElem* node = doc ? doc->findImportedNode(import) : G3dBase::findNodeByDef(m_scope, as);
        // An import whose node cannot be found (its Inline not loaded) offers nothing.
        if (!node)
            continue;
        m_nodes.push_back(node);
        m_texts.push_back(importedNodeText(import, node));
        m_routeNames.push_back(as);
    }
    // Both lists offer the same candidates: sorted once, shared by the two.
    const QStringList shown = sortedChoiceTexts(m_texts);
    setChoices(*m_sourceNode, shown);
    setChoices(*m_destinationNode, shown);
}

// Searches by text because the lists are sorted while m_nodes keeps the order of gathering, so a
// list position is no candidate index. When two candidates share a text, the one gathered first is
// taken.
GenElem* EditDlgRoute::nodeOfCombo(const QComboBox& list) const
{
    const std::wstring text = chosenText(list);
    if (text.empty())
        return nullptr;
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (m_texts[i] == text)
            return m_nodes[i];
    return nullptr;
}

// Makes the same first-match search as nodeOfCombo, so that the node and the route name come from
// the same candidate. Without a choice the name is empty.
std::wstring EditDlgRoute::routeNameOf(const QComboBox& list) const
{
    const std::wstring text = chosenText(list);
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (!text.empty() && m_texts[i] == text)
            return m_routeNames[i];
    return {};
}

// Collects the node's fields again and rebuilds their texts, so the node must be the one the field
// list was filled for. The direction is not tested here, because fillFields has already left out
// the fields that do not fit.
G3dField EditDlgRoute::fieldOfCombo(const QComboBox& list, GenElem* node) const
{
    const std::wstring text = chosenText(list);
    if (!node || text.empty())
        return {};
    for (const G3dField& field : routableFields(node))
        if (fieldText(field, node) == text)
            return field;
    return {};
}

// With no node chosen an empty set of texts goes to the field list.
void EditDlgRoute::fillFields(QComboBox& nodes, QComboBox& fields, int accessBit)
{
    std::vector<std::wstring> texts;
    if (GenElem* node = nodeOfCombo(nodes))
        for (const G3dField& field : routableFields(node))
            if (field.accessType() & accessBit)
                texts.push_back(fieldText(field, node));
    setSortedChoices(fields, std::move(texts));
}

void EditDlgRoute::fillSourceFields()
{
    fillFields(*m_sourceNode, *m_sourceField, kOutputBit);
}

void EditDlgRoute::fillDestinationFields()
{
    fillFields(*m_destinationNode, *m_destinationField, kInputBit);
}

void EditDlgRoute::accept()
{
    // The choices are checked from the top of the dialog down, so the message names the first one
    // missing. Past these checks both nodes and both fields are known to be present.
    GenElem* sourceNode = nodeOfCombo(*m_sourceNode);
    if (!sourceNode)
        return warn(L"Please enter a source node.");
    const G3dField sourceField = fieldOfCombo(*m_sourceField, sourceNode);
    if (sourceField.isNull())
        return warn(L"Please enter a source field.");
    GenElem* destinationNode = nodeOfCombo(*m_destinationNode);
    if (!destinationNode)
        return warn(L"Please enter a destination node.");
    const G3dField destinationField = fieldOfCombo(*m_destinationField, destinationNode);
    if (destinationField.isNull())
        return warn(L"Please enter a destination field.");
    const std::wstring from = routeNameOf(*m_sourceNode);
    const std::wstring to = routeNameOf(*m_destinationNode);
    const std::wstring fromField = routeFieldName(sourceField, sourceNode);
    const std::wstring toField = routeFieldName(destinationField, destinationNode);
    // A ROUTE may name an event with or without its affixes; both are the same event.
    const std::wstring fromEvent = qwk::stripEventAffixes(fromField);
    // With the affixes gone, a stored "set_translation" matches a chosen "translation".
    const std::wstring toEvent = qwk::stripEventAffixes(toField);
    // A route counts as a duplicate only when all four parts agree; the same two nodes may still
    // be joined through other fields.
    for (const GenElem* route : scopeRoutes(m_scope)) {
        if (G3dBase::getFromNode(route) == from &&
            qwk::stripEventAffixes(G3dBase::getFromField(route)) == fromEvent &&
            G3dBase::getToNode(route) == to && qwk::stripEventAffixes(G3dBase::getToField(route)) == toEvent)
            return warn(L"This route already exists in the scene.");
    }
    // The types must be equal; no conversion between field types is tried.
    if (sourceField.type() != destinationField.type())
        return warn(L"The source and destination fields are not of the same type.");
    // Built from the two names rather than the nodes' DEF names, so that an
    // imported node is named by its AS.
    m_scope->beginUndoGroup();
    // The group makes whatever addRoute records a single undo step. Its begin and end must stay
    // paired, so no return may come between them.
    G3dBase::addRoute(m_scope, from, fromField, to, toField);
    m_scope->endUndoGroup();
    QDialog::accept();
}

bool runAddRoute(GenElem* scope)
{
    EditDlgRoute dialog(scope);
    return runFieldDialog(dialog);
}
