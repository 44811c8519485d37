#include "appframe/WToolBarCombo.h"

WToolBarCombo::WToolBarCombo(QWidget* parent) : QComboBox(parent)
{
    // activated fires for choices by mouse or key only, never for
    // setCurrentIndex, so the program can select without calling back.
    connect(this, &QComboBox::activated, this, [this](int index) { onTextChosen(itemText(index)); });
}

void WToolBarCombo::onTextChosen(const QString&) {}
