// The scene document's read and save dispatch: picks the reader or writer of
// the encoding a format code names and runs it on the whole file.
#include "x3ddoc/G3dDoc.h"

#include "base/BinFile.h"
#include "base/FileBuffer.h"
#include "base/QwkErrorHandler.h"
#include "base/ReadOnceBuffer.h"
#include "base/ReadProgress.h"
#include "base/SafeSave.h"
#include "base/WideText.h"
#include "docmodel/AgvAbsWriter.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/UndoRecordingPause.h"
#include "formats/AgvOv3dReader.h"
#include "formats/AgvOv3dWriter.h"
#include "formats/G3dAgvReader.h"
#include "formats/G3dAgvWriter.h"
#include "formats/HeldMessages.h"
#include "formats/NotedErrors.h"
#include "formats/RaisedFailure.h"
#include "formats/VrmlWriter.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/NamedNodeStack.h"
#include "x3ddoc/SceneFormats.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace vrml {

namespace {

// A binary save goes to its file in pieces of about this size.
constexpr size_t kBinaryPieceSize = size_t{1} << 20;

void reportCannotWrite(qwk::QwkErrorHandler* errors, const std::wstring& path)
{
    if (errors)
        errors->addError(messageText1(1103, path));
}

bool canOpen(const std::wstring& path)
{
    std::FILE* file = std::fopen(qwk::toNarrow(path).c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// Parses an XML scene into the typed tree. The XML layer reports text the
// parser refuses and failures thrown inside it; any other refusal gives the
// user this message rather than nothing. A file that cannot be opened (filePath names it; null for
// downloaded bytes) fails without one, as in the other encodings.
template <typename Load>
bool loadXmlTree(qwk::QwkErrorHandler* errors, const std::wstring* filePath, Load load)
{
    if (!errors)
        return load(nullptr);
    NotedErrors noted(errors);
    if (load(&noted))
        return true;
    if (!noted.errorSeen && (!filePath || canOpen(*filePath)))
        errors->addError(L"Error reading Xml file.");
    return false;
}

// A file whose typed tree is no scene's; always false.
bool reportNotScene(qwk::QwkErrorHandler* errors, const std::wstring& path)
{
    if (errors)
        errors->addError(L"Error: " + path + L" is not a VRML or X3D file.");
    return false;
}

// The typed tree of a binary read, turned into the document. A binary file
// keeps the names it holds: names DEF'd twice are not renamed.
bool readTypedTree(G3dDoc& doc, qwk::AgvDocument& tree, const std::wstring& path,
                   qwk::QwkErrorHandler* errors)
{
    G3dAgvReader reader(errors);
    reader.setRenameDuplicateDefs(false);
    return reader.readDocument(tree, &doc) || reportNotScene(errors, path);
}

bool openBinary(qwk::BinInFile& file, const std::wstring& path, const qwk::FileBuffer* buffer)
{
    return buffer ? file.openMemory(buffer->getData(), static_cast<size_t>(buffer->getLength()))
                  : file.open(path);
}

// A binary file into the document, each node of the Scene as it is read, so
// that its typed tree is never held whole. A file the reader refuses leaves
// the document empty, as its start left it. A file of several X3D elements,
// where the last one counts, is read again as a whole tree.
bool readBinaryScene(G3dDoc& doc, const std::wstring& path, const qwk::FileBuffer* buffer,
                     qwk::QwkErrorHandler* errors)
{
    G3dElemFactory* factory = getElemFactory();
    {
        qwk::BinInFile file;
        if (!openBinary(file, path, buffer))
            return false;
        AgvOv3dReader binary(errors, factory);
        // The scene reader's messages on a node wait until the file has given the whole
        // node, as when each node came whole.
        HeldMessages held(errors);
        if (errors)
            binary.holdMessagesWhileLent(&held);
        G3dAgvReader reader(errors ? &held : nullptr);
        reader.setRenameDuplicateDefs(false);
        bool readWhole = false;
        const bool read = reader.readDocument(&doc, [&](qwk::AgvElemStream& stream) {
            readWhole = binary.read(file, stream, path);
            return readWhole;
        });
        if (readWhole)
            return read || reportNotScene(errors, path);
        doc.clearContent();
        if (!binary.secondRoot())
            return false;
    }
    qwk::BinInFile file;
    qwk::AgvDocument tree;
    return openBinary(file, path, buffer) && AgvOv3dReader(errors, factory).read(file, tree, path) &&
           readTypedTree(doc, tree, path, errors);
}

} // namespace

void G3dDoc::setVersionForCode(int code)
{
    if (isSavedCode(code))
        setVersionOfFormat(code);
}

std::wstring G3dDoc::xmlHeaderFor(int code)
{
    G3dX3D::setVersion(root(), isXmlSceneCode(code) ? versionTextOfFormat(code) : L"3.2");
    const std::wstring header = xmlHeaderText(code);
    namedNodes().rebuild();
    return header;
}

namespace {

// The bytes of a downloaded classic text as the reader takes them: it ends at
// its first zero byte, UTF-16 text once it is UTF-8 (its units hold zero bytes).
size_t classicTextOf(const qwk::FileBuffer& buffer, std::string& transcoded, const char*& data)
{
    data = buffer.getData();
    auto length = static_cast<size_t>(buffer.getLength());
    if (qwk::hasUtf16Mark(data, length)) {
        transcoded = qwk::utf16FileToUtf8(data, length);
        data = transcoded.data();
        length = transcoded.size();
    }
    size_t size = 0;
    while (size < length && data[size] != 0)
        ++size;
    return size;
}

// One read of a whole scene, from the file at path or, when buffer is given,
// from downloaded bytes that came from path. Only the step that gets the bytes
// differs: a file's messages name it, downloaded bytes' classic messages name
// no file.
bool readScene(G3dDoc& doc, const std::wstring& path, const qwk::FileBuffer* buffer, int code,
               qwk::QwkErrorHandler* errors)
{
    try {
        G3dElemFactory* factory = getElemFactory();
        doc.clearContent();
        doc.setUndoRecording(false);
        bool ok = false;
        if (isXmlSceneCode(code)) {
            // The typed tree goes into the document one node of the Scene at a
            // time, never held whole; names DEF'd twice are renamed.
            G3dAgvReader reader(errors);
            bool loaded = false;
            const bool read = reader.readDocument(&doc, [&](qwk::AgvElemStream& stream) {
                loaded = loadXmlTree(errors, buffer ? nullptr : &path, [&](qwk::QwkErrorHandler* e) {
                    return buffer ? qwk::AgvDocument::streamXmlBuffer(*buffer, e, factory, stream)
                                  : qwk::AgvDocument::streamXmlFile(path, e, factory, stream);
                });
                return loaded;
            });
            ok = loaded && (read || reportNotScene(errors, path));
        } else if (isClassicSceneCode(code) && buffer) {
            std::string transcoded;
            const char* data = nullptr;
            const size_t size = classicTextOf(*buffer, transcoded, data);
            ok = doc.readClassicFile(data, size, std::wstring(), errors, false);
        } else if (isClassicSceneCode(code)) {
            qwk::ReadOnceBuffer text;
            ok = !path.empty() && text.readFile(path) &&
                 doc.readClassicFile(text.data(), text.size(), path, errors, true, &text);
        } else if (isBinarySceneCode(code)) {
            ok = readBinaryScene(doc, path, buffer, errors);
        }
        if (!ok)
            return false;
        doc.setFilename(path);
        if (G3dX3D::getScene(doc.firstChild()))
            G3dBase::fixContainerFieldsRecursive(G3dX3D::getScene(doc.firstChild()));
        return true;
    } catch (const qwk::ReadCancelled&) {
        // The user stopped the read: no message, and whoever started it
        // (the file manager, for every read it runs) ends the whole read.
        throw;
    } catch (...) {
        reportRaised(errors, path);
        return false;
    }
}

// Writes the document in the encoding of the code to the target; path names
// the file in messages.
bool saveTo(G3dDoc& doc, const qwk::SaveTarget& target, const std::wstring& path, int code,
            qwk::QwkErrorHandler* errors)
{
    // The version the save sets is no edit of the user's: recorded, it would
    // open an undo group that the next edit turns into a step of its own.
    const qwk::UndoRecordingPause paused(doc);
    try {
        bool ok = false;
        if (isXmlSceneCode(code)) {
            doc.setVersionForCode(code);
            // The typed tree is made and written one node of the Scene at a
            // time. The version is the one xmlHeaderFor sets, and the writer
            // rebuilds the name table: the header text alone is needed. A
            // failure raised while making the tree leaves the target as it was
            // and is reported here, one raised while writing text by the save.
            std::exception_ptr treeFailure;
            ok = qwk::AgvDocument::saveXmlText(
                target, errors, G3dDoc::xmlHeaderText(code), [&](qwk::SaveSink& sink) {
                    qwk::AgvXmlStream stream(sink);
                    try {
                        G3dAgvWriter(errors, G3dAgvWriter::Target::XmlText).writeDocument(&doc, stream);
                    } catch (...) {
                        if (stream.failed())
                            throw;
                        treeFailure = std::current_exception();
                        return false;
                    }
                    stream.finish();
                    return true;
                });
            if (treeFailure)
                std::rethrow_exception(treeFailure);
        } else if (isClassicSceneCode(code)) {
            doc.setVersionForCode(code);
            // The text goes to the target as it is made.
            bool written = true;
            std::wstring failure;
            ok = target.save([&](qwk::SaveSink& sink) {
                VrmlWriter writer(sink);
                written = writer.write(&doc, code);
                failure = writer.failure();
                return written;
            });
            if (!written) {
                // A file is left as it was; the message names what could not be written.
                if (errors && !failure.empty())
                    errors->addError(L"Error. Could not write " + failure);
                return false;
            }
            if (!ok)
                reportCannotWrite(errors, path);
        } else if (isBinarySceneCode(code)) {
            doc.setVersionForCode(code);
            // The typed tree is made and written one node of the Scene at a time. Bytes in
            // memory are handed over only once complete, so a tree the format cannot hold
            // leaves them empty, as it leaves a file as it was. A failure raised while making
            // the tree is reported below, as before any byte was written.
            bool written = true;
            std::exception_ptr treeFailure;
            ok = target.save([&](qwk::SaveSink& sink) {
                AgvOv3dStream stream(sink, target.inMemory() ? SIZE_MAX : kBinaryPieceSize);
                try {
                    G3dAgvWriter(errors).writeDocument(&doc, stream);
                } catch (...) {
                    treeFailure = std::current_exception();
                    return false;
                }
                written = stream.finish();
                return written;
            });
            if (treeFailure)
                std::rethrow_exception(treeFailure);
            if (!written)
                return false;
            if (!ok)
                reportCannotWrite(errors, path);
        }
        return ok;
    } catch (...) {
        reportRaised(errors, path);
        return false;
    }
}

} // namespace

// A read the user cancels through the read-progress hook throws
// qwk::ReadCancelled, as the readers do.
bool G3dDoc::readFile(const std::wstring& path, int code, qwk::QwkErrorHandler* errors)
{
    return readScene(*this, path, nullptr, code, errors);
}

bool G3dDoc::readFromBuffer(const qwk::FileBuffer& buffer, const std::wstring& path, int code,
                            qwk::QwkErrorHandler* errors)
{
    return readScene(*this, path, &buffer, code, errors);
}

bool G3dDoc::saveDocument(const std::wstring& path, int code, qwk::QwkErrorHandler* errors)
{
    if (path.empty())
        return false;
    if (!saveTo(*this, qwk::SaveTarget::file(qwk::toNarrow(path)), path, code, errors))
        return false;
    setFilename(path);
    return true;
}

bool G3dDoc::saveToBytes(std::string& bytes, int code, qwk::QwkErrorHandler* errors)
{
    bytes.clear();
    return saveTo(*this, qwk::SaveTarget::memory(bytes), getFilename(), code, errors);
}

} // namespace vrml
