// The random edits of the property run: from a fixed seed, each step adds,
// removes, reorders, names, uses, renames, changes a field, routes, binds a
// viewpoint, undoes or redoes, through the scene document's undoable edits.
#pragma once

#include "tests/runtime/WorldText.h"

namespace vrml::editprop {

// The scene every run starts from: a prototype, nested and shared nodes,
// viewpoints, lights, bindable nodes and routes.
inline const char* startScene()
{
    // The adjacent literals join into one VRML text, and the random steps lean on it. The
    // prototype must keep the name Tile, which addInstance() asks for by that name. S1 and VP2
    // each stand in two places through USE, so a change to one definition shows in both, and in
    // VRML a DEF has to come before the USE that names it. The two routes chain TS through PI to
    // T1, so an edit of any of the three touches a live connection.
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
    // Raw pointers into the scene document, owned by it. They are good for the step that gathered
    // them; an edit, undo or redo may take the element away, so a place is not kept for the next
    // step.
    qwk::GenElem* element;
    qwk::GenElem* parent;
};

// Each step follows one pattern: gather the candidate places afresh, draw one, make at most one
// undoable call, and return a text of what was tried. Between steps it holds no element, just the
// generator and the name counter, so undo and redo may replace elements freely.
class EditDriver {
  public:
    // The document and the locale are held by reference and must outlive the driver. The seed is
    // the one source of chance, so the same seed over the same starting scene draws the same
    // steps.
    EditDriver(G3dDoc& doc, Locale& locale, uint32_t seed) : doc_(doc), locale_(locale), random_(seed) {}

    // One random step; its description comes back. A step that finds
    // nothing to work on does nothing.
    std::string step()
    {
        // One draw from 0 to 99 chooses the kind, and each threshold is the running total of the
        // shares: kind 23 still adds a child (10 to 23, 14 in 100), while 24 removes a node. Undo
        // has 84 to 93 and redo the remaining 94 to 99. A share is changed by moving a threshold,
        // which also takes from its neighbour and changes what an existing seed does.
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
    // Gives 0 to n - 1, as the distribution includes both its bounds. For n of 0 or less it
    // returns 0 without drawing, so a caller that indexes with the result must first know that its
    // list is not empty. An added or dropped call shifts all later draws of a seed.
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // Steps of 0.1 from -2.0 to 2.0: a draw of 0 gives -2.0, 25 gives 0.5 and 40 gives 2.0.
    // Negative values and zero are thus offered to whatever field is being set.
    double number() { return pick(41) / 10.0 - 2.0; }
    // Null for an empty list, which the callers turn into a step that does nothing. The pointer
    // leads into the caller's vector, so that vector has to stay alive and unchanged while the
    // pointer is in use.
    template <class T> T* choose(std::vector<T>& items)
    {
        return items.empty() ? nullptr : &items[size_t(pick(int(items.size())))];
    }

    // Asked of the document at each use rather than stored, so the steps work on the scope the
    // document has at that moment.
    qwk::GenElem* scene() { return doc_.editScope(); }

    // Every node element below the scene, in document order, with its holder;
    // an instance's field values are left out.
    std::vector<NodePlace> places()
    {
        std::vector<NodePlace> out;
        // The lambda calls itself through the std::function it is stored in, hence the capture by
        // reference. It just reads the tree, so the child indexes hold during the walk.
        std::function<void(qwk::GenElem*)> walk = [&](qwk::GenElem* holder) {
            for (int i = 0; i < holder->childCount(); ++i) {
                qwk::GenElem* child = holder->getChild(i);
                if (!G3dBase::isNodeChild(child))
                    continue;
                out.push_back({child, holder});
                // A USE is listed as a place of its own but not entered, so the content of a
                // shared node is listed once, under its definition. A prototype instance is
                // likewise listed and not entered.
                if (!G3dBase::isUse(child) && !G3dBase::isProtoInstance(child))
                    walk(child);
            }
        };
        // Without a scene the list stays empty, and the steps that choose from it report that they
        // found nothing.
        if (qwk::GenElem* s = scene())
            walk(s);
        return out;
    }
    // Keeps document order, so that the same scene and the same draw lead to the same node.
    std::vector<NodePlace> placesWhere(const std::function<bool(const NodePlace&)>& test)
    {
        std::vector<NodePlace> all = places();
        std::vector<NodePlace> out;
        for (const NodePlace& p : all)
            if (test(p))
                out.push_back(p);
        return out;
    }
    // The tag alone decides, so a USE element that carries one of these tags passes as well. A tag
    // added here needs its node list named in groupField().
    static bool isGrouping(const qwk::GenElem* e)
    {
        const std::wstring tag = e->getName();
        return tag == L"Transform" || tag == L"Group" || tag == L"Switch";
    }
    static std::wstring groupField(const qwk::GenElem* e)
    {
        return e->getName() == L"Switch" ? L"choice" : L"children";
    }
    // The counter runs on through refused edits and undo, so one driver never hands out the same
    // name twice. The first is N1, and the start scene has no name of that form.
    std::wstring newName() { return L"N" + std::to_wstring(++names_); }
    // Gives type, DEF name, holder and index, in the form "Shape S1 in Transform T1 at 0". It
    // reads the element and its parent as they are now, so a step that removes or renames the node
    // must call it before the edit.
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
        // Shape stands twice among the twelve entries and so comes up twice as often as the
        // others. The array's size sets the range of the draw, so entries can be added without
        // further changes.
        static const wchar_t* types[] = {L"Transform",        L"Group",      L"Shape",          L"Shape",
                                         L"Viewpoint",        L"Background", L"NavigationInfo", L"PointLight",
                                         L"DirectionalLight", L"TimeSensor", L"Switch",         L"Fog"};
        return types[pick(int(std::size(types)))];
    }
    std::string addRoot()
    {
        const std::wstring type = childType();
        const int roots = G3dBase::nodeChildCount(scene());
        // One more position than there are roots: with 9 roots the draw is 0 to 9, where 0 to 8
        // insert at that index and 9 appends.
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
        // The field is looked up by name because the list differs by group: choice for a Switch,
        // children for the others.
        G3dField field = G3dBase::findField(target->element, groupField(target->element));
        const std::wstring type = childType();
        const int count = field.countNodes();
        // The end counts as a position too, so an empty group gives n = 0 and takes the append
        // path.
        const int n = pick(count + 1);
        // A null result is an accepted outcome, noted as refused in the text; the run goes on with
        // the next step.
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
        // Described before the removal, while the element still has its parent and its index.
        const std::string text = (useOnly ? "remove USE " : "remove ") + describe(victim->element);
        // As the editor's node tree removes a root and a node of a field.
        if (G3dBase::isScope(victim->parent)) {
            G3dBase::deleteNodeUndoable(scene(), victim->element);
        } else {
            G3dField field = G3dBase::containingField(victim->element);
            // A field for a single node is emptied by setting it with type 0, whereas a list field
            // deletes this one element and keeps the rest.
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
        // Without a group of two or more nodes the roots are taken and pick(3) is not called;
        // otherwise they are taken one time in three. Past the branch below, groups is therefore
        // not empty and choose() cannot return null.
        const bool roots = groups.empty() || pick(3) == 0;
        if (roots) {
            const int count = G3dBase::nodeChildCount(scene());
            if (count < 2)
                return "reorder: nothing";
            // Both indexes are drawn independently and may be equal, so moving a node onto its own
            // place is among the cases tried.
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
        // The comparison serves both modes: with rename true it keeps nodes that have a name, with
        // rename false those without one. A USE is left out in both, as its name belongs to the
        // definition.
        std::vector<NodePlace> nodes = placesWhere([rename](const NodePlace& p) {
            return !G3dBase::isUse(p.element) && G3dBase::def(p.element).empty() != rename;
        });
        NodePlace* target = choose(nodes);
        if (!target)
            return rename ? "rename: nothing" : "DEF: nothing";
        // Taken before the edit so that a rename reports the old name here and the new one after
        // "as".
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
        // A copy, because the name is needed for the text after the edit as well as for the edit
        // itself.
        const std::wstring name = G3dBase::def(def->element);
        if (pick(3) == 0) {
            qwk::GenElem* made = G3dBase::addUseNodeUndoable(scene(), name);
            return "USE " + narrow(name) + " as a root" + (made ? "" : " (refused)");
        }
        // Any group, ahead of the node too: the document refuses one that
        // would make the node hold itself.
        std::vector<NodePlace> groups = placesWhere([](const NodePlace& p) { return isGrouping(p.element); });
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
        // DEF is left to defName(), which draws unused names, and in X3D containerField says which
        // field of its parent a node stands in, so neither gets a random value. The search for
        // "rl" is case-sensitive and matches both url and names ending in Url.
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
        // List fields get 0 to 3 items, so emptying a list is tried too. The draw is made ahead of
        // the switch and thus uses up a number for single values as well.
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
            // Each component is a tenth from 0.0 to 1.0, which stays within VRML's range for
            // colours.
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
            // Gives -1 to 3. In VRML -1 is a meaningful value: it selects no child of a Switch and
            // ends a face in an index list.
            return field.setInt32Undoable(pick(5) - 1);
        case qwk::kTypeMFInt32: {
            qwk::LongList list;
            for (int i = 0; i < items; ++i)
                list.add(pick(5) - 1);
            return field.setInt32ListUndoable(list);
        }
        case qwk::kTypeSFRotation:
            // The axis is fixed at unit length and the angle alone is random, so a zero axis never
            // occurs.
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
            // The draw below is pick(5), which must match the number of words here. The last word
            // contains a blank, so an item cannot be taken for two.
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
            // Reached by types without a case above; changeField() then adds its "no setter"
            // remark to the text.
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
        // Both ends come from the same list, so the same node can be drawn twice. Equal types are
        // required because the field is looked up on the source alone and its name is then used
        // for both ends.
        if (from->element == to->element ||
            G3dBase::nodeTypeName(from->element) != G3dBase::nodeTypeName(to->element))
            return "route: " + describe(from->element) + " and " + describe(to->element) + " do not match";
        // A field both nodes expose for input and output.
        std::vector<G3dField> fields;
        G3dBase::collectFields(from->element, fields);
        // Node-valued fields are dropped even when their access would fit, so routes carry plain
        // values and do not move nodes about.
        std::erase_if(fields, [](const G3dField& f) {
            return f.accessType() != 7 || f.type() == qwk::kTypeSFNode || f.type() == qwk::kTypeMFNode;
        });
        G3dField* field = choose(fields);
        if (!field)
            return "route: no field on " + describe(from->element);
        // One plain name serves both ends: VRML lets an exposedField be routed without the set_
        // and _changed forms.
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
        // Built before the removal, since it reads the four parts of the route from the element
        // that is about to go.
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
        // Half of the draws make a root instance at once; the other half look for a group and fall
        // back to a root when there is none.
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
        // The new node takes the place of whatever geometry the shape has, so a Sphere may become
        // a Box or be replaced by another Sphere.
        qwk::GenElem* made = field.setNewNodeUndoable(type);
        return "geometry " + narrow(type) + " for " + describe(target->element) + (made ? "" : " (refused)");
    }
    std::string bindViewpoint()
    {
        PLayer* layer = locale_.activeLayer();
        // Stays 0 when there is no active layer or it has no bindMan(), and the index below is
        // then -1.
        const int count = layer && layer->bindMan() ? layer->bindMan()->viewpointList.count() : 0;
        // Covers -1 up to the last viewpoint: with a count of 2 the draw of 0 to 2 becomes -1, 0
        // or 1. This step acts on the locale, not through an undoable edit of the document.
        int index = pick(count + 1) - 1;
        // Kept apart so that the text reports the index drawn, whatever the call does with its
        // argument.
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

    // Neither is owned. Edits go to the document, and the locale is used for binding viewpoints.
    G3dDoc& doc_;
    Locale& locale_;
    std::mt19937 random_;
    int names_ = 0;
};

} // namespace vrml::editprop
