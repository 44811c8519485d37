#include "docmodel/AgvAbsWriter.h"

#include "base/AbsDocument.h"
#include "base/FibonacciPlace.h"
#include "base/SafeSave.h"
#include "base/WideText.h"
#include "base/XmlText.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElemDef.h"
#include "docmodel/AgvValueBytes.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qwk {

namespace {

constexpr int kLineLimit = 100;
// Written to a file, the text goes out in pieces of about this size, so
// that no whole copy of the file is ever held.
constexpr size_t kPieceSize = size_t{1} << 20;

// A piece's lines in the text form of a string list.
std::wstring pieceText(const StringList& lines, const std::wstring& indent)
{
    GenValue strings(kTypeMFString);
    strings.setStringList(lines);
    return strings.toWrappedString(indent, kLineLimit);
}

// An empty text stands for a value only where leaving the attribute out would not read
// back the same: the element declares a default whose text is not empty.
bool emptyTextNeeded(const AgvElemDef* def, const std::wstring& name)
{
    if (!def)
        return false;
    const GenValue* defaultValue = def->attrDefault(name);
    return defaultValue && !defaultValue->toString().empty();
}

bool emptyTextNeeded(const AgvElem& in, const std::wstring& name)
{
    return emptyTextNeeded(in.def, name);
}

// The attributes of a typed element as a stream receives them.
void lendAttrs(const AgvElem& in, std::vector<AgvLentAttr>& out)
{
    out.clear();
    for (const auto& attr : in.attrs.items())
        out.push_back({&attr->name, &attr->value()});
}

// The XML text below follows the text tree's writer byte for byte: single-quoted
// attributes, no indentation of its own, the escapes below, "]]>" split across two CDATA
// sections, and an element or attribute without a name written ":anonymous".

// toNarrow (text) appended to out, with no string of its own made for the usual text of
// one-byte characters; any other character hands the rest over to toNarrow.
void appendNarrow(std::string& out, const std::wstring& text)
{
    // Checked whole first, then copied: both loops run without a branch per character.
    const wchar_t* wide = text.data();
    const size_t size = text.size();
    uint32_t outside = 0;
    for (size_t i = 0; i < size; ++i)
        outside |= static_cast<uint32_t>(static_cast<uint32_t>(wide[i]) - 1u >= 0xFFu);
    if (outside) {
        out += toNarrow(text);
        return;
    }
    const size_t mark = out.size();
    out.resize(mark + size);
    char* bytes = out.data() + mark;
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(wide[i]);
}

void appendName(std::string& out, const std::wstring& name)
{
    const size_t mark = out.size();
    appendNarrow(out, name);
    if (out.size() == mark)
        out += ":anonymous";
}

// A control character as a two-digit character reference.
void appendReference(std::string& out, unsigned char c)
{
    out += "&#";
    out += static_cast<char>('0' + c / 10);
    out += static_cast<char>('0' + c % 10);
    out += ';';
}

// Where escaped text goes: an attribute value in apostrophes, or character data.
enum class XmlPlace { Attribute, Text };

// An attribute value escapes the ampersand, less-than and apostrophe by name
// and every control character by number; character data escapes the
// ampersand, less-than and greater-than by name and control characters other
// than tab, line feed and carriage return by number.
template <XmlPlace place> bool needsEscape(unsigned char c)
{
    if (c < 32)
        return place == XmlPlace::Attribute || (c != '\t' && c != '\n' && c != '\r');
    return c == '&' || c == '<' || c == (place == XmlPlace::Attribute ? '\'' : '>');
}

template <XmlPlace place> void appendEscaped(std::string& out, const std::string& text)
{
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape<place>(c))
            continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            appendReference(out, c);
            break;
        }
    }
    out.append(text, run, text.size() - run);
}

void appendCData(std::string& out, const std::string& text)
{
    size_t from = 0;
    for (;;) {
        out += "<![CDATA[";
        const size_t close = text.find("]]>", from);
        const size_t upTo = close == std::string::npos ? text.size() : close + 2;
        out.append(text, from, upTo - from);
        out += "]]>";
        if (close == std::string::npos)
            return;
        from = upTo;
    }
}

// The XML text of one typed tree, element by element.
class XmlTextWriter {
  public:
    // With a sink, the text appended to out goes on to the sink in pieces
    // between elements, and out is left as it was.
    explicit XmlTextWriter(std::string& out, SaveSink* sink = nullptr)
        : out_(out), sink_(sink), start_(out.size())
    {
    }

    // The text not yet handed on: carriage returns dropped, as the text
    // tree's writer leaves them out of its text; then to the sink if there is one.
    void pass()
    {
        // Carriage returns are rare (only text and CDATA pieces keep them as they are): found
        // first, the text is rewritten only when it holds one.
        if (std::memchr(out_.data() + start_, '\r', out_.size() - start_))
            out_.erase(std::remove(out_.begin() + static_cast<std::ptrdiff_t>(start_), out_.end(), '\r'),
                       out_.end());
        if (!sink_)
            return;
        sink_->write(out_.data() + start_, out_.size() - start_);
        out_.resize(start_);
    }

    // The element with its children, whole, at that depth (its indent is two blanks a level).
    void writeElem(const AgvElem& in, size_t depth)
    {
        Frame frame = frameAt(&in.name, in.def, depth);
        lendAttrs(in, lent_);
        writeStart(frame, lent_);
        for (const auto& child : in.children)
            writeChild(frame, *child);
        writeEnd(frame, in.textPieces, in.cdataPieces);
    }

    // The element handed over in pieces (AgvElemStream): it opens inside the one
    // opened last, its children come whole, and it closes last in, first out.
    void begin(const AgvElem& in)
    {
        lendAttrs(in, lent_);
        begin(in.name, in.def, lent_);
    }
    void begin(const std::wstring& name, const AgvElemDef* def, const std::vector<AgvLentAttr>& attrs)
    {
        if (!open_.empty()) {
            Frame& parent = open_.back();
            openContent(parent);
            out_ += levelAt(parent.depth + 1).lineStart;
            parent.blockContent = true;
        }
        open_.push_back(frameAt(&name, def, open_.size()));
        writeStart(open_.back(), attrs);
    }
    void child(const AgvElem& in) { writeChild(open_.back(), in); }
    void end(const StringListList& textPieces, const StringListList& cdataPieces)
    {
        writeEnd(open_.back(), textPieces, cdataPieces);
        open_.pop_back();
        passLarge();
    }

  private:
    struct NameText;

    // What an element at one depth writes around it: its indent, wide and as written, the
    // line break and indent before its start tag, and (for a name the table below cannot
    // hold for it) its tags.
    struct Level {
        std::wstring indent;
        std::string narrowIndent;
        std::string lineStart;
        std::string startTag;
        std::string endTag;
    };

    // An element being written: whether its start tag is closed (it has
    // content) and whether that content needs a line break before its end tag.
    struct Frame {
        const AgvElemDef* def;
        size_t depth;
        // The indent, and the same as the bytes written (both the writer's).
        const std::wstring* indent;
        const std::string* narrowIndent;
        // "<name" and "</name>", the name as written; held by the name table or the level.
        const std::string* startTag;
        const std::string* endTag;
        // The name table's entry the tags are in, kept from other names while the element is
        // open; none when they are the level's.
        NameText* heldName;
        bool content = false;
        bool blockContent = false;
    };

    // What the writer made of a name: its text as written and, for an attribute under a
    // definition, whether the definition keeps the attribute's text as it is (-1 until
    // asked). Names repeat (most elements and attributes carry their definition's text), so
    // the last one met is kept in a small table by its address (and definition).
    struct NameText {
        const AgvElemDef* def = nullptr;
        const std::wstring* name = nullptr;
        // An element name's text, checked on every use: its address may come back holding
        // another name.
        std::wstring wide;
        // An attribute name's text as it opens its value: " name='".
        std::string attrStart;
        int keepsText = -1;
        // An element name's tags, and how many open elements write them from here.
        std::string startTag;
        std::string endTag;
        int openCount = 0;
    };
    // Room enough that the few names a document repeats seldom share a place.
    static constexpr unsigned kNamePlaceBits = 10;
    static constexpr size_t kNamePlaces = size_t(1) << kNamePlaceBits;

    static NameText& placeOf(std::vector<NameText>& table, const AgvElemDef* def, const std::wstring* name)
    {
        if (table.empty())
            table.resize(kNamePlaces);
        const auto key = (reinterpret_cast<uintptr_t>(name) >> 3) ^ (reinterpret_cast<uintptr_t>(def) >> 4);
        return table[qwk::fibonacciPlace<kNamePlaceBits>(key)];
    }

    // The entry of a lasting attribute name, its text made when first met.
    NameText& lastingName(const AgvElemDef* def, const std::wstring& name)
    {
        NameText& known = placeOf(attrNames_, def, &name);
        if (known.def != def || known.name != &name) {
            known.def = def;
            known.name = &name;
            known.attrStart.clear();
            appendAttrStart(known.attrStart, name, nullptr);
            known.keepsText = -1;
        }
        return known;
    }

    // The level of a depth, made once for the writer.
    Level& levelAt(size_t depth)
    {
        if (depth >= levels_.size())
            addLevels(depth);
        return *levels_[depth];
    }

    void addLevels(size_t depth)
    {
        while (levels_.size() <= depth) {
            const size_t width = 2 * levels_.size();
            auto level = std::make_unique<Level>();
            level->indent.assign(width, L' ');
            level->narrowIndent.assign(width, ' ');
            level->lineStart = '\n' + level->narrowIndent;
            levels_.push_back(std::move(level));
        }
    }

    // A frame at the depth, with its tags. The name's entry in the table is kept for the
    // frame while it is open; a name whose place another open element holds has its tags
    // made in the level (open elements are at different depths).
    Frame frameAt(const std::wstring* name, const AgvElemDef* def, size_t depth)
    {
        Level& level = levelAt(depth);
        NameText& known = placeOf(tagNames_, nullptr, name);
        const bool same = known.name == name && known.wide == *name;
        if (!same && known.openCount == 0) {
            known.name = name;
            known.wide = *name;
            makeTags(*name, known.startTag, known.endTag);
        } else if (!same) {
            makeTags(*name, level.startTag, level.endTag);
            return Frame{def,           depth,  &level.indent, &level.narrowIndent, &level.startTag,
                         &level.endTag, nullptr};
        }
        ++known.openCount;
        return Frame{def, depth, &level.indent, &level.narrowIndent, &known.startTag, &known.endTag, &known};
    }

    static void makeTags(const std::wstring& name, std::string& startTag, std::string& endTag)
    {
        startTag.assign(1, '<');
        appendName(startTag, name);
        endTag.assign(1, '<');
        endTag += '/';
        endTag.append(startTag, 1);
        endTag += '>';
    }

    void openContent(Frame& frame)
    {
        if (!frame.content)
            out_ += '>';
        frame.content = true;
    }

    // The text gathered so far goes on once it makes a piece.
    void passLarge()
    {
        if (sink_ && out_.size() - start_ >= kPieceSize)
            pass();
    }

    // The start tag and the attributes, the tag left open.
    void writeStart(const Frame& frame, const std::vector<AgvLentAttr>& attrs)
    {
        std::string& out = out_;
        out += *frame.startTag;
        for (const AgvLentAttr& attr : attrs) {
            const std::wstring& name = *attr.name;
            NameText* lasting = attr.lasting ? &lastingName(frame.def, name) : nullptr;
            if (writeNumberList(frame.def, name, lasting, *attr.value, *frame.narrowIndent))
                continue;
            std::wstring text = attr.value->toSavedWrappedString(*frame.indent, kLineLimit);
            if (text.empty()) {
                if (!emptyTextNeeded(frame.def, name))
                    continue;
            } else if (frame.def && !keepsText(frame.def, name, lasting)) {
                text = frame.def->encodeXmlAttr(name, text);
            }
            appendAttrStart(out, name, lasting);
            narrow_.clear();
            appendNarrow(narrow_, text);
            appendEscaped<XmlPlace::Attribute>(out, narrow_);
            out += '\'';
        }
    }

    void writeChild(Frame& frame, const AgvElem& child)
    {
        openContent(frame);
        out_ += levelAt(frame.depth + 1).lineStart;
        writeElem(child, frame.depth + 1);
        frame.blockContent = true;
        passLarge();
    }

    // The text and CDATA pieces, then the end of the element.
    void writeEnd(Frame& frame, const StringListList& textPieces, const StringListList& cdataPieces)
    {
        std::string& out = out_;
        for (const auto& piece : textPieces.lists()) {
            const std::string text = toNarrow(pieceText(*piece, *frame.indent));
            if (text.empty())
                continue;
            openContent(frame);
            appendEscaped<XmlPlace::Text>(out, text);
        }
        for (const auto& piece : cdataPieces.lists()) {
            // CDATA holds its text as it stands: the lines joined, never quoted.
            const std::wstring text = joinLines(*piece);
            if (text.empty())
                continue;
            openContent(frame);
            out += levelAt(frame.depth + 1).lineStart;
            std::string cdata(1, '\n');
            cdata += toNarrow(text);
            appendCData(out, cdata);
            frame.blockContent = true;
        }
        if (!frame.content) {
            out += "/>";
        } else {
            if (frame.blockContent)
                out += levelAt(frame.depth).lineStart;
            out += *frame.endTag;
        }
        // The name's entry may take another name from here on.
        if (frame.heldName)
            --frame.heldName->openCount;
    }

    // Numbers, a list with items or a single value (nearly all of a large file), are
    // formatted straight into the XML text where the definition leaves its text as it is.
    bool writeNumberList(const AgvElemDef* def, const std::wstring& name, NameText* lasting,
                         const GenValue& value, const std::string& indent)
    {
        if (!writesAttrBytes(value.type()) || (def && !keepsText(def, name, lasting)))
            return false;
        const size_t mark = out_.size();
        appendAttrStart(out_, name, lasting);
        if (!appendWrappedAttrText(out_, value, indent, kLineLimit)) {
            out_.resize(mark);
            return false;
        }
        out_ += '\'';
        return true;
    }

    // Whether the definition writes the attribute's text unchanged, asked once per
    // definition and name. Definitions translate words (type and access names); a text of
    // one control character is no such word, so it coming back changed marks an attribute
    // whose text the definition translates.
    // A lasting name's answer is at hand in its entry once asked: that check stays inline, the
    // table by definition and name (keepsTextByName) is apart.
    bool keepsText(const AgvElemDef* def, const std::wstring& name, NameText* lasting)
    {
        if (lasting) {
            if (lasting->keepsText < 0)
                lasting->keepsText = keepsTextByName(def, name) ? 1 : 0;
            return lasting->keepsText != 0;
        }
        return keepsTextByName(def, name);
    }

    bool keepsTextByName(const AgvElemDef* def, const std::wstring& name)
    {
        auto [known, added] = keeps_.try_emplace({def, name}, false);
        if (added) {
            const std::wstring probe(1, L'\x01');
            known->second = def->encodeXmlAttr(name, probe) == probe;
        }
        return known->second;
    }

    // The blank, the name and the opening of the value.
    static void appendAttrStart(std::string& out, const std::wstring& name, const NameText* lasting)
    {
        if (lasting) {
            out += lasting->attrStart;
            return;
        }
        out += ' ';
        appendName(out, name);
        out += "='";
    }

    std::string& out_;
    SaveSink* sink_;
    size_t start_;
    std::map<std::pair<const AgvElemDef*, std::wstring>, bool> keeps_;
    std::vector<NameText> attrNames_;
    std::vector<NameText> tagNames_;
    std::vector<Frame> open_;
    // The levels by depth, each in its own place, so that frames keep pointing at them as
    // the list grows.
    std::vector<std::unique_ptr<Level>> levels_;
    // The attributes of the typed element being started.
    std::vector<AgvLentAttr> lent_;
    // An attribute's text narrowed, before it is escaped.
    std::string narrow_;
};

} // namespace

bool AgvAbsWriter::write(const AgvDocument& in, AbsDocument& out)
{
    if (!in.root)
        return true;
    AbsElem* root = out.newRoot(in.root->name, in.root->typeId);
    writeElem(*in.root, root, L"");
    return true;
}

void AgvAbsWriter::writeElem(const AgvElem& in, AbsElem* out, const std::wstring& indent)
{
    writeAttrs(in, out, indent);
    const std::wstring childIndent = indent + L"  ";
    for (const auto& child : in.children)
        writeElem(*child, out->addChild(child->name, child->typeId), childIndent);
    for (const auto& piece : in.textPieces.lists()) {
        const std::wstring text = pieceText(*piece, indent);
        if (!text.empty())
            out->addTextLineChild(text);
    }
    for (const auto& piece : in.cdataPieces.lists()) {
        // CDATA holds its text as it stands (script code with its quotes):
        // the lines joined, never quoted as a string list.
        const std::wstring text = joinLines(*piece);
        if (!text.empty())
            out->addCDataLineChild(text);
    }
}

void AgvAbsWriter::writeAttrs(const AgvElem& in, AbsElem* out, const std::wstring& indent)
{
    for (const auto& attr : in.attrs.items()) {
        std::wstring text = attr->value().toSavedWrappedString(indent, kLineLimit);
        if (text.empty()) {
            if (!emptyTextNeeded(in, attr->name))
                continue;
        } else if (in.def) {
            text = in.def->encodeXmlAttr(attr->name, text);
        }
        out->attrs.setValue(attr->name, text);
    }
}

void AgvAbsWriter::writeXml(const AgvDocument& in, std::string& out)
{
    if (!in.root)
        return;
    XmlTextWriter writer(out);
    writer.writeElem(*in.root, 0);
    writer.pass();
}

struct AgvXmlStream::Text {
    explicit Text(SaveSink& sink) : writer(piece, &sink) { piece.reserve(kPieceSize + kPieceSize / 4); }
    std::string piece;
    XmlTextWriter writer;
};

AgvXmlStream::AgvXmlStream(SaveSink& sink) : text_(std::make_unique<Text>(sink)) {}

AgvXmlStream::~AgvXmlStream() = default;

bool AgvXmlStream::begin(const AgvElem& element)
{
    try {
        text_->writer.begin(element);
        return true;
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AgvXmlStream::child(const AgvElem& element)
{
    try {
        text_->writer.child(element);
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AgvXmlStream::end(const AgvElem& element)
{
    try {
        text_->writer.end(element.textPieces, element.cdataPieces);
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AgvXmlStream::beginLent(const std::wstring& name, int, AgvElemDef* def,
                             const std::vector<AgvLentAttr>& attrs)
{
    try {
        text_->writer.begin(name, def, attrs);
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AgvXmlStream::endLent(const StringListList& textPieces, const StringListList& cdataPieces)
{
    try {
        text_->writer.end(textPieces, cdataPieces);
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AgvXmlStream::finish()
{
    try {
        text_->writer.pass();
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AgvAbsWriter::writeXml(const AgvDocument& in, SaveSink& sink)
{
    if (!in.root)
        return;
    std::string piece;
    piece.reserve(kPieceSize + kPieceSize / 4);
    XmlTextWriter writer(piece, &sink);
    writer.writeElem(*in.root, 0);
    writer.pass();
}

} // namespace qwk
