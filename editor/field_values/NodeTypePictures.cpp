#include "editor/field_values/NodeTypePictures.h"

#include "appframe/BitmapSource.h"
#include "editor/field_values/NodePictures.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>

namespace {

constexpr int kUnknownPictureId = 7600;

// The tree's picture of the same node: the icon ids run 7600 + type id with
// one step back past the unused type id 182, the tree's 7200 + type id; the
// prototype marks are the tree's instance pictures 128 and 129.
int treeBitmapId(int resourceId)
{
    if (resourceId == 7728)
        return kNodeBitmapFirst + 128;
    if (resourceId == 7729)
        return kNodeBitmapFirst + 129;
    const int typeId = resourceId <= 7781 ? resourceId - 7600 : resourceId - 7599;
    return kNodeBitmapFirst + typeId;
}

QImage sourceImage(int resourceId)
{
    if (resourceId < kUnknownPictureId)
        return {};
    return nodePictures().bitmap(treeBitmapId(resourceId));
}

// Black marks the transparent pixels of the source pictures.
QPixmap withMask(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor)));
    return pixmap;
}

int& madeCount()
{
    static int made = 0;
    return made;
}

std::map<int, QIcon>& madePictures()
{
    static std::map<int, QIcon> pictures;
    return pictures;
}

} // namespace

bool hasNodeTypePicture(int resourceId)
{
    return !sourceImage(resourceId).isNull();
}

const QIcon& nodeTypePicture(int resourceId)
{
    if (!hasNodeTypePicture(resourceId))
        resourceId = kUnknownPictureId;
    auto& pictures = madePictures();
    auto found = pictures.find(resourceId);
    if (found != pictures.end())
        return found->second;
    const QImage small = sourceImage(resourceId);
    QIcon icon;
    icon.addPixmap(withMask(small));
    icon.addPixmap(withMask(drawNodePicture(treeBitmapId(resourceId) - kNodeBitmapFirst, 32)));
    ++madeCount();
    return pictures.emplace(resourceId, icon).first->second;
}

int nodeTypePicturesMade()
{
    return madeCount();
}
