// What the GL tests of the dialogs with a 3D preview share: showing the
// preview with a drawing context, and the pixels of the strip dialogs, whose
// stripPointOfPixel maps a device pixel to a point of the strip's plane.
#pragma once

#include "appframe/WnCButton.h"
#include "tests/common/NextFrame.h"

#include <QImage>
#include <QOpenGLContext>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <set>

namespace testsupport {

// Waits for the window to show and the preview's host to make its drawing
// context; false where the display gives no OpenGL.
inline bool previewHasGl(WnCButton* host, QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    host->grabFramebuffer();
    return host->context() && host->context()->isValid();
}

// previewHasGl, then the host's first frame drawn.
inline bool showPreview(WnCButton* host, QWidget* window)
{
    if (!previewHasGl(host, window))
        return false;
    nextFrame(*host);
    return true;
}

// The device pixel of a point of the strip (the framebuffer's and the view's
// pixels): stripPointOfPixel inverted by a search along each axis, so the test
// holds no layout sums.
template <class Dialog> QPoint stripPixelOf(Dialog& dialog, double x, double y)
{
    const double ratio = dialog.preview().host()->devicePixelRatioF();
    const int w = static_cast<int>(dialog.preview().host()->width() * ratio);
    const int h = static_cast<int>(dialog.preview().host()->height() * ratio);
    int bestX = 0;
    int bestY = 0;
    for (int px = 0; px < w; ++px)
        if (std::abs(dialog.stripPointOfPixel(px, 0).x - x) <
            std::abs(dialog.stripPointOfPixel(bestX, 0).x - x))
            bestX = px;
    for (int py = 0; py < h; ++py)
        if (std::abs(dialog.stripPointOfPixel(0, py).y - y) <
            std::abs(dialog.stripPointOfPixel(0, bestY).y - y))
            bestY = py;
    return QPoint(bestX, bestY);
}

// The widget point of a device pixel of the preview, where the pointer events go.
template <class Dialog> QPoint previewWidgetPoint(Dialog& dialog, QPoint devicePixel)
{
    const double ratio = dialog.preview().host()->devicePixelRatioF();
    return QPoint(static_cast<int>(std::lround(devicePixel.x() / ratio)),
                  static_cast<int>(std::lround(devicePixel.y() / ratio)));
}

// How many colours the square of pixels within `reach` of the picture's
// centre shows: one for a flat face, many for a textured one.
inline std::size_t coloursAroundCentre(const QImage& image, int reach)
{
    std::set<QRgb> colours;
    const QPoint centre(image.width() / 2, image.height() / 2);
    for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
        for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace testsupport
