// The four interfaces through which the grid's in-place editors report back:
// an editor never stores a value, its parent (the grid) reads and stores it.
#pragma once

namespace qwk {
struct Point2D;
struct Point3D;
} // namespace qwk

class CtrlComboBoxParent {
  public:
    virtual void onComboBoxDone() = 0;
    virtual void onComboBoxCancel() = 0;

  protected:
    ~CtrlComboBoxParent() = default;
};

class CtrlEditParent {
  public:
    virtual void onEditDone() = 0;
    virtual void onEditCancel() = 0;
    // key: the virtual-key code of Tab, Up or Down.
    virtual void onEditNavigate(int key) = 0;

  protected:
    ~CtrlEditParent() = default;
};

class CtrlVec2DParent {
  public:
    virtual void onVec2DDone(const qwk::Point2D& value) = 0;
    virtual void onVec2DCancel() = 0;

  protected:
    ~CtrlVec2DParent() = default;
};

class CtrlVec3DParent {
  public:
    virtual void onVec3DDone(const qwk::Point3D& value) = 0;
    virtual void onVec3DCancel() = 0;

  protected:
    ~CtrlVec3DParent() = default;
};
