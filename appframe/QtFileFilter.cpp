#include "appframe/QtFileFilter.h"

#include "appframe/QtText.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

// Qt reads the patterns of a name filter as a blank-separated list; the
// core's filters separate them by ";" with or without blanks.
QString blankSeparated(const QString& patterns)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    return patterns.split(separators, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

QStringList qtNameFilters(const std::wstring& filter)
{
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        if (description.isEmpty())
            break;
        // The patterns that filter are those of the pattern half; a list the
        // description shows of its own is replaced by them, so what the user
        // reads is what the dialog lists.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        const QString name = description.endsWith(QLatin1Char(')')) && open >= 0
                                 ? description.left(open).trimmed()
                                 : description;
        filters.append(name + QStringLiteral(" (") + blankSeparated(parts[i + 1]) + QLatin1Char(')'));
    }
    return filters;
}

QString qtDefaultSuffix(const std::wstring& defaultExtension)
{
    QString suffix = toQString(defaultExtension).trimmed();
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}
