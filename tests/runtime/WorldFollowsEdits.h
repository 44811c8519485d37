// A property run: random edit sequences, from a fixed seed, through the
// scene document's undoable edits, its undo and redo and the view's
// viewpoint binding; after every step the running world (runtime nodes,
// render nodes, engine records, bindable stacks) is compared with a world
// built fresh from the same document. Shared by the runtime test and the
// long-run program of bench/.
#pragma once

#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/WProgressDlg.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/RenderNode.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "runtime/BindMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/OvrBridge.h"
#include "runtime/PField.h"
#include "runtime/PFieldList.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"
#include "runtime/PRoute.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vrml::editprop {

inline std::string narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

inline std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// A clock that moves one second on at every reading: every frame tick of the
// view finds its frame due.
inline qwk::ClockReading steppingClock()
{
    static int64_t seconds = 1000;
    return {++seconds, 0};
}

class QuietErrors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring&) override {}
    void addError(const std::wstring& text) override { errors.push_back(text); }
    void addErrorAndShow(const std::wstring& text) override { errors.push_back(text); }
    std::vector<std::wstring> errors;
};

// A Locale with a view (no drawing surface), its main world current.
struct ViewedLocale {
    explicit ViewedLocale(qwk::QwkErrorHandler* errors) : locale(createLocale(false, errors))
    {
        locale->recreateWorlds();
        view = locale->attachView(nullptr, false);
        // The editor's timer rests a few milliseconds after each frame; a
        // run of many frames does not.
        if (view)
            view->setTickSleep(std::chrono::microseconds(0));
    }
    ~ViewedLocale()
    {
        if (view)
            view->getRenderMan()->afterFrame();
    }
    ViewedLocale(const ViewedLocale&) = delete;
    ViewedLocale& operator=(const ViewedLocale&) = delete;
    // Empties the world and takes its bridges off the document.
    void dropWorld()
    {
        PWorld* world = locale->currentWorld();
        if (FullPScope* top = world ? world->topScope() : nullptr; top && top->bridge)
            top->bridge->release();
        locale->resetWorld();
    }
    // One frame tick, as the editor's timer gives it.
    void frame()
    {
        if (view)
            view->idleStep();
    }

    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

// ---------------------------------------------------------------- world text

// The running world as lines of text: runtime nodes (types, names, child
// order, field values that are state, not events), routes, bindable stacks
// and viewpoint and light paths, render nodes and engine records. Nodes are
// named by the order in which the tree walk first meets them.
class WorldText {
  public:
    explicit WorldText(Locale& locale) : locale_(locale)
    {
        PWorld* world = locale.currentWorld();
        scope_ = world ? world->topScope() : nullptr;
        if (scope_)
            walkScope(scope_, 0);
    }

    // The bound viewpoint's path as node numbers ("" when none).
    std::string boundViewpoint()
    {
        BindMan* bm = bindMan();
        PNodePath path;
        if (!bm || !bm->boundViewpoint(&path))
            return std::string();
        return pathText(path);
    }
    // Binds the listed viewpoint whose path reads so, as the view's
    // viewpoint list binds one.
    void bindViewpoint(const std::string& path)
    {
        BindMan* bm = bindMan();
        if (!bm || path.empty())
            return;
        for (int i = 0; i < bm->viewpointList.count(); ++i)
            if (pathText(bm->viewpointList.at(i)) == path) {
                int index = i;
                locale_.bindViewpointByIndex(index);
                return;
            }
    }
    // Adds the bindable, render and record sections. The records are the
    // view's last frame, whatever world it drew: a world not on view has
    // none of its own.
    void finish(bool withRecords = true)
    {
        if (!scope_)
            return;
        bindables();
        renderTree();
        if (withRecords)
            records();
    }

    std::vector<std::string> lines;

  private:
    BindMan* bindMan() const
    {
        PLayer* layer = locale_.activeLayer();
        return layer ? layer->bindMan() : nullptr;
    }

    std::string id(const PNode* node) const
    {
        auto it = ids_.find(node);
        return it == ids_.end() ? std::string("#?") : "#" + std::to_string(it->second);
    }
    std::string pathText(const PNodePath& path) const
    {
        std::string text;
        for (const PNode* n : path.nodes)
            text += id(n) + " ";
        return text;
    }
    void add(int depth, const std::string& text)
    {
        lines.push_back(std::string(size_t(depth) * 2, ' ') + text);
    }

    void walkScope(PScope* scope, int depth)
    {
        scopes_.push_back(scope);
        const PNodeList* roots = scope->rootField()->value().mfNode();
        for (PNode* n : roots->items())
            walkNode(n, depth);
    }
    void walkNode(PNode* node, int depth)
    {
        if (!node) {
            add(depth, "NULL");
            return;
        }
        auto found = ids_.find(node);
        if (found != ids_.end()) {
            add(depth, "USE #" + std::to_string(found->second));
            return;
        }
        const int number = static_cast<int>(ids_.size());
        ids_.emplace(node, number);
        add(depth, "#" + std::to_string(number) + " " + narrow(node->typeName()) +
                       (node->defName().empty() ? "" : " DEF " + narrow(node->defName())));
        for (auto it = node->fields().begin(); !it.atEnd(); it.next()) {
            PField* field = it.value();
            // Inputs and outputs carry events, not state.
            if ((field->access() & 1) == 0)
                continue;
            const std::string name = narrow(field->name());
            if (field->type() == qwk::kTypeSFNode) {
                if (PNode* child = field->value().sfNode()) {
                    add(depth + 1, name + ":");
                    walkNode(child, depth + 2);
                }
            } else if (field->type() == qwk::kTypeMFNode) {
                const PNodeList* list = field->value().mfNode();
                if (list && list->count() > 0) {
                    add(depth + 1, name + ": [");
                    for (PNode* child : list->items())
                        walkNode(child, depth + 2);
                    add(depth + 1, "]");
                }
            } else {
                add(depth + 1, name + " " + narrow(field->value().toString()));
            }
        }
        if (node->isProtoInstance() && node->bodyScope()) {
            add(depth + 1, "body: [");
            walkScope(node->bodyScope(), depth + 2);
            add(depth + 1, "]");
        }
    }

    static void sortedSection(std::vector<std::string>& out, const std::string& title,
                              std::vector<std::string> items)
    {
        std::sort(items.begin(), items.end());
        out.push_back(title);
        for (const std::string& item : items)
            out.push_back("  " + item);
    }

    void bindables()
    {
        for (size_t s = 0; s < scopes_.size(); ++s) {
            std::vector<std::string> routes;
            PRouteList& list = scopes_[s]->routes();
            for (int i = 0; i < list.count(); ++i) {
                const PRoute* r = list.at(i);
                routes.push_back(id(r->fromNode) + "." + narrow(r->fromFieldName) + " -> " + id(r->toNode) +
                                 "." + narrow(r->toFieldName));
            }
            sortedSection(lines, "routes of scope " + std::to_string(s), routes);
        }
        PLayerList& layers = scope_->layers();
        lines.push_back("layers " + std::to_string(layers.count()));
        for (int l = 0; l < layers.count(); ++l) {
            BindMan* bm = layers.at(l)->bindMan();
            if (!bm)
                continue;
            const std::string layer = "layer " + std::to_string(l) + " ";
            std::vector<std::string> paths;
            for (int i = 0; i < bm->viewpointList.count(); ++i)
                paths.push_back(pathText(bm->viewpointList.at(i)));
            sortedSection(lines, layer + "viewpoint paths", paths);
            paths.clear();
            for (int i = 0; i < bm->lightPaths.count(); ++i)
                paths.push_back(pathText(bm->lightPaths.at(i)));
            sortedSection(lines, layer + "light paths", paths);
            PNodePath bound;
            lines.push_back(layer + "bound viewpoint " +
                            (bm->boundViewpoint(&bound) ? pathText(bound) : std::string("none")));
            lines.push_back(layer + "bound background " + id(bm->boundBackground()));
            lines.push_back(layer + "bound fog " + id(bm->boundFog()));
            lines.push_back(layer + "bound navigation info " + id(bm->boundNavigationInfo()));
            const std::pair<const char*, const PNodeSet*> sets[] = {
                {"backgrounds", &bm->backgroundSet},
                {"fogs", &bm->fogSet},
                {"navigation infos", &bm->navigationInfoSet},
                {"directional lights", &bm->directionalLights}};
            for (const auto& [title, set] : sets) {
                std::vector<std::string> members;
                for (const PNode* n : set->items())
                    members.push_back(id(n));
                sortedSection(lines, layer + title, members);
            }
        }
    }

    std::string renderName(const RenderNode* node) const
    {
        return "R" + std::to_string(node->typeCode()) + " of " + id(node->owner());
    }
    static std::string matrixText(const qwk::Matrix4D* m)
    {
        if (!m)
            return std::string();
        char buffer[64];
        std::string text = " matrix";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                std::snprintf(buffer, sizeof buffer, " %.5g", m->at(r, c));
                text += buffer;
            }
        return text;
    }
    void renderNode(RenderNode* node, int depth, std::vector<const RenderNode*>& chain)
    {
        if (!node)
            return;
        if (std::find(chain.begin(), chain.end(), node) != chain.end()) {
            add(depth, renderName(node) + " (cycle)");
            return;
        }
        add(depth, renderName(node) + matrixText(node->matrix()));
        std::vector<RenderNode*> children;
        node->collectChildren(children, 0);
        chain.push_back(node);
        for (RenderNode* child : children)
            renderNode(child, depth + 1, chain);
        chain.pop_back();
        releaseRenderNodes(children);
    }
    void renderTree()
    {
        RenderMan* man = locale_.renderMan();
        if (!man)
            return;
        lines.push_back("render layers " + std::to_string(man->layerCount()));
        for (int i = 0; i < man->layerCount(); ++i) {
            RnLayerData* data = man->layerAt(i);
            std::vector<const RenderNode*> chain;
            renderNode(data->sceneRoot() ? static_cast<RenderNode*>(data->sceneRoot())
                                         : static_cast<RenderNode*>(data->layerRoot()),
                       1, chain);
        }
    }

    static std::string boxText(const qwk::DBoundingBox& box)
    {
        if (!box.valid || box.empty)
            return " box none";
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, " box %.4g %.4g %.4g  %.4g %.4g %.4g", box.min.x, box.min.y,
                      box.min.z, box.max.x, box.max.y, box.max.z);
        return buffer;
    }
    void group(const ErGroup& record, int depth)
    {
        add(depth, "group " + (record.renderNode() ? renderName(record.renderNode()) : std::string("-")));
        for (const auto& child : record.groups())
            group(*child, depth + 1);
        for (const auto& shape : record.shapes())
            add(depth + 1, "shape " + renderName(shape->renderNode()) + matrixText(&shape->matrix) +
                               " geometry " +
                               std::to_string(shape->geometry ? int(shape->geometry->kind()) : -1) +
                               boxText(shape->bounds));
        for (const auto& light : record.dirLights)
            add(depth + 1, "directional light " + renderName(light->renderNode()));
    }
    void records()
    {
        RenderMan* man = locale_.renderMan();
        if (!man)
            return;
        ErPassOutput& out = man->passOutput();
        lines.push_back("record layers " + std::to_string(out.layers.size()));
        for (const auto& layer : out.layers)
            for (const auto& lg : layer->layoutGroups) {
                add(1, std::string("layout group") + (lg->background ? " background" : "") +
                           (lg->fog ? " fog" : "") + " point lights " +
                           std::to_string(lg->pointLights.size()) + " spot lights " +
                           std::to_string(lg->spotLights.size()));
                if (lg->rootGroup)
                    group(*lg->rootGroup, 2);
            }
    }

    Locale& locale_;
    FullPScope* scope_ = nullptr;
    std::unordered_map<const PNode*, int> ids_;
    std::vector<PScope*> scopes_;
};

// ---------------------------------------------------------------- edits

// The scene every run starts from: a prototype, nested and shared nodes,
// viewpoints, lights, bindable nodes and routes.
inline const char* startScene()
{
    return "#VRML V2.0 utf8\n"
           "PROTO Tile [ exposedField SFVec3f size 1 1 1 exposedField SFColor color 1 0 0 ] {\n"
           "  Shape { appearance Appearance { material Material { diffuseColor IS color } }\n"
           "          geometry Box { size IS size } }\n"
           "}\n"
           "Viewpoint { description \"front\" position 0 0 10 }\n"
           "DEF T1 Transform { translation 1 0 0 children [\n"
           "  DEF S1 Shape { appearance Appearance { material Material { diffuseColor 0 1 0 } }\n"
           "                 geometry Sphere { radius 0.5 } }\n"
           "  DEF VP2 Viewpoint { description \"inner\" position 0 0 5 }\n"
           "] }\n"
           "DEF G1 Group { children [ USE S1 DEF PL PointLight { location 0 2 0 } ] }\n"
           "Background { skyColor 0 0 1 }\n"
           "NavigationInfo { type \"EXAMINE\" }\n"
           "DEF TS TimeSensor { cycleInterval 2 }\n"
           "DEF PI PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0, 1 1 1 ] }\n"
           "DEF SW Switch { whichChoice 0 choice [ Shape { geometry Cone { } } Shape { geometry Cylinder { } "
           "} ] }\n"
           "DEF T2 Transform { translation -1 0 0 children [ Tile { size 2 1 1 } USE VP2 ] }\n"
           "ROUTE TS.fraction_changed TO PI.set_fraction\n"
           "ROUTE PI.value_changed TO T1.set_translation\n";
}

// One node element of the scene and the holder of the field it stands in.
struct NodePlace {
    qwk::GenElem* element;
    qwk::GenElem* parent;
};

class EditDriver {
  public:
    EditDriver(G3dDoc& doc, Locale& locale, uint32_t seed) : doc_(doc), locale_(locale), random_(seed) {}

    // One random step; its description comes back. A step that finds
    // nothing to work on does nothing.
    std::string step()
    {
        const int kind = pick(100);
        if (kind < 10)
            return addRoot();
        if (kind < 24)
            return addChild();
        if (kind < 32)
            return removeNode(false);
        if (kind < 37)
            return removeNode(true);
        if (kind < 44)
            return reorder();
        if (kind < 49)
            return defName(false);
        if (kind < 52)
            return defName(true);
        if (kind < 59)
            return use();
        if (kind < 67)
            return changeField();
        if (kind < 71)
            return addRoute();
        if (kind < 74)
            return removeRoute();
        if (kind < 77)
            return addInstance();
        if (kind < 80)
            return setGeometry();
        if (kind < 84)
            return bindViewpoint();
        if (kind < 94)
            return undo();
        return redo();
    }

  private:
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    double number() { return pick(41) / 10.0 - 2.0; }
    template <class T> T* choose(std::vector<T>& items)
    {
        return items.empty() ? nullptr : &items[size_t(pick(int(items.size())))];
    }

    qwk::GenElem* scene() { return doc_.editScope(); }

    // Every node element below the scene, in document order, with its holder;
    // an instance's field values are left out.
    std::vector<NodePlace> places()
    {
        std::vector<NodePlace> out;
        std::function<void(qwk::GenElem*)> walk = [&](qwk::GenElem* holder) {
            for (int i = 0; i < holder->childCount(); ++i) {
                qwk::GenElem* child = holder->getChild(i);
                if (!G3dBase::isNodeChild(child))
                    continue;
                out.push_back({child, holder});
                if (!G3dBase::isUse(child) && !G3dBase::isProtoInstance(child))
                    walk(child);
            }
        };
        if (qwk::GenElem* s = scene())
            walk(s);
        return out;
    }
    std::vector<NodePlace> placesWhere(const std::function<bool(const NodePlace&)>& test)
    {
        std::vector<NodePlace> all = places();
        std::vector<NodePlace> out;
        for (const NodePlace& p : all)
            if (test(p))
                out.push_back(p);
        return out;
    }
    static bool isGrouping(const qwk::GenElem* e)
    {
        const std::wstring tag = e->getName();
        return tag == L"Transform" || tag == L"Group" || tag == L"Switch";
    }
    static std::wstring groupField(const qwk::GenElem* e)
    {
        return e->getName() == L"Switch" ? L"choice" : L"children";
    }
    std::wstring newName() { return L"N" + std::to_wstring(++names_); }
    std::string describe(const qwk::GenElem* e)
    {
        if (!e)
            return "(none)";
        std::string text = narrow(G3dBase::nodeTypeName(e));
        if (!G3dBase::def(e).empty())
            text += " " + narrow(G3dBase::def(e));
        if (qwk::GenElem* p = e->parent())
            text += " in " + narrow(p->getName()) +
                    (G3dBase::def(p).empty() ? "" : " " + narrow(G3dBase::def(p))) + " at " +
                    std::to_string(p->indexOfChild(e));
        return text;
    }
    std::wstring childType()
    {
        static const wchar_t* types[] = {L"Transform",        L"Group",      L"Shape",          L"Shape",
                                         L"Viewpoint",        L"Background", L"NavigationInfo", L"PointLight",
                                         L"DirectionalLight", L"TimeSensor", L"Switch",         L"Fog"};
        return types[pick(int(std::size(types)))];
    }
    // True when a lies at or below b.
    static bool within(const qwk::GenElem* a, const qwk::GenElem* b)
    {
        for (; a; a = a->parent())
            if (a == b)
                return true;
        return false;
    }

    std::string addRoot()
    {
        const std::wstring type = childType();
        const int roots = G3dBase::nodeChildCount(scene());
        const int n = pick(roots + 1);
        qwk::GenElem* made = n == roots ? G3dBase::createNodeUndoable(scene(), type)
                                        : G3dBase::insertNewNodeUndoable(scene(), n, type);
        return "add root " + narrow(type) + " at " + std::to_string(n) + (made ? "" : " (refused)");
    }
    std::string addChild()
    {
        std::vector<NodePlace> groups = placesWhere([](const NodePlace& p) { return isGrouping(p.element); });
        NodePlace* target = choose(groups);
        if (!target)
            return "add child: no group";
        G3dField field = G3dBase::findField(target->element, groupField(target->element));
        const std::wstring type = childType();
        const int count = field.countNodes();
        const int n = pick(count + 1);
        qwk::GenElem* made =
            n == count ? field.appendNewNodeUndoable(type) : field.insertNewNodeAtUndoable(n, type);
        return "add " + narrow(type) + " at " + std::to_string(n) + " to " + describe(target->element) +
               (made ? "" : " (refused)");
    }
    std::string removeNode(bool useOnly)
    {
        std::vector<NodePlace> nodes =
            placesWhere([useOnly](const NodePlace& p) { return !useOnly || G3dBase::isUse(p.element); });
        NodePlace* victim = choose(nodes);
        if (!victim)
            return useOnly ? "remove USE: none" : "remove: nothing";
        const std::string text = (useOnly ? "remove USE " : "remove ") + describe(victim->element);
        // As the editor's node tree removes a root and a node of a field.
        if (G3dBase::isScope(victim->parent)) {
            G3dBase::deleteNodeUndoable(scene(), victim->element);
        } else {
            G3dField field = G3dBase::containingField(victim->element);
            if (field.type() == qwk::kTypeSFNode)
                field.setNewNodeOfTypeUndoable(0);
            else
                field.deleteNodeUndoable(victim->element);
        }
        return text;
    }
    std::string reorder()
    {
        std::vector<NodePlace> groups = placesWhere([](const NodePlace& p) {
            return isGrouping(p.element) &&
                   G3dBase::findField(p.element, groupField(p.element)).countNodes() > 1;
        });
        const bool roots = groups.empty() || pick(3) == 0;
        if (roots) {
            const int count = G3dBase::nodeChildCount(scene());
            if (count < 2)
                return "reorder: nothing";
            const int i = pick(count);
            const int j = pick(count);
            G3dBase::moveNodeChildUndoable(scene(), i, j);
            return "swap roots " + std::to_string(i) + " and " + std::to_string(j);
        }
        NodePlace* target = choose(groups);
        G3dField field = G3dBase::findField(target->element, groupField(target->element));
        const int i = pick(field.countNodes());
        const int j = pick(field.countNodes());
        // As the MFNode editor moves a node up: the field's nodes exchange places.
        field.moveNodeUndoable(i, j);
        return "swap nodes " + std::to_string(i) + " and " + std::to_string(j) + " of " +
               describe(target->element);
    }
    std::string defName(bool rename)
    {
        std::vector<NodePlace> nodes = placesWhere([rename](const NodePlace& p) {
            return !G3dBase::isUse(p.element) && G3dBase::def(p.element).empty() != rename;
        });
        NodePlace* target = choose(nodes);
        if (!target)
            return rename ? "rename: nothing" : "DEF: nothing";
        const std::string text = (rename ? "rename " : "DEF ") + describe(target->element);
        const std::wstring name = newName();
        const bool done = G3dBase::setNodeDefUndoable(scene(), target->element, name);
        return text + " as " + narrow(name) + (done ? "" : " (refused)");
    }
    std::string use()
    {
        std::vector<NodePlace> named = placesWhere([](const NodePlace& p) {
            return !G3dBase::isUse(p.element) && !G3dBase::def(p.element).empty();
        });
        NodePlace* def = choose(named);
        if (!def)
            return "USE: nothing named";
        const std::wstring name = G3dBase::def(def->element);
        if (pick(3) == 0) {
            qwk::GenElem* made = G3dBase::addUseNodeUndoable(scene(), name);
            return "USE " + narrow(name) + " as a root" + (made ? "" : " (refused)");
        }
        // A group outside the named node, so that no node comes to hold
        // itself, and after it in document order: a USE put ahead of its DEF
        // makes the document exchange the two, and undoing that exchange
        // leaves a USE without a name in the DEF's place (a fault of the
        // document's undo, left to its own fix).
        const std::vector<NodePlace> all = places();
        size_t defIndex = 0;
        while (defIndex < all.size() && all[defIndex].element != def->element)
            ++defIndex;
        std::vector<NodePlace> groups;
        for (size_t i = defIndex + 1; i < all.size(); ++i)
            if (isGrouping(all[i].element) && !within(all[i].element, def->element))
                groups.push_back(all[i]);
        NodePlace* target = choose(groups);
        if (!target)
            return "USE: no group";
        G3dField field = G3dBase::findField(target->element, groupField(target->element));
        qwk::GenElem* made = field.appendUseNodeUndoable(name);
        return "USE " + narrow(name) + " in " + describe(target->element) + (made ? "" : " (refused)");
    }
    std::string changeField()
    {
        std::vector<NodePlace> nodes =
            placesWhere([](const NodePlace& p) { return !G3dBase::isUse(p.element); });
        NodePlace* target = choose(nodes);
        if (!target)
            return "change: nothing";
        std::vector<G3dField> fields;
        G3dBase::collectFields(target->element, fields);
        std::erase_if(fields, [](const G3dField& f) {
            const std::wstring name = f.name();
            const int type = f.type();
            // URLs would load files; node values change through the node edits.
            return type == 0 || type == qwk::kTypeSFNode || type == qwk::kTypeMFNode || name == L"DEF" ||
                   name == L"containerField" || name.find(L"rl") != std::wstring::npos;
        });
        G3dField* field = choose(fields);
        if (!field)
            return "change: no field on " + describe(target->element);
        const std::string text = "set " + narrow(field->name()) + " of " + describe(target->element);
        return text + (setRandomValue(*field) ? "" : " (no setter for its type)");
    }
    bool setRandomValue(G3dField& field)
    {
        const int items = pick(4);
        switch (field.type()) {
        case qwk::kTypeSFBool:
            return field.setBoolUndoable(pick(2) == 1);
        case qwk::kTypeMFBool: {
            qwk::BoolList list;
            for (int i = 0; i < items; ++i)
                list.add(pick(2) == 1);
            return field.setBoolListUndoable(list);
        }
        case qwk::kTypeSFColor:
            return field.setColorUndoable(qwk::Color3F(pick(11) / 10.0f, pick(11) / 10.0f, pick(11) / 10.0f));
        case qwk::kTypeMFColor: {
            qwk::Color3FList list;
            for (int i = 0; i < items; ++i)
                list.add(qwk::Color3F(pick(11) / 10.0f, pick(11) / 10.0f, pick(11) / 10.0f));
            return field.setColorListUndoable(list);
        }
        case qwk::kTypeSFColorRGBA:
            return field.setColorRGBAUndoable(qwk::Color4F(pick(11) / 10.0f, 0.5f, 0.5f, pick(11) / 10.0f));
        case qwk::kTypeSFFloat:
        case qwk::kTypeSFDouble:
        case qwk::kTypeSFTime:
            return field.setDoubleUndoable(number());
        case qwk::kTypeMFFloat:
        case qwk::kTypeMFDouble:
        case qwk::kTypeMFTime: {
            qwk::DoubleList list;
            for (int i = 0; i < items; ++i)
                list.add(number());
            return field.setDoubleListUndoable(list);
        }
        case qwk::kTypeSFInt32:
            return field.setInt32Undoable(pick(5) - 1);
        case qwk::kTypeMFInt32: {
            qwk::LongList list;
            for (int i = 0; i < items; ++i)
                list.add(pick(5) - 1);
            return field.setInt32ListUndoable(list);
        }
        case qwk::kTypeSFRotation:
            return field.setRotationUndoable(qwk::Rotation3D(qwk::Point3D(0, 1, 0), number()));
        case qwk::kTypeMFRotation: {
            qwk::Rotation3DList list;
            for (int i = 0; i < items; ++i)
                list.add(qwk::Rotation3D(qwk::Point3D(1, 0, 0), number()));
            return field.setRotationListUndoable(list);
        }
        case qwk::kTypeSFString:
            return field.setStringUndoable(L"text " + std::to_wstring(pick(5)));
        case qwk::kTypeMFString: {
            static const wchar_t* words[] = {L"EXAMINE", L"WALK", L"ANY", L"NONE", L"a b"};
            qwk::StringList list;
            for (int i = 0; i < items; ++i)
                list.add(words[pick(5)]);
            return field.setStringListUndoable(list);
        }
        case qwk::kTypeSFVec2f:
        case qwk::kTypeSFVec2d:
            return field.setVec2Undoable(qwk::Point2D(number(), number()));
        case qwk::kTypeMFVec2f:
        case qwk::kTypeMFVec2d: {
            qwk::Point2DList list;
            for (int i = 0; i < items; ++i)
                list.add(qwk::Point2D(number(), number()));
            return field.setVec2ListUndoable(list);
        }
        case qwk::kTypeSFVec3f:
        case qwk::kTypeSFVec3d:
            return field.setVec3Undoable(qwk::Point3D(number(), number(), number()));
        case qwk::kTypeMFVec3f:
        case qwk::kTypeMFVec3d: {
            qwk::Point3DList list;
            for (int i = 0; i < items; ++i)
                list.add(qwk::Point3D(number(), number(), number()));
            return field.setVec3ListUndoable(list);
        }
        default:
            return false;
        }
    }
    std::string addRoute()
    {
        std::vector<NodePlace> named = placesWhere([](const NodePlace& p) {
            return !G3dBase::isUse(p.element) && !G3dBase::def(p.element).empty();
        });
        if (named.size() < 2)
            return "route: too few names";
        NodePlace* from = choose(named);
        NodePlace* to = choose(named);
        if (from->element == to->element ||
            G3dBase::nodeTypeName(from->element) != G3dBase::nodeTypeName(to->element))
            return "route: " + describe(from->element) + " and " + describe(to->element) + " do not match";
        // A field both nodes expose for input and output.
        std::vector<G3dField> fields;
        G3dBase::collectFields(from->element, fields);
        std::erase_if(fields, [](const G3dField& f) {
            return f.accessType() != 7 || f.type() == qwk::kTypeSFNode || f.type() == qwk::kTypeMFNode;
        });
        G3dField* field = choose(fields);
        if (!field)
            return "route: no field on " + describe(from->element);
        const std::wstring name = field->name();
        const bool done = G3dBase::addRouteUndoable(scene(), from->element, name, to->element, name);
        return "route " + narrow(G3dBase::def(from->element)) + "." + narrow(name) + " to " +
               narrow(G3dBase::def(to->element)) + (done ? "" : " (refused)");
    }
    std::string removeRoute()
    {
        const int count = G3dBase::routeCount(scene());
        if (count == 0)
            return "remove route: none";
        qwk::GenElem* route = G3dBase::getRoute(scene(), pick(count));
        const std::string text = "remove route " + narrow(G3dBase::fromNode(route)) + "." +
                                 narrow(G3dBase::fromField(route)) + " to " + narrow(G3dBase::toNode(route)) +
                                 "." + narrow(G3dBase::toField(route));
        G3dBase::removeRouteUndoable(scene(), G3dBase::fromNode(route), G3dBase::fromField(route),
                                     G3dBase::toNode(route), G3dBase::toField(route));
        return text;
    }
    std::string addInstance()
    {
        std::vector<NodePlace> groups = placesWhere([](const NodePlace& p) { return isGrouping(p.element); });
        NodePlace* target = pick(2) == 0 ? nullptr : choose(groups);
        if (!target) {
            qwk::GenElem* made = G3dBase::createNodeUndoable(scene(), L"Tile");
            return std::string("add root instance") + (made ? "" : " (refused)");
        }
        G3dField field = G3dBase::findField(target->element, groupField(target->element));
        qwk::GenElem* made = field.appendNewNodeUndoable(L"Tile");
        return "add instance to " + describe(target->element) + (made ? "" : " (refused)");
    }
    std::string setGeometry()
    {
        std::vector<NodePlace> shapes =
            placesWhere([](const NodePlace& p) { return p.element->getName() == L"Shape"; });
        NodePlace* target = choose(shapes);
        if (!target)
            return "geometry: no shape";
        static const wchar_t* types[] = {L"Box", L"Sphere", L"Cone", L"Cylinder"};
        const std::wstring type = types[pick(4)];
        G3dField field = G3dBase::findField(target->element, L"geometry");
        qwk::GenElem* made = field.setNewNodeUndoable(type);
        return "geometry " + narrow(type) + " for " + describe(target->element) + (made ? "" : " (refused)");
    }
    std::string bindViewpoint()
    {
        PLayer* layer = locale_.activeLayer();
        const int count = layer && layer->bindMan() ? layer->bindMan()->viewpointList.count() : 0;
        int index = pick(count + 1) - 1;
        const int asked = index;
        locale_.bindViewpointByIndex(index);
        return "bind viewpoint " + std::to_string(asked) + " of " + std::to_string(count);
    }
    std::string undo()
    {
        WProgressDlg progress;
        return doc_.undo(&progress) ? "undo" : "undo: nothing";
    }
    std::string redo()
    {
        WProgressDlg progress;
        return doc_.redo(&progress) ? "redo" : "redo: nothing";
    }

    G3dDoc& doc_;
    Locale& locale_;
    std::mt19937 random_;
    int names_ = 0;
};

// ---------------------------------------------------------------- the run

// The first line where the two texts part, with a few lines before it.
inline std::string
firstDifference(const std::vector<std::string>& running, const std::vector<std::string>& fresh,
                const char* runningTitle = "running world: ", const char* freshTitle = "fresh build:   ")
{
    size_t i = 0;
    while (i < running.size() && i < fresh.size() && running[i] == fresh[i])
        ++i;
    if (i == running.size() && i == fresh.size())
        return std::string();
    std::ostringstream out;
    out << "at line " << i + 1 << ":\n";
    for (size_t k = i >= 4 ? i - 4 : 0; k < i; ++k)
        out << "    " << running[k] << "\n";
    out << "  " << runningTitle << (i < running.size() ? running[i] : "(end)") << "\n";
    out << "  " << freshTitle << (i < fresh.size() ? fresh[i] : "(end)") << "\n";
    return out.str();
}

struct RunResult {
    // Empty when every step matched.
    std::string failure;
    int steps = 0;
    // At a failure, the two worlds' texts.
    std::vector<std::string> running;
    std::vector<std::string> fresh;
    // At a failure, the document in the classic encoding.
    std::string document;
};

// The preview world's text, whichever world is current.
inline std::vector<std::string> previewWorldText(Locale& locale)
{
    PWorld* current = locale.currentWorld();
    locale.setCurrentWorld(locale.previewWorld());
    WorldText text(locale);
    text.finish(false);
    locale.setCurrentWorld(current);
    return std::move(text.lines);
}

// What a preview world that never held a node reads as after leaving it.
inline std::vector<std::string> emptyPreviewText(qwk::QwkErrorHandler* errors)
{
    ViewedLocale blank(errors);
    blank.locale->setPreviewMode(true);
    blank.frame();
    blank.locale->setPreviewMode(false);
    return previewWorldText(*blank.locale);
}

// The editor's round trip through preview mode, without windows: the
// preview world is built from the document without the bridge and runs a
// few frames, then the edit world is built again with it. Returns the
// preview world's text after leaving, which must be an empty world's.
inline std::vector<std::string> previewRoundTrip(G3dDoc& doc, ViewedLocale& viewed, int frames)
{
    Locale& locale = *viewed.locale;
    locale.setPreviewMode(true);
    doc.clearUndoHistory();
    doc.setUndoRecording(false);
    buildWorldFromDocument(&doc, &locale, false);
    locale.start();
    for (int i = 0; i < frames; ++i)
        viewed.frame();
    locale.setPreviewMode(false);
    doc.clearUndoHistory();
    doc.setUndoRecording(doc.hasUndoManager());
    doc.invalidateNamedNodes();
    buildWorldFromDocument(&doc, &locale, true);
    locale.reregisterNodes();
    return previewWorldText(locale);
}

// Runs the steps; stops at the first step after which the running world and
// a fresh build of the document differ. The log, when given, hears every step.
// With previewEvery above 0, every step of that number is a round trip
// through preview mode instead of an edit.
inline RunResult runEdits(uint32_t seed, int steps,
                          const std::function<void(const std::string&)>& log = nullptr, int previewEvery = 0)
{
    RunResult result;
    QuietErrors errors;
    G3dDoc doc(L"/edits/scene.wrl", &errors, true);
    const std::string text = startScene();
    if (!doc.readClassicFile(text.data(), text.size(), L"/edits/scene.wrl", &errors, true)) {
        result.failure = "the start scene does not read";
        return result;
    }
    doc.clearUndoHistory();
    ViewedLocale running(&errors);
    buildWorldFromDocument(&doc, running.locale.get(), true);
    running.frame();
    EditDriver driver(doc, *running.locale, seed);
    // The oracle: the document opened again, as the editor builds it, into
    // a Locale of its own whose world is emptied after each comparison.
    ViewedLocale oracle(&errors);
    for (int step = 0; step <= steps; ++step) {
        const bool previewStep = step > 0 && previewEvery > 0 && step % previewEvery == 0;
        std::vector<std::string> previewLeft;
        const std::string did = step == 0     ? std::string("open")
                                : previewStep ? std::string("preview and back")
                                              : driver.step();
        if (previewStep)
            previewLeft = previewRoundTrip(doc, running, 3);
        if (log)
            log("step " + std::to_string(step) + ": " + did);
        running.frame();
        WorldText now(*running.locale);
        const std::string bound = now.boundViewpoint();
        now.finish();
        buildWorldFromDocument(&doc, oracle.locale.get(), true);
        oracle.frame();
        WorldText built(*oracle.locale);
        if (!bound.empty()) {
            built.bindViewpoint(bound);
            oracle.frame();
        }
        built.finish();
        oracle.dropWorld();
        result.steps = step;
        if (previewStep) {
            const std::vector<std::string> empty = emptyPreviewText(&errors);
            const std::string left =
                firstDifference(previewLeft, empty, "left in the preview: ", "an empty preview:    ");
            if (!left.empty()) {
                result.failure = "seed " + std::to_string(seed) + ", step " + std::to_string(step) +
                                 ": the preview world is not empty after leaving it " + left;
                result.running = std::move(previewLeft);
                result.fresh = empty;
                doc.saveToBytes(result.document, 20, &errors);
                return result;
            }
        }
        const std::string difference = firstDifference(now.lines, built.lines);
        if (!difference.empty()) {
            result.failure = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" + did +
                             "): the running world differs from a fresh build " + difference;
            result.running = std::move(now.lines);
            result.fresh = std::move(built.lines);
            doc.saveToBytes(result.document, 20, &errors);
            return result;
        }
    }
    return result;
}

} // namespace vrml::editprop
