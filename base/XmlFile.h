// Loading and saving a whole text tree (AbsDocument) as XML: from a file, from text or from
// downloaded bytes, and to a file. The generic documents' XML entry points go through these.
#pragma once

#include <string>

namespace qwk {

class AbsDocument;
class FileBuffer;
class QwkErrorHandler;

// On success the document's previous root is replaced; on failure the document is left as
// it was. A plain failure of the reader is passed on without a message; a failure raised
// inside gives "Error reading Xml file." (file) or "Error parsing Xml." (text and bytes).
bool loadXmlFile(const std::wstring& path, AbsDocument& out, QwkErrorHandler* errorHandler);
bool loadXmlText(const std::wstring& text, AbsDocument& out, QwkErrorHandler* errorHandler);
// Each byte up to the first zero byte becomes the character of the same value; no code
// page is applied.
bool loadXmlBuffer(const FileBuffer& buffer, AbsDocument& out, QwkErrorHandler* errorHandler);

// Writes the document after the header (the standard XML declaration when it is "").
// An empty path gives false. The file is replaced whole or not at all. A failure raised
// inside gives "Error saving Xml.".
bool saveXmlFile(const AbsDocument& doc, const std::wstring& path, QwkErrorHandler* errorHandler,
                 const std::wstring& header);

} // namespace qwk
