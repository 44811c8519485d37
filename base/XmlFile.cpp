/*
 * Each load parses into a scratch document and moves its root to the caller's only at the end, so
 * a failed parse never touches that. The byte loader widens its input and hands it to the text
 * loader. An exception raised while loading or saving becomes a message and a false result.
 */
#include "base/XmlFile.h"

#include "base/AbsDocument.h"
#include "base/AbsXmlReader.h"
#include "base/AbsXmlWriter.h"
#include "base/FileBuffer.h"
#include "base/QwkErrorHandler.h"

#include <algorithm>

namespace qwk {

namespace {

void report(QwkErrorHandler* errorHandler, const wchar_t* message)
{
    // Without a handler the message is dropped and false is the only sign of failure.
    if (errorHandler)
        errorHandler->addError(message);
}

template <typename Load>
bool loadInto(AbsDocument& out, QwkErrorHandler* errorHandler, const wchar_t* message, Load load)
{
    try {
        AbsXmlReader reader(errorHandler);
        if (!reader.createDom())
            return false;
        AbsDocument fresh;
        if (!load(reader, fresh))
            return false;
        out.root = std::move(fresh.root);
        return true;
    } catch (...) {
        report(errorHandler, message);
        return false;
    }
}

} // namespace

bool loadXmlFile(const std::wstring& path, AbsDocument& out, QwkErrorHandler* errorHandler)
{
    return loadInto(out, errorHandler, L"Error reading Xml file.",
                    [&](AbsXmlReader& reader, AbsDocument& doc) { return reader.loadFile(path, doc); });
}

bool loadXmlText(const std::wstring& text, AbsDocument& out, QwkErrorHandler* errorHandler)
{
    return loadInto(out, errorHandler, L"Error parsing Xml.",
                    [&](AbsXmlReader& reader, AbsDocument& doc) { return reader.loadText(text, doc); });
}

bool loadXmlBuffer(const FileBuffer& buffer, AbsDocument& out, QwkErrorHandler* errorHandler)
{
    try {
        const char* bytes = buffer.getData();
        // With no zero byte the search stops at the buffer's length, so the bytes need no
        // terminator.
        const char* end = std::find(bytes, bytes + buffer.getLength(), '\0');
        std::wstring text(static_cast<size_t>(end - bytes), L'\0');
        // Going through unsigned char makes byte 0xE9 character 233; a signed char would widen to
        // a negative value.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
        return loadXmlText(text, out, errorHandler);
    } catch (...) {
        // Reached when the widening throws, for example for lack of memory; loadInto reports what
        // the parse throws.
        report(errorHandler, L"Error parsing Xml.");
        return false;
    }
}

bool saveXmlFile(const AbsDocument& doc, const std::wstring& path, QwkErrorHandler* errorHandler,
                 const std::wstring& header)
{
    if (path.empty())
        return false;
    try {
        AbsXmlWriter writer(errorHandler);
        // A step that gives false ends the chain, so saveFile is not called after a failed build.
        return writer.createDom() && writer.buildDom(doc) && writer.saveFile(path, header);
    } catch (...) {
        report(errorHandler, L"Error saving Xml.");
        return false;
    }
}

} // namespace qwk
