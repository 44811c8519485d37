// The scene document's read and save dispatch: picks the reader or writer of
// the encoding a format code names and runs it on the whole file.
#include "x3ddoc/G3dDoc.h"

#include "base/BinFile.h"
#include "base/FileBuffer.h"
#include "base/QwkErrorHandler.h"
#include "base/SafeSave.h"
#include "base/WideText.h"
#include "docmodel/AgvDocument.h"
#include "formats/AgvOv3dReader.h"
#include "formats/AgvOv3dWriter.h"
#include "formats/G3dAgvReader.h"
#include "formats/G3dAgvWriter.h"
#include "formats/VrmlWriter.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/NamedNodeStack.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace vrml {

namespace {

bool isClassicCode(int code)
{
    return code == 20 || code == 30 || code == 32;
}
bool isXmlCode(int code)
{
    return code == 300 || code == 301 || code == 302;
}

// The bytes of a whole file, held once: the buffer is sized from the file and
// left uninitialised, so a large scene costs neither a zero fill nor the
// copies of a growing buffer.
struct FileBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

// False when the file cannot be opened or read.
bool readWholeFile(const std::wstring& path, FileBytes& out)
{
    std::FILE* file = std::fopen(qwk::toNarrow(path).c_str(), "rb");
    if (!file)
        return false;
    struct stat info {};
    size_t capacity = 65536;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        capacity = static_cast<size_t>(info.st_size);
    out.data.reset(new char[capacity]);
    out.size = 0;
    for (;;) {
        if (out.size == capacity) {
            // Full: grow only when there is more (a file still growing, a pipe).
            char probe = 0;
            if (std::fread(&probe, 1, 1, file) != 1)
                break;
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), out.data.get(), out.size);
            out.data = std::move(larger);
            capacity *= 2;
            out.data[out.size++] = probe;
        }
        const size_t got = std::fread(out.data.get() + out.size, 1, capacity - out.size, file);
        out.size += got;
        if (got == 0)
            break;
    }
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

void reportCannotWrite(qwk::QwkErrorHandler* errors, const std::wstring& path)
{
    if (errors)
        errors->addError(messageText1(1103, path));
}

// The typed tree of an XML or binary read, turned into the document. Only XML
// files get names DEF'd twice renamed: a binary file keeps the names it holds.
bool readTypedTree(G3dDoc& doc, qwk::AgvDocument& tree, const std::wstring& path,
                   qwk::QwkErrorHandler* errors, bool fromXml = true)
{
    G3dAgvReader reader(errors);
    reader.setRenameDuplicateDefs(fromXml);
    if (reader.readDocument(tree, &doc))
        return true;
    if (errors)
        errors->addError(L"Error: " + path + L" is not a VRML or X3D file.");
    return false;
}

} // namespace

void G3dDoc::setVersionForCode(int code)
{
    switch (code) {
    case 20:
    case 30:
    case 32:
    case 100:
    case 300:
    case 301:
    case 302:
        setVersionOfFormat(code);
        break;
    default:
        break;
    }
}

std::wstring G3dDoc::xmlHeaderFor(int code)
{
    G3dX3D::setVersion(root(), code == 300 ? L"3.0" : code == 301 ? L"3.1" : L"3.2");
    const std::wstring header = xmlHeaderText(code);
    namedNodes().rebuild();
    return header;
}

bool G3dDoc::readFile(const std::wstring& path, int code, qwk::QwkErrorHandler* errors)
{
    try {
        G3dElemFactory* factory = getElemFactory();
        clearContent();
        setUndoRecording(false);
        bool ok = false;
        if (isXmlCode(code)) {
            qwk::AgvDocument tree;
            ok = tree.loadXmlFile(path, errors, factory) && readTypedTree(*this, tree, path, errors);
        } else if (isClassicCode(code)) {
            FileBytes text;
            ok = !path.empty() && readWholeFile(path, text) &&
                 readClassicFile(text.data.get(), text.size, path, errors, true);
        } else if (code == 100) {
            qwk::BinInFile file;
            qwk::AgvDocument tree;
            ok = file.open(path) && AgvOv3dReader(errors, factory).read(file, tree, path) &&
                 readTypedTree(*this, tree, path, errors, false);
        }
        if (!ok)
            return false;
        setFilename(path);
        if (G3dX3D::getScene(root()))
            G3dBase::fixContainerFieldsRecursive(G3dX3D::getScene(root()));
        return true;
    } catch (...) {
        return false;
    }
}

bool G3dDoc::readFromBuffer(const qwk::FileBuffer& buffer, const std::wstring& path, int code,
                            qwk::QwkErrorHandler* errors)
{
    try {
        G3dElemFactory* factory = getElemFactory();
        clearContent();
        setUndoRecording(false);
        bool ok = false;
        if (isXmlCode(code)) {
            qwk::AgvDocument tree;
            ok = tree.loadXmlBuffer(buffer, errors, factory) && readTypedTree(*this, tree, path, errors);
        } else if (isClassicCode(code)) {
            // A downloaded text ends at its first zero byte; its messages name no file.
            const char* data = buffer.getData();
            size_t size = 0;
            while (size < static_cast<size_t>(buffer.getLength()) && data[size] != 0)
                ++size;
            ok = readClassicFile(data, size, std::wstring(), errors, false);
        } else if (code == 100) {
            qwk::BinInFile file;
            qwk::AgvDocument tree;
            ok = file.openMemory(buffer.getData(), static_cast<size_t>(buffer.getLength())) &&
                 AgvOv3dReader(errors, factory).read(file, tree, path) &&
                 readTypedTree(*this, tree, path, errors, false);
        }
        if (!ok)
            return false;
        setFilename(path);
        if (G3dX3D::getScene(root()))
            G3dBase::fixContainerFieldsRecursive(G3dX3D::getScene(root()));
        return true;
    } catch (...) {
        return false;
    }
}

bool G3dDoc::saveDocument(const std::wstring& path, int code, qwk::QwkErrorHandler* errors)
{
    if (path.empty())
        return false;
    try {
        bool ok = false;
        if (isXmlCode(code)) {
            setVersionForCode(code);
            qwk::AgvDocument tree;
            G3dAgvWriter(errors, G3dAgvWriter::Target::XmlText).writeDocument(this, tree);
            // The version is the one xmlHeaderFor sets, and the writer has
            // just rebuilt the name table: the header text alone is needed.
            ok = tree.saveXmlFile(path, errors, xmlHeaderText(code));
        } else if (isClassicCode(code)) {
            setVersionForCode(code);
            // The text goes to the file as it is made.
            bool written = true;
            ok = qwk::safeSaveFile(qwk::toNarrow(path), [&](qwk::SaveSink& sink) {
                written = VrmlWriter(sink).write(this, code);
                return written;
            });
            if (!written)
                return false;
            if (!ok)
                reportCannotWrite(errors, path);
        } else if (code == 100) {
            setVersionForCode(code);
            std::string bytes;
            qwk::AgvDocument tree;
            G3dAgvWriter(errors).writeDocument(this, tree);
            if (!AgvOv3dWriter(errors).write(tree, bytes))
                return false;
            ok = qwk::safeSaveFile(qwk::toNarrow(path), bytes.data(), bytes.size());
            if (!ok)
                reportCannotWrite(errors, path);
        }
        if (ok)
            setFilename(path);
        return ok;
    } catch (...) {
        return false;
    }
}

} // namespace vrml
