// A world with a view that draws on an off-screen surface counting its
// frames, on a clock the test moves by hand, and a listener that records
// the view attributes it hears.
#pragma once

#include "tests/common/RequireEnv.h"
#include "tests/runtime/HandClock.h"
#include "tests/runtime/WorldFixture.h"

#include "base/Colors.h"
#include "base/Image.h"
#include "docmodel/GenAttrListener.h"
#include "docmodel/GenEvent.h"
#include "render/DrawingSurface.h"
#include "render/EglSurface.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "view3d/G3dUserNav.h"
#include "view3d/G3dView.h"
#include "view3d/SceneSnapshot.h"
#include "view3d/View3D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace vrml::test {

// An EGL pbuffer that counts the frames presented on it and can be made to
// fail when its context is made current.
class CountingSurface : public DrawingSurface {
  public:
    explicit CountingSurface(std::unique_ptr<EglSurface> inner) : inner(std::move(inner)) {}

    bool makeCurrent() override
    {
        if (throwOnMakeCurrent)
            throw std::runtime_error("the context is lost");
        return inner->makeCurrent();
    }
    bool isCurrent() override { return inner->isCurrent(); }
    void doneCurrent() override { inner->doneCurrent(); }
    void swapBuffers() override { ++frames; }
    int width() const override { return inner->width(); }
    int height() const override { return inner->height(); }
    void* getProcAddress(const char* name) const override { return inner->getProcAddress(name); }

    std::unique_ptr<EglSurface> inner;
    int frames = 0;
    bool throwOnMakeCurrent = false;
};

// Counts the events of each attribute it observes; onEvent runs on each.
class RecordingListener : public qwk::GenAttrListener {
  public:
    void handleAttrEvent(const qwk::GenAttrEvent& event) override
    {
        ++heard[event.attrName];
        if (onEvent)
            onEvent(event);
    }
    std::wstring listenerName() const override { return L"RecordingListener"; }
    int count(const std::wstring& name) const
    {
        auto it = heard.find(name);
        return it == heard.end() ? 0 : it->second;
    }

    std::map<std::wstring, int> heard;
    std::function<void(const qwk::GenAttrEvent&)> onEvent;
};

// Attaches a view of the given size to the locale's world, drawing on the
// surface with the fixtures' clear colour and with the tick's sleep off.
inline View3D* attachSizedView(Locale& locale, DrawingSurface* surface, int width, int height)
{
    View3D* view = locale.attachView(surface, false);
    if (!view)
        return nullptr;
    view->setTickSleep(std::chrono::microseconds(0));
    RenderMan& man = *view->getRenderMan();
    man.windowWidth = width;
    man.windowHeight = height;
    man.setBackgroundColor(qwk::Color3F(0.2f, 0.4f, 0.6f));
    return view;
}

struct Rgb {
    int r, g, b;
    bool near(const Rgb& o) const
    {
        return std::abs(r - o.r) <= 3 && std::abs(g - o.g) <= 3 && std::abs(b - o.b) <= 3;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb pixelOf(const qwk::Image& image, int x, int y)
{
    const uint8_t* p = image.pixelAt(x, y);
    return p ? Rgb{p[0], p[1], p[2]} : Rgb{-1, -1, -1};
}

// A red box of side 2 at the origin, under the Transform T: red whether lit
// or not, and red as its outline.
constexpr const char* kRedBox =
    "DEF T Transform { children Shape {\n"
    "  appearance Appearance { material DEF M Material { diffuseColor 1 0 0 emissiveColor 1 0 0 } }\n"
    "  geometry DEF B Box { } } }\n";

constexpr Rgb kRed{255, 0, 0};
// The clear colour the fixture gives the view.
constexpr Rgb kClear{51, 102, 153};

class ViewTickTest : public WorldTest {
  public:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        WorldTest::SetUp();
        int maxWidth = 0, maxHeight = 0;
        if (!EglSurface::maximumSize(maxWidth, maxHeight))
            ORVEL_ENV_MISSING() << "no EGL display";
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        std::unique_ptr<EglSurface> egl = EglSurface::create(kSize, kSize);
        ASSERT_NE(egl, nullptr);
        surface = std::make_unique<CountingSurface>(std::move(egl));
        view = attachSizedView(*locale, surface.get(), kSize, kSize);
        ASSERT_NE(view, nullptr);
        clock.emplace();
        clock->setTo(1.0);
    }
    void TearDown() override
    {
        if (view)
            man().afterFrame();
        WorldTest::TearDown();
    }

    RenderMan& man() { return *view->getRenderMan(); }
    G3dView& element() { return *view->getViewElem(); }
    int frames() const { return surface->frames; }
    // The clock moved on by seconds, then one tick.
    bool tickAfter(double seconds)
    {
        clock->advance(seconds);
        return view->idleStep();
    }
    // Ticks 0.04 s apart until one changes nothing (the first frames frame
    // the scene box).
    void settle()
    {
        for (int i = 0; i < 10 && tickAfter(0.04); ++i) {
        }
    }
    Rgb pixel(int x, int y)
    {
        std::unique_ptr<qwk::Image> picture = surface->inner->readPixels();
        return picture ? pixelOf(*picture, x, y) : Rgb{-1, -1, -1};
    }
    Rgb centre() { return pixel(kSize / 2, kSize / 2); }
    // Places the active layer's viewer, as a navigation move does.
    void placeViewer(const qwk::Point3D& position)
    {
        PLayer* layer = locale->activeLayer();
        ASSERT_NE(layer, nullptr);
        layer->g3dUserNav()->setPosition(position);
        layer->userNav().updateViewerMatrix();
    }

    std::unique_ptr<CountingSurface> surface;
    View3D* view = nullptr;
    std::optional<HandClock> clock;
};

// A scene file read as the snapshot tool reads it and shown by a view on a
// 128 x 128 surface, frame by frame on the hand clock.
class SceneFileViewTest : public ::testing::Test {
  protected:
    static constexpr int kSide = 128;

    void SetUp() override
    {
        int maxWidth = 0, maxHeight = 0;
        if (!EglSurface::maximumSize(maxWidth, maxHeight))
            ORVEL_ENV_MISSING() << "no EGL display";
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        surface = EglSurface::create(kSide, kSide);
        ASSERT_NE(surface, nullptr);
    }
    void TearDown() override { locale.reset(); }

    // Writes the classic scene text to a file, reads it and opens it in a view.
    void open(const std::string& sceneText)
    {
        const std::string path = folder.write("scene.wrl", "#VRML V2.0 utf8\n" + sceneText);
        document = std::make_unique<G3dDoc>(widen(path), &errors, false);
        ASSERT_TRUE(document->loadFile(widen(path)));
        locale = openSceneForView(*document, surface.get(), &errors);
        ASSERT_NE(locale, nullptr);
        view = locale->view();
        view->setTickSleep(std::chrono::microseconds(0));
        view->getRenderMan()->setBackgroundColor(qwk::Color3F(0.2f, 0.4f, 0.6f));
        view->getRenderMan()->windowWidth = kSide;
        view->getRenderMan()->windowHeight = kSide;
        clock.setTo(1.0);
    }
    // The clock moved on by seconds, then one tick.
    bool tickAfter(double seconds)
    {
        clock.advance(seconds);
        return view->idleStep();
    }
    void settle()
    {
        for (int i = 0; i < 10 && tickAfter(0.04); ++i) {
        }
    }
    Rgb pixel(int x, int y) { return pixelOf(*surface->readPixels(), x, y); }
    Rgb centre() { return pixel(kSide / 2, kSide / 2); }

    HandClock clock;
    RecordingErrors errors;
    ScratchFolder folder;
    std::unique_ptr<G3dDoc> document;
    std::unique_ptr<EglSurface> surface;
    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

} // namespace vrml::test
