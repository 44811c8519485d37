/*
 * Holds the tree of group and shape records that mirrors the render nodes, and measures it.
 * Records sit in vectors in child order, and a hash index beside each vector maps a node to its
 * position, so whatever shifts positions must rebuild the index. A walk over the children finds or
 * adds records, then prunes and orders them by the child list. Bounds come from the bottom up: a
 * shape caches its geometry's box and places it by its matrix, and a group unites the boxes of its
 * shapes and subgroups.
 */
#include "render/ErGroup.h"

#include "geometry/BgGeom.h"
#include "render/ErAppearance.h"
#include "render/ErGeometry.h"
#include "render/GroupingNodes.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace vrml {

namespace {

// Records are made in child order, so the record after the last one found is
// tried before the hash index: a walk over unchanged children never hashes.
template <class Record>
Record* findIndexed(const std::unordered_map<const RenderNode*, size_t>& index,
                    const std::vector<std::unique_ptr<Record>>& records, const RenderNode* node,
                    int& position, size_t& hint)
{
    // With records A, B, C, finding A moves the hint to 1; finding C next misses B, goes through
    // the index and sets the hint to 3. The size and node checks make an outdated hint merely
    // miss, and a failed search leaves it unchanged.
    if (hint < records.size() && records[hint]->renderNode() == node) {
        position = static_cast<int>(hint++);
        return records[size_t(position)].get();
    }
    auto it = index.find(node);
    if (it == index.end()) {
        position = -1;
        return nullptr;
    }
    position = static_cast<int>(it->second);
    hint = it->second + 1;
    return records[it->second].get();
}

template <class Record>
void reindex(std::unordered_map<const RenderNode*, size_t>& index,
             const std::vector<std::unique_ptr<Record>>& records)
{
    index.clear();
    // emplace keeps the first entry, so a node with several records is indexed at its earliest
    // one.
    for (size_t i = 0; i < records.size(); ++i)
        index.emplace(records[i]->renderNode(), i);
}

template <class Record>
void orderIndexed(std::unordered_map<const RenderNode*, size_t>& index,
                  std::vector<std::unique_ptr<Record>>& records,
                  const std::unordered_map<const RenderNode*, size_t>& rank)
{
    const auto rankOf = [&rank](const std::unique_ptr<Record>& r) {
        auto it = rank.find(r->renderNode());
        // Nodes absent from the ranking go last, and the stable sort keeps their relative order:
        // records B, Z, A with children A, B become A, B, Z.
        return it == rank.end() ? SIZE_MAX : it->second;
    };
    std::stable_sort(records.begin(), records.end(),
                     [&](const auto& a, const auto& b) { return rankOf(a) < rankOf(b); });
    reindex(index, records);
}

template <class Record>
void pruneIndexed(std::unordered_map<const RenderNode*, size_t>& index,
                  std::vector<std::unique_ptr<Record>>& records, const std::vector<RenderNode*>& keep)
{
    if (records.empty())
        return;
    // Records are made in child order: when every record's node comes up
    // in order in the list, nothing is pruned and no set is needed.
    size_t next = 0;
    for (size_t i = 0; i < keep.size() && next < records.size(); ++i)
        if (keep[i] == records[next]->renderNode())
            ++next;
    // Records A, B, C against the list A, X, C stop at next = 1, so the set is built and B goes. A
    // merely reordered list also gets here, but then nothing is erased and the index still holds.
    if (next == records.size())
        return;
    const std::unordered_set<const RenderNode*> kept(keep.begin(), keep.end());
    const size_t before = records.size();
    std::erase_if(records, [&](const std::unique_ptr<Record>& r) { return !kept.count(r->renderNode()); });
    if (records.size() != before)
        reindex(index, records);
}

} // namespace

ErShape::ErShape(RenderNode* node) : ErNode(node)
{
    matrix.setIdentity();
}

ErShape::~ErShape() = default;

bool ErShape::isReady() const
{
    return !appearance || appearance->isReady();
}

void ErShape::computeBounds()
{
    if (!geometry)
        return;
    // The geometry is measured only when marked stale, while the matrix is applied on each call. A
    // change to the geometry or scaleFactor therefore has to set the mark, but a moved shape does
    // not.
    if (localStale_) {
        measureGeometry();
        localStale_ = false;
    }
    // Geometry without extent, such as a mesh with no vertices, gets a reset box marked valid, and
    // the matrix is not applied to it.
    if (!localBox_.valid) {
        bounds.reset();
        bounds.valid = true;
        return;
    }
    bounds = localBox_;
    bounds.transform(matrix);
}

void ErShape::measureGeometry()
{
    qwk::DBoundingBox& box = localBox_;
    box.reset();
    const double f = scaleFactor;
    qwk::Matrix4D identity;
    identity.setIdentity();
    switch (geometry->kind()) {
    case kErMesh:
        static_cast<ErBGeometry*>(geometry.get())->mesh().verts().boundingBox(box);
        if (box.valid)
            box.scale(f, f, f);
        break;
    case kErText:
        static_cast<ErText*>(geometry.get())->computeBounds(box, f, identity);
        break;
    // The remaining kinds are the four primitives, which the cast relies on; a new kind that is
    // not a primitive needs its own case. A box of size (2,4,6) at factor 0.5 spans (-0.5,-1,-1.5)
    // to (0.5,1,1.5).
    default: {
        const qwk::Point3D h = static_cast<ErPrimitive*>(geometry.get())->halfExtent();
        box.extend(qwk::Point3D(-h.x, -h.y, -h.z));
        box.extend(h);
        box.scale(f, f, f);
        break;
    }
    }
}

void ErShape::applyScale(double s)
{
    qwk::Matrix4D scale;
    scale.setScale(qwk::Point3D(s, s, s));
    // Only the matrix changes, so localBox_ stays usable and bounds follows at the next
    // computeBounds.
    matrix.preMultiply(scale);
}

bool ErShape::isTransparent() const
{
    if (appearance && appearance->isTransparent())
        return true;
    if (geometry && geometry->kind() == kErMesh)
        return asErBGeometry(geometry.get())->mesh().hasRgbaColors();
    return false;
}

ErGroup::ErGroup(RenderNode* node) : ErNode(node) {}

ErGroup::~ErGroup()
{
    clearSensorNodes();
}

bool ErGroup::isReady() const
{
    // An inline still loading may have no children yet, and the loops below would then report it
    // as ready.
    if (RnInline* inl = asRnInline(renderNode()); inl && !inl->isLoaded())
        return false;
    for (const auto& g : groups_)
        if (!g->isReady())
            return false;
    for (const auto& s : shapes_)
        if (!s->isReady())
            return false;
    return true;
}

ErGroup* ErGroup::findGroup(const RenderNode* node, int& index) const
{
    return findIndexed(groupIndex_, groups_, node, index, groupHint_);
}

ErShape* ErGroup::findShape(const RenderNode* node, int& index) const
{
    return findIndexed(shapeIndex_, shapes_, node, index, shapeHint_);
}

ErGroup* ErGroup::addGroup(RenderNode* node)
{
    groups_.push_back(std::make_unique<ErGroup>(node));
    groupIndex_.emplace(node, groups_.size() - 1);
    return groups_.back().get();
}

ErShape* ErGroup::addShape(RenderNode* node)
{
    shapes_.push_back(std::make_unique<ErShape>(node));
    shapeIndex_.emplace(node, shapes_.size() - 1);
    return shapes_.back().get();
}

ErDirLight* ErGroup::addDirLight(RenderNode* node)
{
    dirLights.push_back(std::make_unique<ErDirLight>(node));
    return dirLights.back().get();
}

void ErGroup::addSensorNode(RenderNode* node)
{
    if (!node)
        return;
    // Each entry holds its own reference, also when a node is added twice, until clearSensorNodes
    // hands the list over for release.
    node->addRef();
    sensorNodes_.push_back(node);
}

void ErGroup::removeShape(ErShape* shape)
{
    std::erase_if(shapes_, [shape](const std::unique_ptr<ErShape>& s) { return s.get() == shape; });
    // Erasing shifts the later shapes down, which makes their indexed positions wrong.
    reindex(shapeIndex_, shapes_);
}

void ErGroup::pruneGroups(const std::vector<RenderNode*>& keep)
{
    pruneIndexed(groupIndex_, groups_, keep);
}

void ErGroup::pruneShapes(const std::vector<RenderNode*>& keep)
{
    pruneIndexed(shapeIndex_, shapes_, keep);
}

void ErGroup::clearSensorNodes()
{
    std::vector<RenderNode*> nodes;
    // The member is emptied before the release, so code that a release sets off does not meet
    // nodes already let go.
    nodes.swap(sensorNodes_);
    releaseRenderNodes(nodes);
}

void ErGroup::clearGroups()
{
    groups_.clear();
    // Records and index go together: a leftover entry would send findGroup past the end of the
    // vector.
    groupIndex_.clear();
}

void ErGroup::clearShapes()
{
    shapes_.clear();
    shapeIndex_.clear();
}

void ErGroup::orderAs(const std::vector<RenderNode*>& children)
{
    std::unordered_map<const RenderNode*, size_t> rank;
    for (size_t i = 0; i < children.size(); ++i)
        rank.emplace(children[i], i);
    orderIndexed(groupIndex_, groups_, rank);
    orderIndexed(shapeIndex_, shapes_, rank);
    // The next walk starts at the first child again, so the hints do too.
    groupHint_ = 0;
    shapeHint_ = 0;
}

ErGroup* ErGroup::makeProxyGroup(RenderNode* node)
{
    proxyGroup.reset();
    if (node)
        proxyGroup = std::make_unique<ErGroup>(node);
    return proxyGroup.get();
}

const qwk::DBoundingBox& ErGroup::computeBounds()
{
    qwk::DBoundingBox box;
    box.valid = true;
    // Subgroups are measured afresh, but shapes contribute the bounds of their last computeBounds,
    // so changed shapes must be measured first. Boxes are united as they stand, without a group
    // matrix, and so must share one coordinate system.
    for (const auto& g : groups_) {
        const qwk::DBoundingBox& b = g->computeBounds();
        if (b.valid)
            box.unite(b);
    }
    for (const auto& s : shapes_)
        if (s->geometry && s->bounds.valid)
            box.unite(s->bounds);
    // A Collision proxy is not drawn and stays out of the group's box, but
    // collision tests it by its own.
    if (proxyGroup)
        proxyGroup->computeBounds();
    if (!box.valid) {
        box.reset();
        box.valid = true;
    }
    bounds = box;
    return bounds;
}

} // namespace vrml
