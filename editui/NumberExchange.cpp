/*
 * Turns numbers into field text and back. The parse functions trim the text, scan it and accept it
 * only if the scan consumed everything and the value fits the type. The read functions put a
 * warning and a return of focus around them. Results go through a local first, so a refused number
 * leaves the caller's variable as it was.
 */
#include "editui/NumberExchange.h"

#include "appframe/QtText.h"
#include "base/NumberText.h"
#include "base/WideText.h"
#include "editui/FieldDialog.h"

#include <QLineEdit>
#include <cfloat>
#include <cmath>

namespace {

// The constant false lets a read function chain this after a failed parse with ||.
bool refuse(QLineEdit* edit, const wchar_t* message)
{
    FieldDialog::warn(message);
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace

bool fitsDoubleField(double value)
{
    return std::isfinite(value);
}

bool fitsFloatField(double value)
{
    // Checked in double precision: converting a value beyond the float range
    // is undefined, and such a number could not be stored in the field.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

std::wstring doubleFieldText(double value)
{
    std::string text;
    qwk::appendGeneral(text, value, 15);
    return qwk::toWide(text);
}

std::wstring floatFieldText(float value)
{
    std::string text;
    // Six digits hide the noise of widening to double: 0.1f is about 0.100000001 and still shows
    // as 0.1.
    qwk::appendGeneral(text, value, 6);
    return qwk::toWide(text);
}

std::wstring intFieldText(int32_t value)
{
    return qwk::intToText(value);
}

bool parseDoubleField(const std::wstring& text, double& value)
{
    const std::wstring part = qwk::trim(text);
    if (part.empty())
        return false;
    double read = 0.0;
    const wchar_t* end = part.data() + part.size();
    // The scan reports where it stopped, so "12abc" ends before the end and is refused.
    if (qwk::scanReal(part.data(), end, read) != end || !fitsDoubleField(read))
        return false;
    value = read;
    return true;
}

bool parseFloatField(const std::wstring& text, float& value)
{
    double read = 0.0;
    if (!parseDoubleField(text, read) || !fitsFloatField(read))
        return false;
    value = static_cast<float>(read);
    return true;
}

bool parseIntField(const std::wstring& text, int32_t& value)
{
    const std::wstring part = qwk::trim(text);
    if (part.empty())
        return false;
    const wchar_t* end = part.data() + part.size();
    int32_t read = 0;
    if (qwk::scanInt(part.data(), end, read) != end)
        return false;
    // The integer scanner wraps in 32 bits; the same digits read as a real
    // tell whether they fit.
    double magnitude = 0.0;
    // For example, 4294967301 wraps to 5, but its magnitude is above 2147483647, so it is refused.
    // A double holds both 32-bit limits exactly.
    qwk::scanReal(part.data(), end, magnitude);
    if (magnitude < -2147483648.0 || magnitude > 2147483647.0)
        return false;
    value = read;
    return true;
}

bool readDoubleField(QLineEdit* edit, double& value)
{
    return parseDoubleField(fromQString(edit->text()), value) || refuse(edit, L"Please enter a number.");
}

bool readFloatField(QLineEdit* edit, float& value)
{
    return parseFloatField(fromQString(edit->text()), value) || refuse(edit, L"Please enter a number.");
}

bool readIntField(QLineEdit* edit, int32_t& value)
{
    return parseIntField(fromQString(edit->text()), value) || refuse(edit, L"Please enter an integer.");
}

bool readIntFieldInRange(QLineEdit* edit, int32_t& value, int32_t low, int32_t high)
{
    int32_t read = 0;
    if (!readIntField(edit, read))
        return false;
    // Both limits are accepted. The joined message is a temporary that lives until refuse returns,
    // so passing its c_str() is sound.
    if (read < low || read > high)
        return refuse(edit, (L"Please enter an integer between " + std::to_wstring(low) + L" and " +
                             std::to_wstring(high) + L".")
                                .c_str());
    value = read;
    return true;
}
