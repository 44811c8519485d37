#include "view3d/X3dModelBuilder.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"

namespace vrml {

namespace {

constexpr int kLayout = 174;
constexpr int kLayoutLayer = 176;

qwk::StringList pair(const std::wstring& a, const std::wstring& b)
{
    qwk::StringList list;
    list.add(a);
    list.add(b);
    return list;
}

} // namespace

ZNode buildLayoutLayer(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                       int widthPixels, int heightPixels)
{
    ZNode layoutLayer = layerSet.field(L"layers").appendNewNode(kLayoutLayer);
    ZNode layout = layoutLayer.field(L"layout").createNode(kLayout);
    layout.field(L"align").setStringList(pair(align1, align2));
    qwk::DoubleList size;
    size.add(widthPixels);
    size.add(heightPixels);
    layout.field(L"size").setDoubleList(size);
    const qwk::StringList pixels = pair(L"PIXEL", L"PIXEL");
    layout.field(L"sizeUnits").setStringList(pixels);
    layout.field(L"offsetUnits").setStringList(pixels);
    layout.field(L"scaleMode").setStringList(pixels);
    return layoutLayer;
}

} // namespace vrml
