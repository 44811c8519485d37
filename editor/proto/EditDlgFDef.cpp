/*
 * Runs the dialog that defines one field, working on a detached element, m_holder, that carries
 * the value while the controls carry name, type and access. Choosing another type replaces the
 * holder with a fresh one; changing the value or pressing OK rebuilds it from the controls and
 * keeps the value if the type is the same. The container is touched only in accept, after refusal
 * has found nothing to object to, so cancelling leaves it as it was.
 */
#include "editor/proto/EditDlgFDef.h"

#include "appframe/QtText.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldDefaultValue.h"
#include "editor/field_values/FieldValueSummary.h"
#include "editor/proto/ProtoNameRules.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

using vrml::G3dBase;
using vrml::G3dField;

namespace {

// The bits add up: 1 for Field, 2 for EventIn, 4 for EventOut. "Field, EventOut" is therefore 1 +
// 4 = 5 and ExposedField is 1 + 2 + 4 = 7. The constructor fills the access list in this order.
constexpr std::array<std::pair<const wchar_t*, int>, 7> kAccessTexts{{
    {L"Field", 1},
    {L"EventIn", 2},
    {L"EventOut", 4},
    {L"ExposedField", 7},
    {L"Field, EventIn", 3},
    {L"Field, EventOut", 5},
    {L"EventIn, EventOut", 6},
}};

std::wstring comboText(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? std::wstring() : fromQString(combo->currentText());
}

// findText answers -1 for a text that is not in the list, and setCurrentIndex(-1) then leaves
// nothing selected, which comboText reports as an empty text.
void selectText(QComboBox* combo, const std::wstring& text)
{
    combo->setCurrentIndex(combo->findText(toQString(text), Qt::MatchExactly));
}

} // namespace

// A text outside the table, such as the empty one of an unselected list, counts as Field (1). This
// lets a value be edited before an access is chosen; refusal still demands a choice at OK.
int EditDlgFDef::accessBitsOfText(const std::wstring& text)
{
    for (const auto& [name, bits] : kAccessTexts)
        if (text == name)
            return bits;
    return 1;
}

// Bits without an entry, such as 0, give an empty text, which leaves the access list unselected.
std::wstring EditDlgFDef::accessTextOfBits(int bits)
{
    for (const auto& [name, b] : kAccessTexts)
        if (bits == b)
            return name;
    return L"";
}

EditDlgFDef::EditDlgFDef(qwk::GenElem* container, int index) : m_container(container), m_index(index)
{
    setWindowTitle(QStringLiteral("Field Definition"));
    setMinimumDialogUnits(256, 118);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_name = makeEdit(6242);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("6240"));
    m_access = new QComboBox(this);
    m_access->setObjectName(QStringLiteral("6241"));
    m_valueLabel = makeLabel(6245, L"Current Value");
    m_value = makeLabel(6244, L"");
    m_changeValue = makeButton(6243, L"Change Value");
    grid->addWidget(new QLabel(QStringLiteral("Field Name"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Field Type"), this), 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Access"), this), 2, 0);
    grid->addWidget(m_access, 2, 1);
    grid->addWidget(m_valueLabel, 3, 0);
    grid->addWidget(m_value, 3, 1);
    grid->addWidget(m_changeValue, 3, 2);
    layout->addLayout(grid);
    addOkCancel(layout);

    qwk::StringList types;
    qwk::listFieldTypeNames(types);
    for (int i = 0; i < types.count(); ++i)
        m_type->addItem(toQString(types.get(i)));
    for (const auto& [name, bits] : kAccessTexts)
        m_access->addItem(toQString(name));

    std::wstring name;
    std::wstring typeName;
    std::wstring accessText;
    if (m_index >= 0) {
        if (qwk::GenElem* field = G3dBase::getFieldElem(m_container, m_index)) {
            const int type = G3dBase::type(field);
            const int bits = G3dBase::accessType(field);
            name = G3dBase::getName(field);
            typeName = qwk::fieldTypeName(type);
            accessText = accessTextOfBits(bits);
            if (type != 0) {
                // The holder is a separate element with a copy of the field's value, so editing
                // the value in the dialog does not alter the field in the container.
                m_holder.reset(vrml::newFieldElem(name, type, bits));
                if (const qwk::GenValue* value = G3dField(field).value())
                    G3dField(m_holder.get()).setValueUndoable(*value);
                m_valueText = fieldValueSummary(type, G3dField(m_holder.get()));
            }
        }
    }
    m_name->setText(toQString(name));
    // For a new field both texts are empty. Filling a combo box makes its first item current, so
    // this call is also what clears that choice and makes the user pick one.
    selectText(m_type, typeName);
    selectText(m_access, accessText);
    showValueText();
    onAccessChanged();
    // Connected only after the starting selection is made: otherwise selecting the type would run
    // onTypeChanged and replace the copied value with the type's initial one.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { onTypeChanged(); });
    connect(m_access, &QComboBox::currentIndexChanged, this, [this] { onAccessChanged(); });
    connect(m_changeValue, &QPushButton::clicked, this, [this] { onChangeValue(); });
}

// The texts accepted here are those whose bits include 1, namely 1, 7, 3 and 5, plus the empty
// text of a list with no choice yet. Fields that hold nodes have no value row whatever their
// access.
bool EditDlgFDef::valueRowShown() const
{
    const std::wstring access = comboText(m_access);
    const int code = qwk::fieldTypeCode(comboText(m_type));
    const bool settable = access.empty() || access == L"Field" || access == L"ExposedField" ||
                          access == L"Field, EventIn" || access == L"Field, EventOut";
    return settable && code != qwk::kTypeSFNode && code != qwk::kTypeMFNode;
}

void EditDlgFDef::showValueText()
{
    m_value->setText(toQString(m_valueText));
}

void EditDlgFDef::onTypeChanged()
{
    const int code = qwk::fieldTypeCode(comboText(m_type));
    if (code != 0) {
        // A new type starts from its initial value.
        m_holder.reset(vrml::newFieldElem(L"", code, 7));
        m_valueText = fieldValueSummary(code, G3dField(m_holder.get()));
    } else {
        m_holder.reset();
        m_valueText.clear();
    }
    m_changeValue->setVisible(valueRowShown());
    showValueText();
}

void EditDlgFDef::onAccessChanged()
{
    const bool shown = valueRowShown();
    m_changeValue->setVisible(shown);
    m_valueLabel->setVisible(shown);
    m_value->setVisible(shown);
}

// The former holder is moved into old so that it lives until its value has been copied; it is
// disposed of on return. The test for code 0 matters when there was no holder and no type is
// chosen: both codes are then 0 and old is null.
void EditDlgFDef::rebuildDefinition()
{
    const int code = qwk::fieldTypeCode(comboText(m_type));
    const int bits = accessBitsOfText(comboText(m_access));
    DetachedElemPtr old = std::move(m_holder);
    const int oldType = old ? G3dField(old.get()).type() : 0;
    m_holder.reset(vrml::newFieldElem(fromQString(m_name->text()), code, bits));
    if (code == oldType && code != 0)
        if (const qwk::GenValue* value = G3dField(old.get()).value())
            G3dField(m_holder.get()).setValueUndoable(*value);
}

void EditDlgFDef::onChangeValue()
{
    // Done first so that the value editor gets an element with the name, type and access now shown
    // in the controls.
    rebuildDefinition();
    if (editFieldDefaultValue(m_holder.get())) {
        m_valueText = fieldValueSummary(G3dField(m_holder.get()).type(), G3dField(m_holder.get()));
        showValueText();
    }
}

// Answers the text of the first objection, or an empty text if the definition can be accepted.
std::wstring EditDlgFDef::refusal() const
{
    const std::wstring name = fromQString(m_name->text());
    if (name.empty())
        return L"Please enter a field name.";
    if (m_index >= 0) {
        // The edited field skips its own index, so it may keep its name: when editing field 2,
        // only the others are compared.
        for (int i = 0; i < G3dBase::fieldElemCount(m_container); ++i)
            if (i != m_index && G3dBase::getName(G3dBase::getFieldElem(m_container, i)) == name)
                return L"There is another field with this name.";
    } else if (G3dBase::getFieldElemNamed(m_container, name)) {
        return L"There is already a field with this name.";
    }
    const std::wstring typeText = comboText(m_type);
    if (typeText.empty())
        return L"Please select a field type.";
    if (comboText(m_access).empty())
        return L"Please select an access type.";
    // Catches a listed text that has no type code, which the test for an empty text lets through.
    if (qwk::fieldTypeCode(typeText) == 0)
        return L"Please select a field type.";
    // A name the readers could not read back.
    return fieldNameRefusal(name);
}

void EditDlgFDef::accept()
{
    if (const std::wstring text = refusal(); !text.empty()) {
        warn(text);
        return;
    }
    // The name or access may have changed since the holder was made, so it is rebuilt before the
    // container gets it.
    rebuildDefinition();
    if (m_index >= 0)
        G3dBase::insertFieldUndoable(m_container, m_index, m_holder.get());
    else
        G3dBase::appendFieldUndoable(m_container, m_holder.get());
    QDialog::accept();
}

bool runAddFieldDefinition(qwk::GenElem* container)
{
    // The index -1 makes refusal compare the name with those of all fields in the container, and
    // makes accept append instead of replacing.
    EditDlgFDef dialog(container, -1);
    return runFieldDialog(dialog);
}

bool runEditFieldDefinition(int index, qwk::GenElem* container)
{
    EditDlgFDef dialog(container, index);
    return runFieldDialog(dialog);
}
