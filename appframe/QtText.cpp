#include "appframe/QtText.h"

#include "base/WideText.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace {

QString throughUtf8(const std::wstring& text)
{
    const std::string bytes = qwk::toNarrow(text);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

QString toQString(const std::wstring& text)
{
    // Text of ASCII characters, the usual case, is copied straight in: its
    // UTF-8 bytes are its characters. A NUL ends the text, as narrowing ends
    // it; any other character, and an empty result, take the UTF-8 path.
    if (text.empty() || text[0] == 0)
        return throughUtf8(text);
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<uint32_t>(text[i]);
        if (code == 0) {
            out.truncate(static_cast<qsizetype>(i));
            return out;
        }
        if (code >= 0x80)
            return throughUtf8(text);
        to[i] = QChar(static_cast<char16_t>(code));
    }
    return out;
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
