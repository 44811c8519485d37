// The listener part of the editor's main frame ("MainFrame"): every
// attribute event it hears goes to the frame's onGenEvent.
#pragma once

#include "docmodel/GenAttrListener.h"
#include "editor/frame/CMainFrame.h"

class MainFrameListener : public qwk::GenAttrListener {
  public:
    explicit MainFrameListener(CMainFrame& frame) : frame_(frame) {}
    void handleAttrEvent(const qwk::GenAttrEvent& event) override { frame_.onGenEvent(event); }
    std::wstring listenerName() const override { return L"MainFrame"; }

  private:
    CMainFrame& frame_;
};
