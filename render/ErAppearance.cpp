/*
 * Keeps the engine's own copies of appearance nodes: each update copies the node's values and
 * matches the child records to the nodes now linked. Records are identified by their render node,
 * so one whose node is still there is reused and the others are dropped or made anew.
 * ErAppearance::update drives the updates of the single and multiple textures and their
 * transforms, and the queries then answer from the records alone. Each texture record holds a
 * reference on its image.
 */
#include "render/ErAppearance.h"

#include "base/Image.h"
#include "base/ImageHandle.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"

#include <unordered_set>

namespace vrml {

namespace {

// Two components are grey with alpha, four are RGB with alpha. A count of 0, meaning no image,
// gives false.
bool hasAlpha(int components)
{
    return components == 2 || components == 4;
}

// Makes the record mirror the node: a record of another node is replaced.
template <class Record> Record* recordFor(std::unique_ptr<Record>& slot, RenderNode* node)
{
    // A record is tied to its node when constructed, so it cannot be turned over to another one;
    // the new record starts without the old one's state.
    if (slot && slot->renderNode() != node)
        slot.reset();
    if (!slot)
        slot = std::make_unique<Record>(node);
    return slot.get();
}

// Drops every record whose node is not kept, keeping the order.
template <class Record>
void pruneRecords(std::vector<std::unique_ptr<Record>>& records, const std::vector<RenderNode*>& keep)
{
    // A set makes each lookup cheap, whatever the number of nodes kept.
    const std::unordered_set<const RenderNode*> kept(keep.begin(), keep.end());
    std::erase_if(records, [&](const std::unique_ptr<Record>& r) { return !kept.count(r->renderNode()); });
}

template <class Record>
Record* findRecord(const std::vector<std::unique_ptr<Record>>& records, const RenderNode* node, int& index)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i]->renderNode() == node) {
            index = static_cast<int>(i);
            return records[i].get();
        }
    // With no match the index is -1, which the update methods use to tell a new node from a known
    // one.
    index = -1;
    return nullptr;
}

} // namespace

ErTexture::~ErTexture()
{
    if (image_)
        image_->release();
}

void ErTexture::update(const RnTexture& texture)
{
    TextureValues::operator=(texture);
    setImage(texture.image());
}

void ErTexture::setImage(qwk::ImageHandle* image)
{
    // Retaining before releasing matters when both are the same handle: the other way round, its
    // last reference could go before it is taken again.
    if (image)
        image->retain();
    if (image_)
        image_->release();
    image_ = image;
    // Cleared on each call, even for the same handle, so that a GL texture found for an earlier
    // image is not used with this one.
    glTexture_ = nullptr;
}

int ErTexture::imageComponents() const
{
    // Gives 0 both without a handle and with a handle that has no image yet.
    return image_ && image_->image() ? image_->image()->components() : 0;
}

void ErMultiTexture::update(RnMultiTexture& node)
{
    alpha = node.alpha;
    color = node.color;
    functionCodes = node.functionCodes;
    colorModeCodes = node.colorModeCodes;
    alphaModeCodes = node.alphaModeCodes;
    sourceCodes = node.sourceCodes;
    std::vector<RenderNode*> children;
    node.collectChildren(children, 0);
    // Example: with records A, B, C and children C, A, D, pruning leaves A, C. The loop takes C
    // from index 1, then A from index 0, and makes a record for D, so the result follows the
    // node's order: C, A, D.
    pruneTextures(children);
    std::vector<std::unique_ptr<ErTexture>> ordered;
    for (RenderNode* child : children) {
        auto* texture = asRnTexture(child);
        if (!texture)
            continue;
        // Children that are not plain textures are skipped above, so an index in textures need not
        // match the child's position in the node.
        int index = -1;
        findRecord(textures, child, index);
        std::unique_ptr<ErTexture> record =
            index >= 0 ? std::move(textures[static_cast<size_t>(index)]) : std::make_unique<ErTexture>(child);
        // The slot emptied by the move has to go at once, since findRecord dereferences every
        // record it passes. A node listed twice thus gets its old record the first time and a new
        // one the second.
        if (index >= 0)
            textures.erase(textures.begin() + index);
        record->update(*texture);
        ordered.push_back(std::move(record));
    }
    textures = std::move(ordered);
    // Gives back the children collected above; this comes last because the loop still works on
    // them.
    releaseRenderNodes(children);
}

ErTexture* ErMultiTexture::findTexture(const RenderNode* node, int& index) const
{
    return findRecord(textures, node, index);
}

void ErMultiTexture::pruneTextures(const std::vector<RenderNode*>& keep)
{
    pruneRecords(textures, keep);
}

bool ErMultiTexture::hasAlphaTexture() const
{
    // One texture with alpha is enough; textures without an image count as opaque.
    for (const auto& t : textures)
        if (hasAlpha(t->imageComponents()))
            return true;
    return false;
}

bool ErMultiTexture::anyTextureLoaded() const
{
    for (const auto& t : textures)
        if (t->image())
            return true;
    return false;
}

void ErMultiTextureTransform::update(RnMultiTextureTransform& node)
{
    std::vector<RenderNode*> children;
    node.collectChildren(children, 0);
    // The same matching as in ErMultiTexture::update: surviving records are moved over in the
    // node's order, and new nodes get new records.
    pruneTransforms(children);
    std::vector<std::unique_ptr<ErTextureTransform>> ordered;
    for (RenderNode* child : children) {
        auto* transform = asRnTextureTransform(child);
        if (!transform)
            continue;
        int index = -1;
        findRecord(transforms, child, index);
        std::unique_ptr<ErTextureTransform> record = index >= 0
                                                         ? std::move(transforms[static_cast<size_t>(index)])
                                                         : std::make_unique<ErTextureTransform>(child);
        if (index >= 0)
            transforms.erase(transforms.begin() + index);
        // The cast limits the assignment to the transform values, leaving the record's tie to its
        // node alone.
        static_cast<TextureTransformValues&>(*record) = *transform;
        ordered.push_back(std::move(record));
    }
    transforms = std::move(ordered);
    releaseRenderNodes(children);
}

ErTextureTransform* ErMultiTextureTransform::findTransform(const RenderNode* node, int& index) const
{
    return findRecord(transforms, node, index);
}

void ErMultiTextureTransform::pruneTransforms(const std::vector<RenderNode*>& keep)
{
    pruneRecords(transforms, keep);
}

// An appearance without textures is ready; otherwise both the single and the multiple texture,
// where present, must be.
bool ErAppearance::isReady() const
{
    if (texture && !texture->isReady())
        return false;
    return !multiTexture || multiTexture->isReady();
}

void ErAppearance::update(const RnAppearance& appearance)
{
    AppearanceValues::operator=(appearance);

    // The four parts follow one pattern: a linked node gets a matching record, and an empty link
    // drops the record, so that nothing of a removed node lingers.
    if (RnTexture* node = appearance.texture.get())
        recordFor(texture, node)->update(*node);
    else
        texture.reset();
    if (RnTextureTransform* node = appearance.textureTransform.get())
        static_cast<TextureTransformValues&>(*recordFor(textureTransform, node)) = *node;
    else
        textureTransform.reset();
    if (RnMultiTexture* node = appearance.multiTexture.get())
        recordFor(multiTexture, node)->update(*node);
    else
        multiTexture.reset();
    if (RnMultiTextureTransform* node = appearance.multiTextureTransform.get())
        recordFor(multiTextureTransform, node)->update(*node);
    else
        multiTextureTransform.reset();
}

bool ErAppearance::isTransparent() const
{
    // Any of three sources suffices: the transparency value, an alpha channel in the single
    // texture, or one in a multi-texture. The answer can change once an image arrives, as its
    // components are unknown before.
    if (transparency > 0.0)
        return true;
    if (texture && hasAlpha(texture->imageComponents()))
        return true;
    return multiTexture && multiTexture->hasAlphaTexture();
}

int ErAppearance::textureUnitCount() const
{
    // A single texture takes precedence over a multi-texture, whose count is then ignored.
    if (texture)
        return 1;
    if (multiTexture)
        return static_cast<int>(multiTexture->textures.size());
    return 0;
}

} // namespace vrml
