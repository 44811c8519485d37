/*
 * Keeps wide-string settings in a QSettings store that each call opens afresh. Reading and writing
 * build the same "section/entry" key, so a value written under a pair of names is found again
 * under that pair.
 */
#include "appframe/QSettingsStore.h"

#include "appframe/QtText.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {

QString keyOf(const std::wstring& section, const std::wstring& entry)
{
    return toQString(section) + QLatin1Char('/') + toQString(entry);
}

} // namespace

std::wstring QSettingsStore::readProfileString(const std::wstring& section, const std::wstring& entry,
                                               const std::wstring& defaultValue)
{
    QSettings settings(kOrganization, kApplication);
    const QVariant value = settings.value(keyOf(section, entry));
    // An absent key gives an invalid QVariant and so the caller's default. A stored empty text is
    // valid and comes back empty.
    if (!value.isValid())
        return defaultValue;
    if (value.typeId() == QMetaType::QStringList)
        return fromQString(value.toStringList().join(QStringLiteral(", ")));
    return fromQString(value.toString());
}

void QSettingsStore::writeProfileString(const std::wstring& section, const std::wstring& entry,
                                        const std::wstring& value)
{
    QSettings settings(kOrganization, kApplication);
    settings.setValue(keyOf(section, entry), toQString(value));
}
