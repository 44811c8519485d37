/*
 * Paints the application icon in code as a shaded cube and builds the About box that shows it.
 * Three filled faces make one pixmap, and three such pixmaps of different sizes make the icon,
 * from which the dialog takes its picture. The box is laid out in its constructor and run modally
 * from a stack object, so it is gone when the run function returns.
 */
#include "editor/frame/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One cube seen from above right: top, left and right faces in three shades.
QPixmap paintCube(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels, so without this fill the area around the cube would
    // show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // Corners are fractions of the size, so the cube scales: at 32 pixels the top corner lies at
    // (16, 1.92) and the left one at (2.56, 8.96).
    const QPointF top(s * 0.5, s * 0.06), left(s * 0.08, s * 0.28), right(s * 0.92, s * 0.28);
    const QPointF centre(s * 0.5, s * 0.5), bottomLeft(s * 0.08, s * 0.72), bottomRight(s * 0.92, s * 0.72);
    const QPointF bottom(s * 0.5, s * 0.94);
    // Needs at least one corner, since the first is read unchecked; closeSubpath draws the last
    // edge back to it.
    const auto face = [&painter](std::initializer_list<QPointF> corners, const QColor& colour) {
        QPainterPath path;
        const QPointF* first = corners.begin();
        path.moveTo(*first);
        for (const QPointF* p = first + 1; p != corners.end(); ++p)
            path.lineTo(*p);
        path.closeSubpath();
        painter.fillPath(path, colour);
        painter.strokePath(path, QPen(QColor(30, 40, 70), 1.0));
    };
    face({top, right, centre, left}, QColor(120, 170, 240));
    face({left, centre, bottom, bottomLeft}, QColor(50, 90, 170));
    face({centre, right, bottomRight, bottom}, QColor(80, 130, 210));
    return pixmap;
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addPixmap(paintCube(size));
    return icon;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About OrvelX3D"));
    auto* picture = new QLabel(this);
    // Object names are the control ids as decimal text, here "128", so findChild can look a
    // control up by id.
    picture->setObjectName(QString::number(kIcon));
    picture->setPixmap(applicationIcon().pixmap(32, 32));
    auto* version = new QLabel(QStringLiteral("OrvelX3D Version 1.7.10"), this);
    version->setObjectName(QString::number(kVersionText));
    auto* description = new QLabel(QStringLiteral("Editor and viewer for X3D and VRML97 scenes"), this);
    description->setObjectName(QString::number(kDescriptionText));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QString::number(kOk));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(description);
    // The row has no parent until addLayout below hands it to the dialog's own layout.
    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void runAboutBox(QWidget* parent)
{
    CAboutDlg dialog(parent);
    dialog.exec();
}
