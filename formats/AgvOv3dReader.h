// The binary scene reader: the bytes of an .ov3d file (from a file or from
// memory) into a typed element tree, every count and offset checked.
#pragma once

#include "base/ReadProgress.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/LentValue.h"
#include "formats/SceneBuilder.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qwk {
class AgvDocument;
class AgvElem;
class AgvElemDef;
class AgvElemFactory;
class AgvElemStream;
class BinInFile;
class StringListList;
class GenValue;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class HeldMessages;

class AgvOv3dReader {
  public:
    // Elements are deeper than this only in a broken or hostile file; the scene readers of
    // every encoding refuse them.
    static constexpr int kMaxDepth = SceneBuilder::kMaxNesting;

    // The factory gives the element names and definitions by type id.
    AgvOv3dReader(qwk::QwkErrorHandler* errors, qwk::AgvElemFactory* factory);
    AgvOv3dReader(const AgvOv3dReader&) = delete;
    AgvOv3dReader& operator=(const AgvOv3dReader&) = delete;
    virtual ~AgvOv3dReader();

    // Replaces the document's root by the file's X3D element (a file holding only the header
    // leaves no root). False, with one message naming the path, when the bytes are no valid
    // binary scene; the document then holds whatever was read before the fault. A read the
    // user cancels through the read-progress hook throws qwk::ReadCancelled, without a message.
    bool read(qwk::BinInFile& file, qwk::AgvDocument& out, const std::wstring& path);
    // The same read, the elements handed to the stream as they come: the X3D element and
    // its children are offered open once their attributes are read, the elements below
    // them come whole, so the typed tree of a large scene is never held whole. The checks
    // and the message are those of the read above. A second X3D element stops the read
    // without a message: secondRoot() then answers true, and the read into a document,
    // where the last X3D element counts, is the one that reads such a file.
    bool read(qwk::BinInFile& file, qwk::AgvElemStream& stream, const std::wstring& path);
    bool secondRoot() const { return secondRoot_; }
    // Where the stream's reader reports (not owned; null, the default, for nowhere of the
    // reader's): held while an element lent to the stream is read, given on at its end,
    // dropped when the file breaks inside it.
    void holdMessagesWhileLent(HeldMessages* held) { held_ = held; }

  private:
    // Where an element read for a stream goes: level 0 is the X3D element, 1 its children.
    struct Streamed {
        qwk::AgvElemStream* stream;
        int level;
    };

    // Runs a read, a fault turned into the one message naming the path.
    template <typename ReadWhole>
    bool readChecked(const qwk::BinInFile& file, const std::wstring& path, ReadWhole readWhole);
    // Into out, or else to the stream.
    bool readFile(qwk::BinInFile& file, qwk::AgvDocument* out, qwk::AgvElemStream* stream);
    // The content of one element after its word, up to and with its end byte; a null
    // element is passed over with everything it holds. With streamed, the element is
    // offered to the stream as the stream's contract says.
    // An element handed to a stream lent (AgvElemStream::beginLent): its name, type id and
    // definition; its attributes gather in the pool.
    struct Lent {
        qwk::AgvElemStream* stream;
        const std::wstring* name;
        int typeId;
        qwk::AgvElemDef* def;
    };
    // With lent, the element goes to its stream so, and elem is null. Children of an open
    // element below the X3D element go lent where the stream takes them so.
    bool readElem(qwk::BinInFile& file, qwk::AgvElem* elem, int depth, const Streamed* streamed = nullptr,
                  const Lent* lent = nullptr);
    // A lent element; top when its parent is not lent.
    bool readLentElem(qwk::BinInFile& file, int depth, const Lent& lent, bool top);
    bool readAttr(qwk::BinInFile& file, int word, qwk::AgvElem* elem);
    bool readLentAttr(qwk::BinInFile& file, int word, const Lent& lent);
    // Into the CDATA pieces when given; owner names the element for a message.
    bool readTextRecord(qwk::BinInFile& file, const std::wstring* owner, qwk::StringListList* cdataPieces);
    // The value of the type byte's type into target (none when null): assigned when the types
    // match, else parsed from its text form into the target's type. A string over the
    // readers' limit leaves target as it was, with a message naming where: the owner's
    // element name and what (the attribute, or "text"), put together only for the message.
    // fresh tells that target was just made, holding its type's default.
    bool readValue(qwk::BinInFile& file, int type, qwk::GenValue* target, const std::wstring* owner,
                   const std::wstring& what, bool fresh);
    bool readImage(qwk::BinInFile& file, qwk::GenValue* target);
    // The message on a string over the readers' limit, left out.
    void reportLongString(const std::wstring& owner, const std::wstring& what);
    // The name, type id and definition of an element word, found once per read (the name
    // "" for a word the catalogue does not know).
    struct ElemName {
        std::wstring name;
        int typeId = 0;
        qwk::AgvElemDef* def = nullptr;
    };
    const ElemName& elemName(int word);
    // The name of an attribute code on an element of that definition ("" for a code the
    // dictionary does not fill) and the type it has there, found once per read.
    struct AttrName {
        std::wstring wide;
        int type = 0;
        // Its value while an element is lent.
        qwk::LentValue lent;
    };
    struct AttrKey {
        const qwk::AgvElemDef* def;
        int word;
        bool operator==(const AttrKey&) const = default;
    };
    struct AttrKeyHash {
        size_t operator()(const AttrKey& key) const
        {
            return std::hash<const void*>()(key.def) ^
                   (static_cast<size_t>(key.word) * 0x9E3779B97F4A7C15ull);
        }
    };
    AttrName& attrName(const qwk::AgvElemDef* def, int word);

    // Records why the file is refused; always false.
    bool fail(const std::wstring& reason);

    qwk::QwkErrorHandler* errors_;
    qwk::AgvElemFactory* factory_;
    std::wstring reason_;
    // Reports to the read-progress hook as the elements are read.
    qwk::ReadProgressMeter progress_;
    size_t fileSize_ = 0;
    bool secondRoot_ = false;
    std::unordered_map<AttrKey, AttrName, AttrKeyHash> attrNames_;
    // The names found, in a table of every element code, so that each element word is one
    // index (sized on the first element).
    std::vector<std::unique_ptr<ElemName>> elemNameAt_;
    // The answer for a word the catalogue does not know, kept until the next such word.
    ElemName unknown_;
    // The attributes of the lent element being read, each value its name's own (the same
    // values, writable, in lentValues_).
    std::vector<qwk::AgvLentAttr> lentAttrs_;
    std::vector<qwk::GenValue*> lentValues_;
    HeldMessages* held_ = nullptr;
};

} // namespace vrml
