// The running world as text for the property run of edits: runtime nodes,
// routes, bindable stacks, render nodes and engine records, as lines that a
// fresh build of the same document must repeat. Also the Locale with a view
// and the quiet error collector that the run builds its worlds with.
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

// Converts one character at a time without any encoding, so ASCII text comes through unchanged and
// other characters are cut to one char. Both worlds' texts pass through it, so equal names stay
// equal.
inline std::string narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

// The counterpart of narrow: each char becomes one wide character, and multi-byte sequences are
// not joined.
inline std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// A clock that moves one second on at every reading: every frame tick of the
// view finds its frame due.
inline qwk::ClockReading steppingClock()
{
    // Shared by all callers and never set back: the first reading is 1001 s, the next 1002 s. Two
    // worlds stepped in turn therefore never read the same time.
    static int64_t seconds = 1000;
    return {++seconds, 0};
}

// Drops status texts and warnings and keeps errors in order of arrival, whichever of the two error
// calls brought them. runEdits gives one collector to the document and to both Locales, so their
// errors gather in one list.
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
    // The worlds are created before the view is attached. The view pointer may stay null, which is
    // why its users here test it first.
    explicit ViewedLocale(qwk::QwkErrorHandler* errors) : locale(createLocale(false, errors))
    {
        locale->recreateWorlds();
        view = locale->attachView(nullptr, false);
        // The editor's timer rests a few milliseconds after each frame; a
        // run of many frames does not.
        if (view)
            view->setTickSleep(std::chrono::microseconds(0));
    }
    // A destructor's body runs before the members are destroyed, so locale, and the view obtained
    // from it, still exist during this call.
    ~ViewedLocale()
    {
        if (view)
            view->getRenderMan()->afterFrame();
    }
    // With copying deleted there is no implicit move either, so view stays with the Locale that
    // returned it.
    ViewedLocale(const ViewedLocale&) = delete;
    ViewedLocale& operator=(const ViewedLocale&) = delete;
    // Empties the world and takes its bridges off the document.
    void dropWorld()
    {
        PWorld* world = locale->currentWorld();
        // The bridge is reached through the top scope, so it is released before resetWorld empties
        // the world. A world without a top scope, or one built without a bridge, goes straight to
        // the reset.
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
    // Not deleted here; it comes from locale's attachView.
    View3D* view = nullptr;
};

// The running world as lines of text: runtime nodes (types, names, child
// order, field values that are state, not events), routes, bindable stacks
// and viewpoint and light paths, render nodes and engine records. Nodes are
// named by the order in which the tree walk first meets them.
class WorldText {
  public:
    // The walk happens here, on the world that is current now, and numbers all nodes that the
    // later sections refer to. scope_ stays with that world, while the active layer and render
    // manager are asked of the Locale at each call. previewWorldText therefore keeps the preview
    // world current until finish has returned. Without a world, lines stays empty.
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
        // Node numbers instead of pointers let the result be looked up in another world: "#0 #3 "
        // means the same place in both as long as their walks met the nodes in the same order.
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
        // Compares path texts because the nodes of two worlds have different addresses. The first
        // match is bound, and a path that is not listed changes nothing. The caller must run a
        // frame afterwards, before finish, for the records to show the new binding.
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
        // Appends to the lines of the walk, so it is called once, after any bindViewpoint. A
        // second call would repeat the sections.
        if (!scope_)
            return;
        bindables();
        renderTree();
        if (withRecords)
            records();
    }

    std::vector<std::string> lines;

  private:
    // Belongs to the Locale's active layer, whereas bindables goes through all layers of scope_.
    BindMan* bindMan() const
    {
        PLayer* layer = locale_.activeLayer();
        return layer ? layer->bindMan() : nullptr;
    }

    std::string id(const PNode* node) const
    {
        // Null is never numbered, so a null pointer reads "#?", just like a node the walk did not
        // reach. Callers can pass either without a check.
        auto it = ids_.find(node);
        return it == ids_.end() ? std::string("#?") : "#" + std::to_string(it->second);
    }
    // Each number is followed by a space, so nodes 0 and 4 give "#0 #4 " and an empty path gives
    // "".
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
        // Entered before its nodes are walked, so the top scope is number 0 and prototype bodies
        // follow in the order they are met. The route sections use these numbers.
        scopes_.push_back(scope);
        const PNodeList* roots = scope->rootField()->value().mfNode();
        for (PNode* n : roots->items())
            walkNode(n, depth);
    }
    void walkNode(PNode* node, int depth)
    {
        // A null entry in a node list keeps its own line, so its position counts in the
        // comparison. A null single-node field is left out instead.
        if (!node) {
            add(depth, "NULL");
            return;
        }
        auto found = ids_.find(node);
        if (found != ids_.end()) {
            add(depth, "USE #" + std::to_string(found->second));
            return;
        }
        // The map's size before insertion is the next free number: the first root gets 0, its
        // first child node 1. Inserting before the fields are walked makes a node that reaches
        // itself read "USE #n" instead of recursing without end.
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
            // A node field is written only when it holds something, so a null child and an empty
            // list leave no line.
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
        // The body comes after the fields, so nodes passed in through the fields are numbered
        // first and read as USE where the body holds them again.
        if (node->isProtoInstance() && node->bodyScope()) {
            add(depth + 1, "body: [");
            walkScope(node->bodyScope(), depth + 2);
            add(depth + 1, "]");
        }
    }

    // Sorting makes the order of registration irrelevant, since edits may register things in
    // another order than a fresh build. Duplicates stay, so an entry registered twice still shows
    // as a difference. The order is that of text, "#10" before "#2", which serves because both
    // worlds are sorted alike. The items come by value, leaving the caller's list as it was.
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
        // Covers prototype bodies as well as the top scope, because the walk collected them all. A
        // route end outside the walked nodes reads "#?".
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
            // A layer without a bind manager adds no sections, but it is still included in the
            // count above.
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
            // The condition fills bound before pathText reads it, as the conditional operator
            // evaluates its condition first.
            lines.push_back(layer + "bound viewpoint " +
                            (bm->boundViewpoint(&bound) ? pathText(bound) : std::string("none")));
            lines.push_back(layer + "bound background " + id(bm->boundBackground()));
            lines.push_back(layer + "bound fog " + id(bm->boundFog()));
            lines.push_back(layer + "bound navigation info " + id(bm->boundNavigationInfo()));
            // Only membership is compared, as sortedSection removes the order in which the sets
            // list their nodes.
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

    // Reads like "R12 of #4": the type code, then the number of the runtime node that owns it, or
    // "#?" if that was not walked. The render node itself must not be null.
    std::string renderName(const RenderNode* node) const
    {
        return "R" + std::to_string(node->typeCode()) + " of " + id(node->owner());
    }
    static std::string matrixText(const qwk::Matrix4D* m)
    {
        // No matrix adds nothing to the line, which keeps it distinct from an identity matrix,
        // whose 16 values are written row by row.
        if (!m)
            return std::string();
        char buffer[64];
        std::string text = " matrix";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                // Five significant digits hide most rounding differences between a world edited
                // step by step and one built at once: 0.1234567 reads 0.12346.
                std::snprintf(buffer, sizeof buffer, " %.5g", m->at(r, c));
                text += buffer;
            }
        return text;
    }
    void renderNode(RenderNode* node, int depth, std::vector<const RenderNode*>& chain)
    {
        if (!node)
            return;
        // The chain holds just the ancestors of this node. A render node shared by two parents is
        // therefore written in full under each, and only one that contains itself ends as a cycle.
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
        // Follows the loop because the collected pointers are in use until the last child has been
        // written.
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
            // Starts at the scene root where there is one, otherwise at the layer root; if both
            // are null, renderNode writes nothing. The casts give both branches one type.
            renderNode(data->sceneRoot() ? static_cast<RenderNode*>(data->sceneRoot())
                                         : static_cast<RenderNode*>(data->layerRoot()),
                       1, chain);
        }
    }

    static std::string boxText(const qwk::DBoundingBox& box)
    {
        // The coordinates of an invalid or empty box are not written, so leftover values in them
        // cannot make two worlds differ.
        if (!box.valid || box.empty)
            return " box none";
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, " box %.4g %.4g %.4g  %.4g %.4g %.4g", box.min.x, box.min.y,
                      box.min.z, box.max.x, box.max.y, box.max.z);
        return buffer;
    }
    // Subgroups, shapes and lights keep their order in the record, unlike the sorted sections, so
    // a changed order counts as a difference. A group without a render node reads "-", and a shape
    // without geometry gets kind -1.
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
                // Background and fog are noted only as present, and point and spot lights only as
                // counts, for example "layout group fog point lights 2 spot lights 0". Directional
                // lights are listed within their groups.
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
    // Keyed by address, so a WorldText must be finished before its world is emptied; runEdits
    // drops the oracle's world only after that.
    std::unordered_map<const PNode*, int> ids_;
    std::vector<PScope*> scopes_;
};

} // namespace vrml::editprop
