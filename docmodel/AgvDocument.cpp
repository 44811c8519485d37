#include "docmodel/AgvDocument.h"

#include "base/AbsDocument.h"
#include "base/QwkErrorHandler.h"
#include "base/XmlFile.h"
#include "docmodel/AgvAbsReader.h"
#include "docmodel/AgvAbsWriter.h"

namespace qwk {

namespace {

void report(QwkErrorHandler* errorHandler, const wchar_t* message)
{
    if (errorHandler)
        errorHandler->addError(message);
}

// Converts a text tree just loaded into a fresh typed tree, which takes the place of
// target's only when the whole conversion succeeded.
bool convertLoaded(const AbsDocument& loaded, AgvDocument& target, QwkErrorHandler* errorHandler,
                   AgvElemFactory* factory, const wchar_t* message)
{
    try {
        AgvDocument fresh;
        AgvAbsReader reader(errorHandler, factory);
        if (!reader.read(loaded, fresh))
            return false;
        target.root = std::move(fresh.root);
        return true;
    } catch (...) {
        report(errorHandler, message);
        return false;
    }
}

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
    AbsDocument text;
    try {
        AgvAbsWriter writer;
        writer.write(*this, text);
    } catch (...) {
        report(errorHandler, L"Error saving Xml.");
        return false;
    }
    // Reports its own failures with the same message.
    return qwk::saveXmlFile(text, path, errorHandler, header);
}

bool AgvDocument::loadXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler,
                              AgvElemFactory* factory)
{
    AbsDocument loaded;
    return qwk::loadXmlFile(path, loaded, errorHandler) &&
           convertLoaded(loaded, *this, errorHandler, factory, kFileMessage);
}

bool AgvDocument::loadXmlText(const std::wstring& text, QwkErrorHandler* errorHandler,
                              AgvElemFactory* factory)
{
    AbsDocument loaded;
    return qwk::loadXmlText(text, loaded, errorHandler) &&
           convertLoaded(loaded, *this, errorHandler, factory, kTextMessage);
}

bool AgvDocument::loadXmlBuffer(const FileBuffer& buffer, QwkErrorHandler* errorHandler,
                                AgvElemFactory* factory)
{
    AbsDocument loaded;
    return qwk::loadXmlBuffer(buffer, loaded, errorHandler) &&
           convertLoaded(loaded, *this, errorHandler, factory, kTextMessage);
}

} // namespace qwk
