// A view over a small scene, drawn once so that picking has its records, in a
// 500 x 500 window, with mode handlers bound to a recording SysView and an
// AppView that records its context menus.
#pragma once

#include "tests/appframe/core/RecordingApp.h"
#include "tests/runtime/WorldFixture.h"

#include "appframe/core/AppModifiers.h"
#include "base/Points.h"
#include "view3d/G3dView.h"
#include "view3d/ModeWorker.h"
#include "view3d/MwModeHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vrml::test {

using appframe::test::Log;

class MenuRecordingView : public appframe::test::RecordingAppView {
  public:
    MenuRecordingView(SysView* sysView, Log& log) : RecordingAppView(sysView, log), menuLog(log) {}
    bool onContextMenu(const std::wstring& name, int x, int y) override
    {
        menuLog.push_back("onContextMenu " + appframe::test::narrow(name) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        return true;
    }

  private:
    Log& menuLog;
};

struct Pose {
    qwk::Point3D position;
    qwk::Point3D direction;
};

class ModeTest : public ViewWorldTest {
  protected:
    static constexpr int kSide = 500;

    void TearDown() override
    {
        handlers.clear();
        ViewWorldTest::TearDown();
    }
    // Builds the scene and draws it once.
    void show(const std::string& scene)
    {
        build(scene);
        redraw();
    }
    void redraw()
    {
        fullUpdate();
        man().windowWidth = kSide;
        man().windowHeight = kSide;
        man().draw();
    }
    // The handler bound as a view registers it, then activated and attached.
    template <class Handler> Handler* use(Handler* handler)
    {
        handlers.emplace_back(handler);
        handler->bindView(&sysView, &appView);
        handler->setView(view);
        handler->activate();
        handler->attach();
        return handler;
    }
    template <class Handler> Handler* use() { return use(new Handler); }
    // The viewer at (0, 0, 10) looking at the origin.
    void resetPose()
    {
        view->setUserNavPosition(qwk::Point3D(0, 0, 10));
        view->lookAtPoint(qwk::Point3D(0, 0, 0));
    }
    Pose pose() const { return {view->getUserNavPosition(), view->getViewDirection()}; }
    static bool samePose(const Pose& a, const Pose& b, double tolerance = 1e-6)
    {
        return a.position.distance(b.position) < tolerance && a.direction.distance(b.direction) < tolerance;
    }
    bool moved(const Pose& before) const { return !samePose(before, pose(), 1e-9); }

    Log log;
    appframe::test::RecordingSysView sysView{log};
    MenuRecordingView appView{&sysView, log};
    AppModifiers none;
    std::vector<std::unique_ptr<MwModeHandler>> handlers;
};

inline std::ostream& operator<<(std::ostream& out, const Pose& p)
{
    return out << "(" << p.position.x << ", " << p.position.y << ", " << p.position.z << ") looking ("
               << p.direction.x << ", " << p.direction.y << ", " << p.direction.z << ")";
}

} // namespace vrml::test
