/*
 * Turns catalogue entries and prototype declarations into node definitions, and stamps out runtime
 * nodes from them. A definition first gathers its field definitions, from the built-in element's
 * attributes or from the prototype's interface and the IS connections in its body. createNode then
 * makes a node, binds it to the definition, fills its field table with defaults and adds the
 * runtime data; for a declaration it also builds the instance body. Field definitions must
 * therefore be complete before the first node is made, since nodes copy defaults and change flags
 * at creation.
 */
#include "runtime/PNodeDef.h"

#include "base/StringList.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"
#include "docmodel/HashKeys.h"
#include "runtime/FieldNameIndex.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/SharedNames.h"
#include "runtime/WorldBuild.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/NodeTypes.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <vector>

namespace vrml {

namespace {

// Nested instances are followed this far, as the document's prototype walks
// are: a prototype whose body instantiates itself ends here.
constexpr int kMaxProtoChain = 64;

} // namespace

PFieldDef::PFieldDef(const std::wstring& fieldName, int fieldAccess, int fieldType)
    : name(fieldName), sharedName(&internName(fieldName)), childrenOp(childrenOpOf(fieldName)),
      type(fieldType), access(fieldAccess), defaultValue(std::make_unique<qwk::GenValue>(fieldType))
{
}

PFieldDef::~PFieldDef() = default;

PFieldDefMap::PFieldDefMap() : map_(nullptr, 10, &qwk::hashWStringKey, &qwk::equalWString) {}

PFieldDefMap::~PFieldDefMap()
{
    map_.clearAndDelete();
}

// Replaces an existing definition of the same name, so pointers to the old one are invalid after
// this call. The old one is deleted only once the map holds its successor.
PFieldDef* PFieldDefMap::addFieldDef(const std::wstring& name, int access, int type)
{
    PFieldDef* old = map_.lookup(name, nullptr);
    auto* def = new PFieldDef(name, access, type);
    map_.insert(name, def);
    delete old;
    // The cached index describes the previous set of names, so the next nameIndex call has to
    // rebuild it.
    nameIndex_.reset();
    return def;
}

// Built on first use and then shared by the field tables. The names are listed in map order, the
// same order in which createFields appends fields to an empty table, so positions in both agree.
std::shared_ptr<const FieldNameIndex> PFieldDefMap::nameIndex() const
{
    if (!nameIndex_) {
        std::vector<const std::wstring*> names;
        names.reserve(static_cast<size_t>(map_.size()));
        for (auto it = map_.begin(); !it.atEnd(); it.next())
            names.push_back(it.value()->sharedName);
        nameIndex_ = std::make_shared<const FieldNameIndex>(std::move(names));
    }
    return nameIndex_;
}

PNodeDef::PNodeDef(int typeId, const std::wstring& name, qwk::GenElemDef* builtIn, qwk::GenElem* declaration,
                   bool isExtern)
    : name_(&internName(name)), typeId_(typeId), builtIn_(builtIn), declaration_(declaration),
      kindDef_(builtIn)
{
    // Without a declaration both prototype flags keep their initial state; with one, exactly one
    // of them is set here. A prototype without a built-in definition takes its kind from what its
    // declaration resolves to.
    if (declaration) {
        isExternProto_ = isExtern;
        isProto_ = !isExtern;
        if (!kindDef_)
            kindDef_ = G3dBase::nodeDefOfProtoInstance(declaration);
    }
    setKindDef(kindDef_);
}

// Caches the type's own id and its abstract types as bits. Ids outside 0 to kKindBits - 1 get no
// bit and need isKindOfBeyondBits.
void PNodeDef::setKindDef(qwk::GenElemDef* def)
{
    kindDef_ = def;
    kinds_.reset();
    if (def) {
        const auto mark = [this](int id) {
            if (id >= 0 && id < kKindBits)
                kinds_.set(static_cast<size_t>(id));
        };
        mark(def->typeId());
        for (int id : def->abstractTypes())
            mark(id);
    }
    // Must follow the marking above, because the cached answer comes from the kinds just set.
    scriptKind_ = isKindOf(typeIdOf(NodeType::Script));
}

PNodeDef::~PNodeDef() = default;

void PNodeDef::buildFieldDefs()
{
    if (!builtIn_)
        return;
    for (int i = 0; i < builtIn_->attrDefCount(); ++i) {
        const qwk::GenAttrDef* attr = builtIn_->attrDefAt(i);
        if (!attr || attr->access() == 0)
            continue;
        PFieldDef* def = fieldDefs_.addFieldDef(attr->name(), attr->access(), attr->type());
        // Node-valued attributes keep the empty value made by the PFieldDef constructor.
        if (attr->type() != qwk::kTypeSFNode && attr->type() != qwk::kTypeMFNode)
            def->defaultValue->assign(attr->defaultValue());
        def->sourceDef = builtIn_;
        def->sourceFieldName = attr->name();
        def->flag1 = builtIn_->fieldChangeFlag1(attr->name()) ? 1 : 0;
        def->flag2 = builtIn_->fieldChangeFlag2(attr->name()) ? 1 : 0;
    }
}

// Works in two passes: the interface creates the definitions, then the IS connections give them
// their sources. The order matters, as setFieldSource ignores names it cannot find.
void PNodeDef::buildProtoFieldDefs()
{
    if (!declaration_)
        return;
    if (qwk::GenElem* iface = G3dProtoDeclare::getProtoInterface(declaration_)) {
        for (int i = 0; i < iface->childCount(); ++i) {
            qwk::GenElem* field = iface->getChild(i);
            if (field->typeId() != kFieldType || G3dBase::accessType(field) == 0)
                continue;
            PFieldDef* def = fieldDefs_.addFieldDef(field->getNameAttr(), G3dBase::accessType(field),
                                                    G3dBase::type(field));
            def->declaringElem = field;
            const qwk::GenValue* value = G3dBase::theField(field);
            // A declared value of another type is ignored, leaving the default that was
            // constructed for the field's own type.
            if (def->type != qwk::kTypeSFNode && def->type != qwk::kTypeMFNode && value &&
                value->type() == def->type)
                def->defaultValue->assign(*value);
        }
    }
    qwk::GenElem* body = G3dProtoDeclare::getProtoBody(declaration_);
    if (!body)
        return;
    qwk::StringList interfaceNames;
    std::vector<qwk::GenElem*> nodes;
    qwk::StringList nodeFields;
    G3dBase::collectIsConnections(body, interfaceNames, nodes, nodeFields);
    // The three lists run in parallel, one entry per connection. When an interface field has
    // several connections, the last one that resolves decides its source and flags.
    for (int i = 0; i < interfaceNames.count(); ++i) {
        qwk::GenElem* element = nodes[static_cast<size_t>(i)];
        // Each step swaps an instance for the body node its field is linked to, and the field name
        // with it. If field a feeds b of a nested instance, whose body links b to c of a built-in
        // node, one step ends at that node with c. Steps 0 to 63 may descend; at step 64 the
        // element becomes null and the connection sets no source.
        std::wstring fieldName = nodeFields.get(i);
        // Into nested instances, towards the built-in field the value feeds.
        for (int step = 0; element && G3dBase::isProtoInstance(element); ++step) {
            qwk::GenElem* inner =
                step < kMaxProtoChain ? G3dBase::getProtoDeclareOfInstance(element) : nullptr;
            std::wstring innerField;
            element = inner ? G3dBase::protoBodyNodeForField(inner, fieldName, innerField) : nullptr;
            fieldName = innerField;
        }
        if (element)
            setFieldSource(interfaceNames.get(i), element, fieldName);
    }
}

// Records which built-in field an interface field finally feeds and takes over that field's change
// flags, so a change on the instance is classed like one on the target.
void PNodeDef::setFieldSource(const std::wstring& interfaceName, qwk::GenElem* element,
                              const std::wstring& fieldName)
{
    if (!element)
        return;
    qwk::GenElemDef* source = getElemFactory()->findDef(element->getName());
    PFieldDef* def = fieldDefs_.find(interfaceName);
    if (!source || !def)
        return;
    def->sourceDef = source;
    def->sourceFieldName = fieldName;
    def->flag1 = source->fieldChangeFlag1(fieldName) ? 1 : 0;
    def->flag2 = source->fieldChangeFlag2(fieldName) ? 1 : 0;
}

bool PNodeDef::isKindOfBeyondBits(int typeId) const
{
    return kindDef_ && kindDef_->isOfType(typeId);
}

// The body comes last, when the instance already has its interface fields and runtime data.
PNode* PNodeDef::createNode(PScope* scope, NodeCreator* creator)
{
    auto* node = new PNode(typeId_, name_, scope, creator);
    initNode(node);
    if (declaration_)
        buildInstanceBody(node);
    return node;
}

void PNodeDef::initNode(PNode* node)
{
    node->setDefinition(this);
    createFields(node);
    PScope* scope = node->scope();
    PWorld* world = scope ? scope->findWorld() : nullptr;
    // A node without a scope, world or locale still gets its runtime data, with a null render
    // manager.
    node->createPrivData(typeId_, world && world->locale() ? world->locale()->renderMan() : nullptr);
}

void PNodeDef::createFields(PNode* node)
{
    // Appending skips the by-name replacement, which is sound because map keys are unique; a table
    // that already has fields goes through addField instead.
    PFieldList& table = node->fields();
    // Into an empty table the distinct definitions go without replacing.
    const bool fresh = table.size() == 0;
    table.reserve(fieldDefs_.size());
    for (auto it = fieldDefs_.begin(); !it.atEnd(); it.next()) {
        PFieldDef* def = it.value();
        PField* field = fresh ? table.appendNewField(*def, node) : table.addField(*def, node);
        field->assignFromValue(def->defaultValue.get(), true);
    }
    table.useNameIndex(fieldDefs_.nameIndex());
    if (isProto_ || isExternProto_)
        createInterfaceFields(node);
}

// Runs after the general fields are in the table and replaces those named in the interface,
// reading types and values from the declaration again.
void PNodeDef::createInterfaceFields(PNode* node)
{
    qwk::GenElem* iface = declaration_ ? G3dProtoDeclare::getProtoInterface(declaration_) : nullptr;
    if (!iface)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        qwk::GenElem* element = iface->getChild(i);
        const int access = G3dBase::accessType(element);
        if (element->typeId() != kFieldType || access == 0)
            continue;
        const std::wstring name = element->getNameAttr();
        const int type = G3dBase::type(element);
        PField* field = node->fields().addField(access, type, name, node);
        // The field replaces the one made from the definition: it keeps the
        // change classes the definition took from its IS connections.
        if (const PFieldDef* def = fieldDefs_.find(name))
            field->setChangeFlags(def->flag1 != 0, def->flag2 != 0);
        // Node-valued defaults are built from the document with the world.
        if (type == qwk::kTypeSFNode || type == qwk::kTypeMFNode)
            continue;
        const qwk::GenValue* value = G3dBase::theField(element);
        if (value && value->type() == type)
            field->assignFromValue(value, true);
    }
}

} // namespace vrml
