// Text layout through the node runtime: strings, FontStyle parameters, the
// font choice and the text box, over a font of fixed advances.
#include "../render/ScopedFontSource.h"
#include "NodeRuntimeFixture.h"

#include "base/StringList.h"
#include "noderuntime/TextData.h"
#include "render/FontMan.h"
#include "render/GlFont.h"
#include "render/RenderMan.h"
#include "render/RnText.h"
#include "runtime/PNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

// Lays out Text nodes over a font whose advances are set by hand, so expected widths can be worked
// out on paper: "AB" is 0.6 + 0.7 = 1.3 wide at size 1.
class TextDataTest : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        // A view gives the nodes a render manager and with it a font manager.
        locale->attachView(nullptr, false);
        // Advances: A 0.6, B 0.7, W 1.0, every other code 0.5.
        auto font = std::make_unique<GlFont>(L"Times New Roman", 12, 400, false, 0.01f);
        for (int c = 1; c < 128; ++c)
            font->advanceX[c] = 0.5f;
        font->advanceX[int{'A'}] = 0.6f;
        font->advanceX[int{'B'}] = 0.7f;
        font->advanceX[int{'W'}] = 1.0f;
        font->updateColumnWidth();
        // Ownership passes to the font manager here, so the font must be complete before this
        // call.
        locale->renderMan()->fontMan().addFont(std::move(font));
    }

    // A Text of the strings (value text of an MFString), with its fields,
    // laid out once.
    PNode* text(const wchar_t* strings,
                std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields = {},
                PNode* style = nullptr)
    {
        PNode* made = node(L"Text", fields);
        set(made, L"string", strings);
        if (style)
            link(made, L"fontStyle", style);
        // Strings and style are both in place by now, so this single pass lays the text out with
        // its style.
        refresh(made);
        return made;
    }
    // For Text nodes only, as the converted pointer is dereferenced without a check.
    static RnText& rn(PNode* n) { return *asRnText(n->renderNode()); }
    // at() throws when the layout has fewer lines than a test expects, instead of reading past the
    // end.
    static const RnCharLine& line(PNode* n, size_t i) { return *rn(n).lines.at(i); }

    // Only the fixed font: no face is found for a FontStyle family.
    ScopedFontSource noFaces{ScopedFontSource::none()};
};

TEST_F(TextDataTest, WithoutStyleLinesStackDownFromTheOrigin)
{
    PNode* t = text(L"\"AB\" \"C\"");
    ASSERT_EQ(rn(t).lines.size(), 2u);
    const struct {
        double y;
        std::vector<uint16_t> chars;
    } expected[] = {{0.0, {'A', 'B'}}, {-1.0, {'C'}}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(line(t, i).wholeLine);
        EXPECT_DOUBLE_EQ(line(t, i).x, 0.0);
        EXPECT_DOUBLE_EQ(line(t, i).y, expected[i].y);
        EXPECT_DOUBLE_EQ(line(t, i).scaleX, 1.0);
        EXPECT_EQ(line(t, i).chars, expected[i].chars);
    }
    EXPECT_FALSE(rn(t).hasFontStyle);
    const auto* data = static_cast<TextData*>(t->getPrivData());
    // The data and the render node each keep a box, and the two must agree. The width is that of
    // the longer line, 1.3 for "AB" against 0.5 for "C". The height runs from 1 above the first
    // line's y of 0 down to 0.5 below the second line's y of -1, which gives -1.5.
    for (const qwk::DBoundingBox* box :
         {&data->bounds(), static_cast<const qwk::DBoundingBox*>(&rn(t).bounds)}) {
        ASSERT_TRUE(box->valid);
        EXPECT_NEAR(box->min.x, 0.0, 1e-6);
        EXPECT_NEAR(box->max.x, 1.3, 1e-6);
        EXPECT_NEAR(box->min.y, -1.5, 1e-6);
        EXPECT_NEAR(box->max.y, 1.0, 1e-6);
    }
}

TEST_F(TextDataTest, FontStyleParameters)
{
    // The expected codes are 1 for BEGIN, 2 for MIDDLE and 3 for END. FIRST as the major keyword
    // also gives 1, and a missing minor keyword gives 0. Keywords are matched with their case, so
    // "end" falls back to the defaults 1 and 0. Size and spacing count by magnitude: -2 becomes
    // 2.0 and -1.5 becomes 1.5.
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> style;
        int major;
        int minor;
        double size;
        double spacing;
    } cases[] = {
        {"defaults", {}, 1, 0, 1.0, 1.0},
        {"MIDDLE MIDDLE", {{L"justify", L"\"MIDDLE\" \"MIDDLE\""}}, 2, 2, 1.0, 1.0},
        {"FIRST", {{L"justify", L"\"FIRST\""}}, 1, 0, 1.0, 1.0},
        {"END BEGIN", {{L"justify", L"\"END\" \"BEGIN\""}}, 3, 1, 1.0, 1.0},
        {"empty", {{L"justify", L""}}, 1, 0, 1.0, 1.0},
        {"lower-case end", {{L"justify", L"\"end\" \"end\""}}, 1, 0, 1.0, 1.0},
        {"negative size and spacing", {{L"size", L"-2"}, {L"spacing", L"-1.5"}}, 1, 0, 2.0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* style = node(L"FontStyle");
        for (const auto& [name, value] : c.style)
            set(style, name, value);
        PNode* t = node(L"Text", {{L"maxExtent", L"4"}});
        // The parameters are read straight from the two nodes, with no link or layout needed. The
        // maxExtent comes from the Text, the rest checked here from the style.
        const FontData params(*t, style);
        EXPECT_EQ(params.majorJustify, c.major);
        EXPECT_EQ(params.minorJustify, c.minor);
        EXPECT_DOUBLE_EQ(params.size, c.size);
        EXPECT_DOUBLE_EQ(params.spacing, c.spacing);
        EXPECT_DOUBLE_EQ(params.maxExtent, 4.0);
        EXPECT_EQ(params.styleTypeId, 34);
    }
    PNode* t = node(L"Text");
    // Without a style node the type id is 0, and the point size falls back to 10.
    const FontData plain(*t, nullptr);
    EXPECT_EQ(plain.styleTypeId, 0);
    EXPECT_DOUBLE_EQ(plain.pointSize, 10.0);
}

TEST_F(TextDataTest, LayoutFollowsStyleAndLengths)
{
    // Centring "AB" gives x = -1.3 / 2 = -0.65, and END moves it by the full -1.3. Size -2 counts
    // as 2, so the lines are 2 apart and scaled by 2. Spacing of magnitude 2 puts two lines at 1
    // and -1. A length of 3 stretches the first line by 3 / 1.3, while the second has no length of
    // its own and keeps 1. "WWWWW" is 5 wide, so a maxExtent of 2 squeezes it to 2 / 5 = 0.4.
    struct Case {
        const char* name;
        const wchar_t* strings;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> textFields;
        const wchar_t* styleType; // null: no style node
        std::vector<std::pair<const wchar_t*, const wchar_t*>> style;
        struct Line {
            double x, y, scaleX;
        };
        std::vector<Line> lines;
    } cases[] = {
        // Major MIDDLE centres the line; minor MIDDLE centres the block of one line.
        {"MIDDLE MIDDLE",
         L"\"AB\"",
         {},
         L"FontStyle",
         {{L"justify", L"\"MIDDLE\" \"MIDDLE\""}},
         {{-0.65, -0.5, 1.0}}},
        {"negative size", L"\"AB\" \"AB\"", {}, L"FontStyle", {{L"size", L"-2"}}, {{0, 0, 2}, {0, -2, 2}}},
        {"negative spacing",
         L"\"A\" \"A\"",
         {},
         L"FontStyle",
         {{L"spacing", L"-2"}},
         {{0, 1, 1}, {0, -1, 1}}},
        {"length fits the first line only",
         L"\"AB\" \"AB\"",
         {{L"length", L"3"}},
         nullptr,
         {},
         {{0, 0, 3 / 1.3}, {0, -1, 1}}},
        {"maxExtent compresses", L"\"WWWWW\"", {{L"maxExtent", L"2"}}, nullptr, {}, {{0, 0, 0.4}}},
        // pointSize does not enter the layout; justification and spacing do.
        {"ScreenFontStyle",
         L"\"AB\" \"AB\"",
         {},
         L"ScreenFontStyle",
         {{L"pointSize", L"20"}, {L"justify", L"\"END\""}, {L"spacing", L"2"}},
         {{-1.3, 1, 1}, {-1.3, -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PNode* style = nullptr;
        if (c.styleType) {
            style = node(c.styleType);
            for (const auto& [name, value] : c.style)
                set(style, name, value);
        }
        PNode* t = node(L"Text");
        for (const auto& [name, value] : c.textFields)
            set(t, name, value);
        set(t, L"string", c.strings);
        if (style)
            link(t, L"fontStyle", style);
        refresh(t);
        // Fatal on a mismatch, because the loop below indexes the laid-out lines by the expected
        // count.
        ASSERT_EQ(rn(t).lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(line(t, i).x, c.lines[i].x, 1e-6);
            EXPECT_NEAR(line(t, i).y, c.lines[i].y, 1e-6);
            EXPECT_NEAR(line(t, i).scaleX, c.lines[i].scaleX, 1e-6);
        }
    }
}

TEST_F(TextDataTest, StyleAndFamilyReachTheRenderNodeBeforeTheFontIsChosen)
{
    std::vector<std::pair<std::wstring, int>> asked;
    const ScopedFontSource recording(
        [&asked](const std::wstring& face, int weight, bool) -> std::optional<FontFile> {
            // Answering with nothing makes the font choice go on to the next family, so each
            // family of the list is recorded in order.
            asked.emplace_back(face, weight);
            return std::nullopt;
        });
    PNode* style = node(L"FontStyle",
                        {{L"family", L"\"TYPEWRITER\" \"SANS\""}, {L"style", L"BOLD"}, {L"language", L"en"}});
    PNode* t = text(L"\"AB\"", {}, style);
    EXPECT_TRUE(rn(t).hasFontStyle);
    ASSERT_EQ(rn(t).family.count(), 2);
    EXPECT_EQ(rn(t).family.get(0), L"TYPEWRITER");
    EXPECT_EQ(rn(t).style, L"BOLD");
    EXPECT_EQ(rn(t).language, L"en");
    // TYPEWRITER is asked for as Courier New, SANS as Arial, and BOLD as weight 700. Had the font
    // been chosen before the style was copied to the render node, these requests could not carry
    // the family and the weight.
    const std::vector<std::pair<std::wstring, int>> expected{{L"Courier New", 700}, {L"Arial", 700}};
    EXPECT_EQ(asked, expected);
    // No face found: the default font lays the text out.
    EXPECT_EQ(rn(t).font, locale->renderMan()->fontMan().defaultFont());
    EXPECT_EQ(rn(t).lines.size(), 1u);
}

TEST_F(TextDataTest, CharactersOutsideTheGlyphRangeBecomeSpaces)
{
    // The text model holds UTF-8 bytes: "é" is two of them and one character.
    PNode* t = text(L"\"A\xC3\xA9"
                    L"B\"");
    // The bytes C3 A9 decode to U+00E9, which becomes one space and not two. The literal is split
    // after \xA9 because the B that follows would otherwise be read as another hex digit.
    EXPECT_EQ(line(t, 0).chars, (std::vector<uint16_t>{'A', ' ', 'B'}));
    // U+10041 must not be narrowed into "A".
    t = text(L"\"\xF0\x90\x81\x81\"");
    // Cut to 16 bits, 0x10041 would be 0x0041, the code of "A", so the range has to be checked on
    // the full code point.
    EXPECT_EQ(line(t, 0).chars, (std::vector<uint16_t>{' '}));
}

TEST_F(TextDataTest, EmptyStringsClearTheLayout)
{
    PNode* t = text(L"\"AB\"");
    ASSERT_EQ(rn(t).lines.size(), 1u);
    set(t, L"string", L"");
    refresh(t);
    EXPECT_TRUE(rn(t).lines.empty());
    // With no strings the box is invalid rather than zero in size, and the data's copy goes
    // together with the render node's.
    EXPECT_FALSE(rn(t).bounds.valid);
    EXPECT_FALSE(static_cast<TextData*>(t->getPrivData())->bounds().valid);
}

TEST_F(TextDataTest, NoFontClearsTheLayout)
{
    PNode* t = text(L"\"AB\"");
    auto* data = static_cast<TextData*>(t->getPrivData());
    ASSERT_TRUE(data->bounds().valid);
    // A render node of a manager without fonts finds none; its lines and
    // box from before go.
    RenderMan bare;
    auto* other = new RnText(t, &bare);
    // The new render node starts with the laid-out line and valid box of the real one, so that the
    // clearing checked below has something to remove.
    other->lines = std::move(rn(t).lines);
    other->bounds = rn(t).bounds;
    data->updateRenderNode(other, shape);
    EXPECT_EQ(other->font, nullptr);
    EXPECT_TRUE(other->lines.empty());
    EXPECT_FALSE(other->bounds.valid);
    EXPECT_FALSE(data->bounds().valid);
    // The test made this node with new and gives up its reference here, while the manager the node
    // was built with is still alive.
    other->release();
}

TEST_F(TextDataTest, LayoutMarksEveryAncestorOnce)
{
    // The Shape is used twice, so the Text's ancestors form a diamond.
    PNode* t = node(L"Text");
    set(t, L"string", L"\"AB\"");
    PNode* shapeNode = node(L"Shape");
    link(shapeNode, L"geometry", t);
    PNode* left = node(L"Group");
    PNode* right = node(L"Transform");
    link(left, L"children", shapeNode);
    link(right, L"children", shapeNode);
    PNode* top = node(L"Group");
    link(top, L"children", left);
    link(top, L"children", right);
    PNode* beside = node(L"Group");
    link(top, L"children", beside);
    // Starting from 0 shows that the marks found below come from the one layout.
    for (PNode* n : {t, shapeNode, left, right, top, beside})
        EXPECT_EQ(n->changeByte, 0);
    refresh(t);
    // The top group can be reached from the Text through left and through right, yet it must end
    // at 1 and not 2. The group beside them is no ancestor of the Text and stays at 0.
    for (PNode* n : {t, shapeNode, left, right, top})
        EXPECT_EQ(n->changeByte, 1);
    EXPECT_EQ(beside->changeByte, 0);
}

// The default font of a view, measured by FreeType.
class TextMetricsTest : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        NodeRuntimeTest::SetUp();
        locale->attachView(nullptr, false);
        // A fatal failure in SetUp keeps the test body from running, and the body dereferences the
        // default font.
        ASSERT_TRUE(locale->renderMan()->fontMan().init(true, nullptr));
    }
};

TEST_F(TextMetricsTest, LineWidthIsTheSumOfTheFaceAdvances)
{
    PNode* t = node(L"Text", {{L"string", L"\"Hello\""}});
    refresh(t);
    const GlFont* font = locale->renderMan()->fontMan().defaultFont();
    double sum = 0.0;
    for (char c : std::string("Hello"))
        sum += font->advanceX[int(c)];
    // Rules out a font whose advances are all 0, for which the width comparison below would prove
    // nothing.
    EXPECT_GT(sum, 1.0);
    const qwk::DBoundingBox& box = asRnText(t->renderNode())->bounds;
    ASSERT_TRUE(box.valid);
    // Without a style the text is not scaled, so the box is as wide as the plain sum, with no
    // kerning added between letters.
    EXPECT_NEAR(box.max.x - box.min.x, sum, 1e-6);
}

} // namespace
} // namespace vrml::test
