// The typed element tree of a whole document, and its XML files and texts. Generic
// documents are saved through it and loaded back; the compact scene encoding fills it too.
#pragma once

#include "docmodel/AgvElem.h"

#include <functional>
#include <memory>
#include <string>

namespace qwk {

class AgvElemDef;
class AgvElemFactory;
class AgvElemStream;
class FileBuffer;
class QwkErrorHandler;
class SaveSink;
class SaveTarget;

class AgvDocument {
  public:
    AgvDocument();
    AgvDocument(const AgvDocument&) = delete;
    AgvDocument& operator=(const AgvDocument&) = delete;
    virtual ~AgvDocument();

    // Each replaces any previous root. newRoot finds the definition through the factory
    // (lookupElemDef); the root keeps the type id it was given.
    AgvElem* newRoot(const std::wstring& name, int typeId, AgvElemFactory* factory);
    AgvElem* newRootWithDef(const std::wstring& name, int typeId, AgvElemDef* def);

    // Writes the tree as XML after the header (the standard XML declaration when it is "").
    // An empty path gives false without a message; a failure raised inside gives "Error
    // saving Xml.". The file is replaced whole or not at all.
    bool saveXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler, const std::wstring& header);
    // The same text to a file or to memory.
    bool saveXml(const SaveTarget& target, QwkErrorHandler* errorHandler, const std::wstring& header);
    // The same saving, with the text after the header made by writeText as it goes to the
    // sink (a tree written as it is made); writeText returning false leaves the target
    // as it was, without a message.
    static bool saveXmlText(const SaveTarget& target, QwkErrorHandler* errorHandler,
                            const std::wstring& header, const std::function<bool(SaveSink&)>& writeText);
    // Each replaces the root by the document read, with definitions found through the
    // factory (which may be null). On failure the document stays as it was. A plain failure
    // is passed on without a message; text the parser refuses gives one message with its
    // line, column and reason ("Error: line 3, column 7: mismatched end tag."); another
    // failure raised inside gives "Error reading Xml file." (file) or "Error parsing
    // Xml." (text and bytes). The conversion reports to
    // the read-progress hook; a read cancelled there throws ReadCancelled, without a message.
    bool loadXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler, AgvElemFactory* factory);
    bool loadXmlText(const std::wstring& text, QwkErrorHandler* errorHandler, AgvElemFactory* factory);
    // Each byte up to the first zero byte is one character; no code page is applied.
    bool loadXmlBuffer(const FileBuffer& buffer, QwkErrorHandler* errorHandler, AgvElemFactory* factory);
    // loadXmlFile and loadXmlBuffer handing the typed tree to the stream as it is made
    // (AgvAbsReader::readXml with a stream) instead of holding it; the same messages. True
    // when the XML was read, whatever the stream took of it.
    static bool streamXmlFile(const std::wstring& path, QwkErrorHandler* errorHandler,
                              AgvElemFactory* factory, AgvElemStream& stream);
    static bool streamXmlBuffer(const FileBuffer& buffer, QwkErrorHandler* errorHandler,
                                AgvElemFactory* factory, AgvElemStream& stream);

    std::unique_ptr<AgvElem> root;
};

} // namespace qwk
