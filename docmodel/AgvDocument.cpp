#include "docmodel/AgvDocument.h"

#include "base/AbsXmlReader.h"
#include "base/FileBuffer.h"
#include "base/QwkErrorHandler.h"
#include "base/ReadProgress.h"
#include "base/SafeSave.h"
#include "base/TextFile.h"
#include "base/WideText.h"
#include "docmodel/AgvAbsReader.h"
#include "docmodel/AgvAbsWriter.h"

#include <pugixml.hpp>

namespace qwk {

namespace {

void report(QwkErrorHandler* errorHandler, const wchar_t* message)
{
    if (errorHandler)
        errorHandler->addError(message);
}

// Parses with load (a load of the XML reader) and converts the parsed XML with convert
// (an AgvAbsReader::readXml of the reader's tree), which is freed before returning. The messages are those of
// loading a text tree and converting it.
template <typename Load, typename Convert>
bool loadParsed(QwkErrorHandler* errorHandler, AgvElemFactory* factory, const wchar_t* message, Load load,
                Convert convert)
{
    try {
        AbsXmlReader reader(errorHandler);
        if (!reader.createDom())
            return false;
        if (!load(reader)) {
            // Text the parser refused: one message, saying where and why.
            if (!reader.failurePlace().empty())
                report(errorHandler, reader.failurePlace().c_str());
            return false;
        }
        AgvAbsReader converter(errorHandler, factory);
        bool tooDeep = false;
        const bool converted = convert(converter, reader, tooDeep);
        if (reader.fileShrank()) {
            // The file was shortened while its text was still read: it ended
            // before the reader was done with it.
            report(errorHandler, message);
            report(errorHandler, L"Error: the file ended while it was read: unexpected end of data.");
            return false;
        }
        if (converted)
            return true;
        if (tooDeep)
            reader.reportReadFailure();
        return false;
    } catch (const ReadCancelled&) {
        throw; // the user stopped the read: no message
    } catch (...) {
        report(errorHandler, message);
        return false;
    }
}

// The typed tree built whole into target.
template <typename Load>
bool loadTyped(AgvDocument& target, QwkErrorHandler* errorHandler, AgvElemFactory* factory,
               const wchar_t* message, Load load)
{
    return loadParsed(errorHandler, factory, message, load,
                      [&](AgvAbsReader& converter, AbsXmlReader& parsed, bool& tooDeep) {
                          return converter.readXml(parsed.topElement(), target, tooDeep);
                      });
}

// The typed tree handed to the stream as it is made.
template <typename Load>
bool loadStreamed(AgvElemStream& stream, QwkErrorHandler* errorHandler, AgvElemFactory* factory,
                  const wchar_t* message, Load load)
{
    return loadParsed(errorHandler, factory, message, load,
                      [&](AgvAbsReader& converter, AbsXmlReader& parsed, bool& tooDeep) {
                          // The text goes through once: what is read goes back as it goes.
                          return converter.readXml(parsed.topElement(), stream, tooDeep, [&](size_t offset) {
                              parsed.releaseParsedBefore(offset);
                          });
                      });
}

const wchar_t kStandardXmlHeader[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\n";

const wchar_t* const kFileMessage = L"Error reading Xml file.";
const wchar_t* const kTextMessage = L"Error parsing Xml.";

} // namespace

AgvDocument::AgvDocument() = default;

AgvDocument::~AgvDocument() = default;

AgvElem* AgvDocument::newRoot(const std::wstring& name, int typeId, AgvElemFactory* factory)
{
    return newRootWithDef(name, typeId, lookupElemDef(factory, typeId, name));
}

AgvElem* AgvDocument::newRootWithDef(const std::wstring& name, int typeId, AgvElemDef* def)
{
    root.reset();
    root = std::make_unique<AgvElem>(name, typeId, def);
    return root.get();
}

bool AgvDocument::saveXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler,
                              const std::wstring& header)
{
    if (path.empty())
        return false;
    return saveXml(SaveTarget::file(toNarrow(path)), errorHandler, header);
}

bool AgvDocument::saveXml(const SaveTarget& target, QwkErrorHandler* errorHandler, const std::wstring& header)
{
    return saveXmlText(target, errorHandler, header, [this](SaveSink& sink) {
        AgvAbsWriter().writeXml(*this, sink);
        return true;
    });
}

bool AgvDocument::saveXmlText(const SaveTarget& target, QwkErrorHandler* errorHandler,
                              const std::wstring& header, const std::function<bool(SaveSink&)>& writeText)
{
    // The XML text goes to the target in pieces as it is made; a file is
    // replaced whole or not at all. A failure raised while making the text is
    // reported, a failure to write the file is passed on without a message.
    bool textFailed = false;
    try {
        const std::wstring& head = header.empty() ? std::wstring(kStandardXmlHeader) : header;
        const bool saved = target.save([&](SaveSink& sink) {
            try {
                sink.write(toNarrow(head));
                // A header holding a character 0 ends the text there.
                if (head.find(L'\0') == std::wstring::npos)
                    return writeText(sink);
                return true;
            } catch (...) {
                textFailed = true;
                return false;
            }
        });
        if (textFailed)
            report(errorHandler, L"Error saving Xml.");
        return saved;
    } catch (...) {
        return false;
    }
}

bool AgvDocument::loadXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler,
                              AgvElemFactory* factory)
{
    return loadTyped(*this, errorHandler, factory, kFileMessage,
                     [&](AbsXmlReader& reader) { return reader.loadFileDom(path); });
}

bool AgvDocument::loadXmlText(const std::wstring& text, QwkErrorHandler* errorHandler,
                              AgvElemFactory* factory)
{
    return loadTyped(*this, errorHandler, factory, kTextMessage,
                     [&](AbsXmlReader& reader) { return reader.loadTextDom(text); });
}

bool AgvDocument::loadXmlBuffer(const FileBuffer& buffer, QwkErrorHandler* errorHandler,
                                AgvElemFactory* factory)
{
    // Downloaded bytes are a file's: their failures read as a file's.
    return loadTyped(*this, errorHandler, factory, kFileMessage, [&](AbsXmlReader& reader) {
        return reader.loadBytesDom(buffer.getData(), static_cast<size_t>(buffer.getLength()));
    });
}

bool AgvDocument::streamXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler,
                                AgvElemFactory* factory, AgvElemStream& stream)
{
    return loadStreamed(stream, errorHandler, factory, kFileMessage,
                        [&](AbsXmlReader& reader) { return reader.loadFileDom(path); });
}

bool AgvDocument::streamXmlBuffer(const FileBuffer& buffer, QwkErrorHandler* errorHandler,
                                  AgvElemFactory* factory, AgvElemStream& stream)
{
    return loadStreamed(stream, errorHandler, factory, kFileMessage, [&](AbsXmlReader& reader) {
        return reader.loadBytesDom(buffer.getData(), static_cast<size_t>(buffer.getLength()));
    });
}

} // namespace qwk
