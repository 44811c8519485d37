#include "appframe/QtText.h"

#include "base/WideText.h"

#include <QByteArray>
#include <QString>

QString toQString(const std::wstring& text)
{
    const std::string bytes = qwk::toNarrow(text);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::wstring fromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return qwk::toWide(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString leftCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    for (int n = 0; n < count && end < text.size(); ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}
