// The grid's popups for two and three numbers: frameless tool windows under a
// cell with one labelled box per component. Enter reports the value, Escape cancels.
#pragma once

#include "base/Points.h"

#include <QPoint>
#include <QWidget>
#include <vector>

class CtrlVec2DParent;
class CtrlVec3DParent;
class QLineEdit;
class QRect;

// The shared body: boxes, their texts and the check of Enter.
class CtrlVecPopup : public QWidget {
    Q_OBJECT

  public:
    // The screen position of the popup's top-left corner when it opened.
    QPoint recordedTopLeft() const { return m_topLeft; }
    QLineEdit* box(int component) const { return m_boxes[component]; }
    virtual void detachParent() = 0;

  protected:
    CtrlVecPopup(const double* values, int count, int firstControlId, QWidget* grid);
    void placeAt(const QPoint& screenTopLeft);
    // Reads every box into values; a box whose text is not one whole number
    // is reported by name and gets the focus, and nothing is read (false).
    bool readValues(double* values);
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void done() = 0;
    virtual void cancel() = 0;

  private:
    std::vector<QLineEdit*> m_boxes;
    QPoint m_topLeft;
};

class CtrlVec2D : public CtrlVecPopup {
    Q_OBJECT

  public:
    CtrlVec2D(CtrlVec2DParent* parent, const qwk::Point2D& value, QWidget* grid);
    const qwk::Point2D& value() const { return m_value; }
    void detachParent() override { m_parent = nullptr; }

  private:
    friend CtrlVec2D* createCellVec2D(QWidget*, CtrlVec2DParent*, const qwk::Point2D&, const QRect&);
    void done() override;
    void cancel() override;

    CtrlVec2DParent* m_parent;
    qwk::Point2D m_value;
};

class CtrlVec3D : public CtrlVecPopup {
    Q_OBJECT

  public:
    CtrlVec3D(CtrlVec3DParent* parent, const qwk::Point3D& value, QWidget* grid);
    const qwk::Point3D& value() const { return m_value; }
    void detachParent() override { m_parent = nullptr; }

  private:
    friend CtrlVec3D* createCellVec3D(QWidget*, CtrlVec3DParent*, const qwk::Point3D&, const QRect&);
    void done() override;
    void cancel() override;

    CtrlVec3DParent* m_parent;
    qwk::Point3D m_value;
};

// Open the popup with its top-left corner at the cell's bottom-left corner
// (cellRect in screen coordinates, bottom edge exclusive).
CtrlVec2D* createCellVec2D(QWidget* grid, CtrlVec2DParent* parent, const qwk::Point2D& value,
                           const QRect& cellRect);
CtrlVec3D* createCellVec3D(QWidget* grid, CtrlVec3DParent* parent, const qwk::Point3D& value,
                           const QRect& cellRect);
