#include "docmodel/AgvAbsReader.h"

#include "base/AbsDocument.h"
#include "base/AbsXmlReader.h"
#include "base/ReadProgress.h"
#include "base/StringList.h"
#include "base/XmlText.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElem.h"
#include "docmodel/AgvElemDef.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/AgvValueBytes.h"
#include "docmodel/GenValue.h"
#include "docmodel/LentValue.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qwk {

namespace {

void widenInto(const char* bytes, std::wstring& out)
{
    const size_t n = std::strlen(bytes);
    out.resize(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
}

std::wstring widen(const char* bytes)
{
    std::wstring out;
    widenInto(bytes, out);
    return out;
}

// A hash of a name's bytes, eight at a time: every element and attribute of a file is
// looked up by its name, and names are short. Every byte counts, so that many names
// alike but for a few bytes still spread over the buckets.
struct NameHash {
    size_t operator()(std::string_view name) const
    {
        constexpr uint64_t kMix = 0xff51afd7ed558ccdull;
        uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
        const char* p = name.data();
        size_t left = name.size();
        for (; left >= 8; p += 8, left -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * kMix;
            h ^= h >> 32;
        }
        if (left > 0) {
            uint64_t word = 0;
            for (size_t i = 0; i < left; ++i)
                word |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
            h = (h ^ word) * kMix;
            h ^= h >> 32;
        }
        return static_cast<size_t>(h);
    }
};

// Up to this many attributes a tag's repeated names are found by plain comparison.
constexpr size_t kPlainLookupAttrs = 16;

using NameAndText = std::pair<const char*, const char*>;

// The tag's attributes with each name once, at its first place, with its last value.
// The parser does not refuse repeats; a tag of a hundred thousand attributes would make
// the plain comparison take minutes, so the names past the first few go through a hash
// table. One pass over the attributes, each name and value asked of the parser once.
void uniqueAttrs(const pugi::xml_node& node, std::vector<NameAndText>& out)
{
    out.clear();
    pugi::xml_attribute attr = node.first_attribute();
    for (; attr && out.size() <= kPlainLookupAttrs; attr = attr.next_attribute()) {
        const char* name = attr.name();
        auto known = out.begin();
        while (known != out.end() && std::strcmp(known->first, name) != 0)
            ++known;
        if (known == out.end())
            out.emplace_back(name, attr.value());
        else
            known->second = attr.value();
    }
    if (!attr)
        return;
    std::unordered_map<std::string_view, size_t, NameHash> byName;
    for (size_t i = 0; i < out.size(); ++i)
        byName.emplace(out[i].first, i);
    for (; attr; attr = attr.next_attribute()) {
        const char* name = attr.name();
        auto [seen, added] = byName.try_emplace(name, out.size());
        if (added)
            out.emplace_back(name, attr.value());
        else
            out[seen->second].second = attr.value();
    }
}

pugi::xml_node firstElement(const pugi::xml_node& node)
{
    pugi::xml_node child = node.first_child();
    while (child && child.type() != pugi::node_element)
        child = child.next_sibling();
    return child;
}

pugi::xml_node nextElement(const pugi::xml_node& node)
{
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element)
        next = next.next_sibling();
    return next;
}

// Whether the walk below would stop for depth: the children of an element at level L (the
// top at 0) are read at depth L + 1, which may not pass the XML layer's limit. Walked
// without recursion, before anything is handed on.
bool nestsTooDeep(const pugi::xml_node& top)
{
    pugi::xml_node node = top;
    int level = 0;
    for (;;) {
        if (level + 1 > AbsXmlReader::kMaxNestingDepth)
            return true;
        if (pugi::xml_node child = firstElement(node)) {
            node = child;
            ++level;
            continue;
        }
        for (;;) {
            if (node == top)
                return false;
            if (pugi::xml_node next = nextElement(node)) {
                node = next;
                break;
            }
            node = node.parent();
            --level;
        }
    }
}

} // namespace

AgvAbsReader::AgvAbsReader(QwkErrorHandler* errorHandler, AgvElemFactory* factory)
    : errorHandler(errorHandler), factory(factory)
{
}

bool AgvAbsReader::read(const AbsDocument& in, AgvDocument& out)
{
    if (!in.root || in.root->nodeKind != AbsElem::kElement)
        return false;
    AgvElem* root = out.newRoot(in.root->name, in.root->typeId, factory);
    readAttrs(in.root->name, in.root->attrs, root);
    readChildren(*in.root, root);
    return true;
}

void AgvAbsReader::readChildren(const AbsElem& in, AgvElem* out)
{
    for (const auto& child : in.children) {
        switch (child->nodeKind) {
        case AbsElem::kText:
            out->textPieces.addCopy(child->lines);
            break;
        case AbsElem::kCData:
            out->cdataPieces.addCopy(child->lines);
            break;
        default: {
            AgvElem* typed = out->addChildByFactory(child->name, 0, factory);
            readAttrs(child->name, child->attrs, typed);
            readChildren(*child, typed);
            break;
        }
        }
    }
}

void AgvAbsReader::readAttrs(const std::wstring& /*elementName*/, const AbsAttrList& attrs, AgvElem* out)
{
    for (const auto& attr : attrs.items()) {
        const std::wstring text = out->def ? out->def->decodeXmlAttr(attr->name, attr->value) : attr->value;
        int type = 0;
        AgvAttr* typed = out->obtainAttr(attr->name, type);
        typed->setFromText(text, type); // an unreadable text is not reported
    }
}

} // namespace qwk

namespace qwk {

namespace {

// One walk over parsed XML; the buffers are reused from element to element.
class XmlWalk {
  public:
    XmlWalk(AgvElemFactory* factory) : factory_(factory) {}

    bool tooDeep = false;

    // Reports to the read-progress hook by where the element stands in the
    // parsed text, so that the walk, which takes most of an XML read, reports
    // as the other readers do.
    void reportReached(const pugi::xml_node& element)
    {
        const ptrdiff_t offset = element.offset_debug();
        if (offset >= 0)
            progress_.advanceTo(static_cast<size_t>(offset));
    }

    // Told where the walk of the stream's levels stands: the text before the element
    // offered next is read no more.
    std::function<void(size_t)> readPast;

    void readAttrs(const pugi::xml_node& node, AgvElem* out)
    {
        uniqueAttrs(node, attrs_);
        for (const NameAndText& attr : attrs_) {
            const AttrName& name = attrName(out->def, attr.first);
            AgvAttr* typed = out->attrs.append(name.wide, name.type);
            readValue(out->def, name, attr.second, typed->value());
        }
    }

    // The attributes as readAttrs reads them, into values of the walk lent out until the
    // next element's.
    const std::vector<AgvLentAttr>& lendAttrs(const pugi::xml_node& node, const AgvElemDef* def)
    {
        uniqueAttrs(node, attrs_);
        lent_.clear();
        for (const NameAndText& attr : attrs_) {
            AttrName& name = attrName(def, attr.first);
            GenValue& value = name.lent.fresh(name.type);
            readValue(def, name, attr.second, value);
            lent_.push_back(AgvLentAttr{&name.wide, &value, false, &value});
        }
        return lent_;
    }

    // The element name of those bytes, widened and its definition found once per walk.
    struct ElemName {
        std::wstring wide;
        AgvElemDef* def = nullptr;
    };
    const ElemName& elemName(const char* bytes)
    {
        auto [known, added] = elemNames_.try_emplace(std::string_view(bytes));
        if (added) {
            known->second.wide = widen(bytes);
            known->second.def = lookupElemDef(factory_, 0, known->second.wide);
        }
        return known->second;
    }

    // False once the nesting is too deep; the walk stops there.
    bool readChildren(const pugi::xml_node& node, AgvElem* out, int depth)
    {
        if (depth > AbsXmlReader::kMaxNestingDepth) {
            tooDeep = true;
            return false;
        }
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            switch (child.type()) {
            case pugi::node_element: {
                reportReached(child);
                const ElemName& name = elemName(child.name());
                AgvElem* typed = out->addChild(name.wide, 0, name.def);
                readAttrs(child, typed);
                if (!readChildren(child, typed, depth + 1))
                    return false;
                break;
            }
            case pugi::node_pcdata:
                addPiece(child, out->textPieces);
                break;
            case pugi::node_cdata:
                addPiece(child, out->cdataPieces);
                break;
            default:
                break;
            }
        }
        return true;
    }

    // The element offered open to the stream, at levels 0 and 1; its child elements below
    // level 1 come whole. The nesting has been checked already.
    void streamElem(const pugi::xml_node& node, AgvElem& shell, AgvElemStream& stream, int level)
    {
        if (!stream.begin(shell)) {
            if (level > 0) {
                readChildren(node, &shell, level + 1);
                stream.child(shell);
            }
            return;
        }
        // Each child is taken out of the parsed tree once handed on: the parser's memory
        // goes back page by page as the read goes on, for the document to use.
        pugi::xml_node parent = node;
        for (pugi::xml_node child = parent.first_child(); child;) {
            switch (child.type()) {
            case pugi::node_element: {
                reportReached(child);
                if (readPast && child.offset_debug() >= 0)
                    readPast(static_cast<size_t>(child.offset_debug()));
                if (level > 0 && stream.takesLent()) {
                    lendElem(child, stream);
                    break;
                }
                const ElemName& name = elemName(child.name());
                AgvElem typed(name.wide, 0, name.def);
                readAttrs(child, &typed);
                if (level == 0) {
                    streamElem(child, typed, stream, 1);
                } else {
                    readChildren(child, &typed, level + 2);
                    stream.child(typed);
                }
                break;
            }
            case pugi::node_pcdata:
                addPiece(child, shell.textPieces);
                break;
            case pugi::node_cdata:
                addPiece(child, shell.cdataPieces);
                break;
            default:
                break;
            }
            const pugi::xml_node done = child;
            child = child.next_sibling();
            parent.remove_child(done);
        }
        stream.end(shell);
    }

    // The element handed to the stream lent, with everything it holds. The nesting has
    // been checked already.
    void lendElem(const pugi::xml_node& node, AgvElemStream& stream)
    {
        const ElemName& name = elemName(node.name());
        stream.beginLent(name.wide, 0, name.def, lendAttrs(node, name.def));
        StringListList textPieces;
        StringListList cdataPieces;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            switch (child.type()) {
            case pugi::node_element:
                reportReached(child);
                lendElem(child, stream);
                break;
            case pugi::node_pcdata:
                addPiece(child, textPieces);
                break;
            case pugi::node_cdata:
                addPiece(child, cdataPieces);
                break;
            default:
                break;
            }
        }
        stream.endLent(textPieces, cdataPieces);
    }

  private:
    // An attribute name of an element of that definition: widened, typed and judged once
    // per walk.
    struct AttrName {
        std::wstring wide;
        // The type an attribute of that name has (AgvElem::appendAttr).
        int type = 0;
        // Whether its value is read from the bytes: a number type the bytes serve, whose
        // text the definition hands on unchanged.
        bool fromBytes = false;
        // Its value when lent (the names of an element are unique).
        LentValue lent;
    };
    struct AttrKey {
        const AgvElemDef* def;
        std::string_view name;
        bool operator==(const AttrKey&) const = default;
    };
    struct AttrKeyHash {
        size_t operator()(const AttrKey& key) const
        {
            return NameHash()(key.name) ^ std::hash<const void*>()(key.def);
        }
    };

    AttrName& attrName(const AgvElemDef* def, const char* bytes)
    {
        auto [known, added] = attrNames_.try_emplace(AttrKey{def, bytes});
        if (added) {
            AttrName& name = known->second;
            name.wide = widen(bytes);
            name.type = def ? def->attrType(name.wide) : kTypeSFString;
            name.fromBytes = def && (readsFromBytes(name.type) || readsItemFromBytes(name.type)) &&
                             keepsText(def, name.wide);
        }
        return known->second;
    }

    // A text or CDATA child's text, split into lines, as one more piece.
    void addPiece(const pugi::xml_node& child, StringListList& pieces)
    {
        splitTextLines(widen(child.value()), lines_);
        pieces.addCopy(lines_);
    }

    // The attribute's text into value, which holds the default of the name's type.
    void readValue(const AgvElemDef* def, const AttrName& name, const char* bytes, GenValue& value)
    {
        const size_t length = std::strlen(bytes);
        // Numbers, nearly all of a large file, are read from the parsed bytes.
        if (name.fromBytes &&
            (setValueFromBytes(value, bytes, length) || setItemFromBytes(value, bytes, length)))
            return;
        widenInto(bytes, text_);
        // An unreadable text is not reported.
        value.fromString(def ? def->decodeXmlAttr(name.wide, text_) : text_);
    }

    // Whether the definition hands the attribute's text on unchanged. Definitions
    // translate words (type and access names); a text of one control character is no such
    // word, so it coming back changed marks an attribute whose text the definition
    // translates.
    static bool keepsText(const AgvElemDef* def, const std::wstring& name)
    {
        const std::wstring probe(1, L'\x01');
        return def->decodeXmlAttr(name, probe) == probe;
    }

    AgvElemFactory* factory_;
    ReadProgressMeter progress_;
    // Keyed by views of the parsed text, which outlives the walk.
    std::unordered_map<std::string_view, ElemName, NameHash> elemNames_;
    std::unordered_map<AttrKey, AttrName, AttrKeyHash> attrNames_;
    std::vector<NameAndText> attrs_;
    std::vector<AgvLentAttr> lent_;
    std::wstring text_;
    StringList lines_;
};

} // namespace

bool AgvAbsReader::readXml(const pugi::xml_node& top, AgvDocument& out, bool& tooDeep)
{
    tooDeep = false;
    if (!top || top.type() != pugi::node_element)
        return false;
    AgvDocument fresh;
    const std::wstring name = widen(top.name());
    AgvElem* root = fresh.newRoot(name, 0, factory);
    XmlWalk walk(factory);
    walk.reportReached(top);
    walk.readAttrs(top, root);
    if (!walk.readChildren(top, root, 1)) {
        tooDeep = walk.tooDeep;
        return false;
    }
    out.root = std::move(fresh.root);
    return true;
}

bool AgvAbsReader::readXml(const pugi::xml_node& top, AgvElemStream& stream, bool& tooDeep,
                           const std::function<void(size_t)>& readPast)
{
    tooDeep = false;
    if (!top || top.type() != pugi::node_element)
        return false;
    if (nestsTooDeep(top)) {
        tooDeep = true;
        return false;
    }
    const std::wstring name = widen(top.name());
    AgvElem root(name, 0, lookupElemDef(factory, 0, name));
    XmlWalk walk(factory);
    walk.readPast = readPast;
    walk.reportReached(top);
    walk.readAttrs(top, &root);
    walk.streamElem(top, root, stream, 0);
    return true;
}

} // namespace qwk
