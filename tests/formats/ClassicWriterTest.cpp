// The classic writer's text for documents built in memory: the layout of
// header, nodes and values, what VRML97 files leave out, escapes, exact
// doubles, route names and nodes written at their first use.
#include "../x3ddoc/EditTestSupport.h"
#include "ClassicReadSupport.h"
#include "tests/common/ScratchFolder.h"

#include "base/GStringList.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/WideText.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "formats/RouteFieldNames.h"
#include "formats/VrmlWriter.h"
#include "x3ddoc/G3dX3D.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace edit_test;

namespace {

// The non-fatal EXPECT_TRUE is needed because gtest's ASSERT macros cannot be used in a function
// that returns a value. After a failed write the caller still gets whatever text was made, so its
// own comparison runs too.
std::string written(G3dDoc& doc, int code)
{
    std::string out;
    EXPECT_TRUE(vrml::VrmlWriter(out).write(&doc, code));
    return out;
}

// The text between the header block (header, PROFILE and the empty line)
// and the empty lines after the last node and at the end, for code 32.
std::string body(G3dDoc& doc, int code = 32)
{
    // Cuts at the first empty line, so META or COMPONENT statements, which come after that line,
    // would stay in the result. The code must be one the writer accepts; 32 is the default.
    const std::string all = written(doc, code);
    // An empty scene gives "...Immersive\n\n\n": three characters from start on, fewer than the
    // four to be cut, so the whole text comes back. Without that check the unsigned length below
    // would wrap around.
    const size_t start = all.find("\n\n");
    if (start == std::string::npos || all.size() < start + 4)
        return all;
    // Of the four characters taken off the length, two are the line ends skipped at the front and
    // two are the empty lines at the end. A text ending in "}\n\n\n" therefore comes back ending
    // in "}\n".
    return all.substr(start + 2, all.size() - start - 4);
}

// ASSERT_TRUE returns from this helper alone, so after a missing field the calling test carries on
// with the value unset. The message narrows the name one character at a time, which suits the
// ASCII field names used here.
void setValue(GenElem* node, const std::wstring& name, const qwk::GenValue& value)
{
    ASSERT_TRUE(node->findAttr(name)) << "no field " << std::string(name.begin(), name.end());
    node->setAttrValueByName(name, value);
}

// The type has to be one whose value holds a list of doubles, such as kTypeMFFloat, because the
// items go in through getDoubleList.
void setDoubles(GenElem* node, const std::wstring& name, int type, std::initializer_list<double> items)
{
    qwk::GenValue v(type);
    for (double d : items)
        v.getDoubleList()->add(d);
    setValue(node, name, v);
}

// Access is a number that the writer turns into a keyword: 1 gives field, 2 eventIn, 4 eventOut
// and 7 exposedField. Without a value the field stays as appended. The element is returned so that
// a caller can hang child nodes under a node field.
GenElem* scriptField(GenElem* script, int access, int type, const std::wstring& name,
                     const qwk::GenValue* value = nullptr)
{
    GenElem* field = G3dBase::appendFieldElem(script, access, type, name);
    if (value)
        G3dBase::setTheFieldValue(field, *value);
    return field;
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

} // namespace

// The code's two digits become the version in the header, 20 as V2.0 and 32 as V3.2. The same
// document is written under several codes, so the differences come from the code and not from the
// content.
TEST(ClassicWriter, HeaderLines)
{
    // No profile is set yet, so the X3D header falls back to Immersive, while the VRML97 header
    // has no such line. The empty lines are there even with no nodes between them.
    auto doc = newScene();
    EXPECT_EQ(written(*doc, 20), "#VRML V2.0 utf8\n\n\n");
    EXPECT_EQ(written(*doc, 30), "#X3D V3.0 utf8\nPROFILE Immersive\n\n\n");

    // The document's first child is the root element, which carries the profile and the head. The
    // head in turn holds the component and meta statements, and META is written before COMPONENT
    // although it is added after it.
    GenElem* root = doc->firstChild();
    vrml::G3dX3D::setProfile(root, L"Interchange");
    GenElem* head = vrml::G3dX3D::createHead(root);
    GenElem* component = G3dBase::addComponent(head);
    G3dBase::setName(component, L"Geospatial");
    G3dBase::setLevel(component, 1);
    GenElem* meta = G3dBase::addMeta(head);
    G3dBase::setName(meta, L"title");
    // Both characters that matter inside a quoted string are present: the quote becomes \" and the
    // backslash becomes \\.
    G3dBase::setContent(meta, L"A \"quoted\" C:\\ path");
    GenElem* scene = doc->getScene();
    addDef(scene, L"Inline", L"Lib");
    addDef(scene, L"Group", L"G");
    G3dBase::addImport(scene, L"Lib", L"Thing", L"Thing");
    // An import whose local name differs from the imported one needs the AS part; Thing above,
    // with equal names, is written without it. The two exports below follow the same rule.
    G3dBase::addImport(scene, L"Lib", L"Other", L"Mine");
    G3dBase::addExport(scene, L"G", L"G");
    G3dBase::addExport(scene, L"G", L"Outside");

    EXPECT_EQ(written(*doc, 32), "#X3D V3.2 utf8\n"
                                 "PROFILE Interchange\n"
                                 "\n"
                                 "META \"title\" \"A \\\"quoted\\\" C:\\\\ path\"\n"
                                 "COMPONENT Geospatial:1\n"
                                 "\n"
                                 "DEF Lib Inline { \n"
                                 "}\n"
                                 "\n"
                                 "DEF G Group { \n"
                                 "}\n"
                                 "\n"
                                 "IMPORT Lib.Thing\n"
                                 "IMPORT Lib.Other AS Mine\n"
                                 "EXPORT G\n"
                                 "EXPORT G AS Outside\n"
                                 "\n");
    // VRML97 has no profile, meta, component, import or export statements.
    EXPECT_EQ(written(*doc, 20), "#VRML V2.0 utf8\n"
                                 "\n"
                                 "DEF Lib Inline { \n"
                                 "}\n"
                                 "\n"
                                 "DEF G Group { \n"
                                 "}\n"
                                 "\n"
                                 "\n");
    // The string starts with content so that a write or even a clear would show. Codes 33 and 302
    // are refused before the output is touched, which means a caller can rely on false leaving its
    // text alone.
    std::string out = "untouched";
    EXPECT_FALSE(vrml::VrmlWriter(out).write(doc.get(), 31 + 2));
    EXPECT_FALSE(vrml::VrmlWriter(out).write(doc.get(), 302));
    EXPECT_EQ(out, "untouched");
}

// Covers the three layouts of child nodes. A multiple-node field with one child has no brackets,
// one with two children has them, and a single-node field puts its node on the line of the field
// name. The opening brace is followed by a space, which belongs to the expected text.
TEST(ClassicWriter, NodesFieldsAndDefaults)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* t = addDef(scene, L"Transform", L"T");
    t->setAttrPoint3D(L"translation", qwk::Point3D{1, 2.5, -3});
    t->setAttrPoint3D(L"scale", qwk::Point3D{1, 1, 1}); // its default: not written
    // The last argument names the field that holds the node. Where it is left out here, the node
    // ends up under children, as the Shape does.
    add(add(t, L"Shape"), L"Box", L"geometry");
    GenElem* group = add(scene, L"Group");
    add(group, L"Shape");
    add(group, L"Group");
    // An Appearance is not a node one would expect at scene level, but the writer puts it out as a
    // top-level statement like the others.
    GenElem* appearance = add(scene, L"Appearance");
    add(appearance, L"Material", L"material");

    EXPECT_EQ(body(*doc), "DEF T Transform { \n"
                          "  translation 1 2.5 -3\n"
                          "  children \n"
                          "    Shape { \n"
                          "      geometry Box { \n"
                          "      }\n"
                          "    }\n"
                          "}\n"
                          "\n"
                          "Group { \n"
                          "  children [\n"
                          "    Shape { \n"
                          "    }\n"
                          "    Group { \n"
                          "    }\n"
                          "  ]\n"
                          "}\n"
                          "\n"
                          "Appearance { \n"
                          "  material Material { \n"
                          "  }\n"
                          "}\n");
}

// Compares lists of one, many and zero items, since each has its own form: a bare value, a
// bracketed list that may wrap, and an empty pair of brackets.
TEST(ClassicWriter, NumberListLayout)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* one = add(scene, L"ScalarInterpolator");
    setDoubles(one, L"key", qwk::kTypeMFFloat, {0.5});
    GenElem* many = add(scene, L"ScalarInterpolator");
    // Each "0.123456, " takes ten characters, so eight items make exactly 80, which is not yet
    // over the limit, and the ninth makes 90. Only the items count towards this: with the eight
    // characters of "  key [ " included, the break would come one item earlier. The last item has
    // no comma.
    setDoubles(many, L"key", qwk::kTypeMFFloat,
               {0.123456, 0.123456, 0.123456, 0.123456, 0.123456, 0.123456, 0.123456, 0.123456, 0.123456,
                0.123456, 0.123456, 0.1234567});
    GenElem* script = add(scene, L"Script");
    // An empty list in a Script interface is still written, as [ ], because a field declaration
    // needs a value after its name.
    qwk::GenValue empty(qwk::kTypeMFFloat);
    scriptField(script, 1, qwk::kTypeMFFloat, L"none", &empty);
    // Commas separate whole vectors, and the three numbers within a vector are separated by spaces
    // alone.
    qwk::GenValue points(qwk::kTypeMFVec3f);
    points.getPoint3DList()->add(qwk::Point3D{1, 2, 3});
    points.getPoint3DList()->add(qwk::Point3D{4, 5, 6});
    scriptField(script, 1, qwk::kTypeMFVec3f, L"points", &points);

    // Nine items of ten characters pass 80: the line breaks after the ninth.
    EXPECT_EQ(body(*doc), "ScalarInterpolator { \n"
                          "  key 0.5\n"
                          "}\n"
                          "\n"
                          "ScalarInterpolator { \n"
                          "  key [ " +
                              repeat("0.123456, ", 9) + "\n      " + repeat("0.123456, ", 2) +
                              "0.1234567 ]\n"
                              "}\n"
                              "\n"
                              "Script { \n"
                              "  field MFFloat none [ ]\n"
                              "  field MFVec3f points [ 1 2 3, 4 5 6 ]\n"
                              "\n"
                              "}\n");
}

// The layout depends on the total length of the strings without their quotes. The lists are chosen
// around that limit: 12 + 12 = 24 characters fit on one line, while 13 + 12 + 1 = 26 do not.
TEST(ClassicWriter, StringListLayoutAndEscapes)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* shortTexts = add(scene, L"WorldInfo");
    shortTexts->setAttrStringList(L"info", listOf({L"012345678901", L"012345678901"}));
    shortTexts->setAttrString(L"title", L"say \"hi\" at C:\\");
    GenElem* longTexts = add(scene, L"WorldInfo");
    longTexts->setAttrStringList(L"info", listOf({L"0123456789012", L"012345678901", L"x"}));
    // A list of one string drops the brackets but keeps the space after the string, so its line
    // ends in a blank.
    GenElem* single = add(scene, L"WorldInfo");
    single->setAttrStringList(L"info", listOf({L"a \"b\" \\c"}));
    // The two addresses have 13 + 5 = 18 characters, so the url of a node follows the same rule as
    // info and stays on one line.
    GenElem* texture = add(scene, L"ImageTexture");
    texture->setAttrStringList(L"url", listOf({L"C:\\maps\\a.png", L"b.png"}));
    GenElem* script = add(scene, L"Script");
    // These two strings have just 12 + 4 = 16 characters and still go one per line, unlike the
    // texture's url above. A Script field of this type gets the long layout here even with a
    // single entry, which then has its own line and no brackets.
    qwk::GenValue urls(qwk::kTypeMFUrl);
    urls.setStringList(listOf({L"C:\\maps\\a.js", L"b.js"}));
    scriptField(script, 1, qwk::kTypeMFUrl, L"sources", &urls);
    qwk::GenValue oneUrl(qwk::kTypeMFUrl);
    oneUrl.setStringList(listOf({L"c.js"}));
    scriptField(script, 1, qwk::kTypeMFUrl, L"more", &oneUrl);

    // Two strings of 24 characters stay on one line, 25 or more go one per line.
    EXPECT_EQ(body(*doc), "WorldInfo { \n"
                          "  info [ \"012345678901\" \"012345678901\" ]\n"
                          "  title \"say \\\"hi\\\" at C:\\\\\"\n"
                          "}\n"
                          "\n"
                          "WorldInfo { \n"
                          "  info [ \n"
                          "        \"0123456789012\" \n"
                          "        \"012345678901\" \n"
                          "        \"x\" \n"
                          "      ]\n"
                          "}\n"
                          "\n"
                          "WorldInfo { \n"
                          "  info \"a \\\"b\\\" \\\\c\" \n"
                          "}\n"
                          "\n"
                          "ImageTexture { \n"
                          "  url [ \"C:\\\\maps\\\\a.png\" \"b.png\" ]\n"
                          "}\n"
                          "\n"
                          "Script { \n"
                          "  field MFUrl sources [ \n"
                          "        \"C:\\\\maps\\\\a.js\" \n"
                          "        \"b.js\" \n"
                          "      ]\n"
                          "  field MFUrl more \n"
                          "        \"c.js\" \n"
                          "      \n"
                          "\n"
                          "}\n");
}

// Pixels are written in hexadecimal without leading zeros, followed by a space, and wrap after a
// number of pixels that depends on the components per pixel. Fifteen pixels thus fill one line of
// thirteen and leave two for the next.
TEST(ClassicWriter, ImageHexWithWrapping)
{
    auto doc = newScene();
    GenElem* texture = add(doc->getScene(), L"PixelTexture");
    // Fifteen RGB pixels: 80 / (3 + 3) = 13 pixels on a line.
    std::wstring text = L"15 1 3";
    // The numbers go into the text as decimals, the last one as 658188, and must come out as
    // hexadecimal: 10 as 0xA and 658188 as 0xA0B0C. That last value also shows that a six-digit
    // RGB pixel loses its leading zero.
    for (int i = 1; i <= 15; ++i)
        text += L" " + std::to_wstring(i == 15 ? 0xA0B0C : i);
    qwk::ImageHandle* image = qwk::parseImage(text);
    qwk::GenValue value(qwk::kTypeSFImage);
    value.setImage(image);
    // Gives back the handle that parseImage returned. This must follow setImage, and the value is
    // used afterwards without it.
    qwk::releaseImage(image);
    setValue(texture, L"image", value);

    EXPECT_EQ(body(*doc), "PixelTexture { \n"
                          "  image 15 1 3 0x1 0x2 0x3 0x4 0x5 0x6 0x7 0x8 0x9 0xA 0xB 0xC 0xD \n"
                          "      0xE 0xA0B0C \n"
                          "}\n");
}

// Builds the interface first and the instance last, because the instance is expected to have the
// field pos as soon as it is added.
TEST(ClassicWriter, PrototypesWithIsAndNodeValues)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = G3dBase::addProtoDeclare(scene, L"Part");
    GenElem* iface = vrml::G3dProtoDeclare::getProtoInterface(decl);
    // The value set on an interface field is its default and is written after the name. The events
    // below have no value, so their lines end with the name.
    G3dField(G3dBase::appendFieldElem(iface, 7, qwk::kTypeSFVec3f, L"pos")).setVec3(qwk::Point3D{0, 1, 0});
    G3dBase::appendFieldElem(iface, 2, qwk::kTypeSFFloat, L"set_value");
    G3dBase::appendFieldElem(iface, 4, qwk::kTypeSFFloat, L"value_changed");
    // Access 3 combines 1 and 2, for which classic text has no single keyword. The writer splits
    // it into a field line with the type's default, 0, and an eventIn line of the same name.
    G3dBase::appendFieldElem(iface, 3, qwk::kTypeSFInt32, L"both");
    // The default of a node field is a child of the field element and not a value set on it. The
    // same holds for the two nodes under parts, while none has no children and is written as [ ].
    add(G3dBase::appendFieldElem(iface, 1, qwk::kTypeSFNode, L"shape"), L"Box");
    GenElem* list = G3dBase::appendFieldElem(iface, 1, qwk::kTypeMFNode, L"parts");
    add(list, L"Group");
    add(list, L"Shape");
    G3dBase::appendFieldElem(iface, 1, qwk::kTypeMFNode, L"none");
    GenElem* mover = add(vrml::G3dProtoDeclare::getProtoBody(decl), L"Transform");
    // The first name is the field of the node, the second the field of the prototype. The
    // translation itself was never changed from its default, so it is the connection that brings
    // the line into the text.
    G3dBase::addIsConnection(mover, L"translation", L"pos");
    GenElem* instance = addDef(scene, L"Part", L"P1");
    // Just pos is changed on the instance, to 1 2 3 where the interface says 0 1 0. The expected
    // text of the instance nevertheless repeats the Box in shape as well.
    G3dBase::findField(instance, L"pos").setVec3(qwk::Point3D{1, 2, 3});
    // A value the interface does not declare cannot be read back: left out.
    GenElem* stray = G3dBase::addFieldValue(instance);
    G3dBase::setName(stray, L"stray");
    G3dBase::setFieldValueType(stray, qwk::kTypeSFInt32);
    G3dField(stray).setInt32(5);

    EXPECT_EQ(body(*doc), "PROTO Part [\n"
                          "  exposedField SFVec3f pos 0 1 0\n"
                          "  eventIn SFFloat set_value\n"
                          "  eventOut SFFloat value_changed\n"
                          "  field SFInt32 both 0\n"
                          "  eventIn SFInt32 both\n"
                          "  field SFNode shape Box { \n"
                          "  }\n"
                          "  field MFNode parts [\n"
                          "    Group { \n"
                          "    }\n"
                          "    Shape { \n"
                          "    }\n"
                          "  ]\n"
                          "  field MFNode none [ ]\n"
                          "]\n"
                          "{\n"
                          "  Transform { \n"
                          "    translation IS pos\n"
                          "  }\n"
                          "\n"
                          "}\n"
                          "\n"
                          "DEF P1 Part { \n"
                          "  pos 1 2 3\n"
                          "  shape Box { \n"
                          "  }\n"
                          "}\n");
}

// Inside a prototype body every field, node fields and fields at their default
// included, is written as its IS line, once, in field order; the nodes of a
// node field follow the plain fields.
TEST(ClassicWriter, BodyNodeFieldsKeepTheirIsLines)
{
    auto doc = newScene();
    GenElem* decl = G3dBase::addProtoDeclare(doc->getScene(), L"Holder");
    GenElem* iface = vrml::G3dProtoDeclare::getProtoInterface(decl);
    // The interface lists pos last, yet its IS line must come out with the fields of Transform.
    // The order in the text follows the fields of the node being written and not the order of the
    // interface.
    G3dBase::appendFieldElem(iface, 1, qwk::kTypeMFNode, L"parts");
    G3dBase::appendFieldElem(iface, 1, qwk::kTypeSFNode, L"look");
    G3dBase::appendFieldElem(iface, 7, qwk::kTypeSFVec3f, L"pos");
    GenElem* protoBody = vrml::G3dProtoDeclare::getProtoBody(decl);
    GenElem* mover = add(protoBody, L"Transform");
    G3dBase::addIsConnection(mover, L"translation", L"pos");
    GenElem* shape = add(mover, L"Shape");
    // The Shape has no Appearance node, so a writer that looked for child nodes alone would pass
    // over this field. The connection is what makes it appear.
    G3dBase::addIsConnection(shape, L"appearance", L"look");
    add(shape, L"Box");
    G3dBase::addIsConnection(add(protoBody, L"Group"), L"children", L"parts");

    const std::string text = body(*doc);
    // Searches again one character past the first hit, so a line that is missing and a line that
    // is written twice both give false.
    const auto once = [&text](const std::string& line) {
        const size_t at = text.find(line);
        return at != std::string::npos && text.find(line, at + 1) == std::string::npos;
    };
    EXPECT_TRUE(once("children IS parts\n")) << text;
    EXPECT_TRUE(once("translation IS pos\n")) << text;
    EXPECT_TRUE(once("appearance IS look\n")) << text;
    // Smaller offsets mean earlier in the text: the IS line has to stand before the node Box in
    // the same Shape, and the translation line before the Shape inside the Transform.
    EXPECT_LT(text.find("appearance IS look"), text.find("geometry Box")) << text;
    EXPECT_LT(text.find("translation IS pos"), text.find("Shape {")) << text;
}

// The fields are added in a mixed order to show how the text sorts them: the connected set_time
// first, then the other plain fields as they were added (speed, done_changed, level), then the
// single-node field helper, and last the multiple-node field targets.
TEST(ClassicWriter, ScriptInterfaceInFourPasses)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* decl = G3dBase::addProtoDeclare(scene, L"Logic");
    GenElem* iface = vrml::G3dProtoDeclare::getProtoInterface(decl);
    G3dBase::appendFieldElem(iface, 2, qwk::kTypeSFTime, L"set_time");
    GenElem* script = addDef(vrml::G3dProtoDeclare::getProtoBody(decl), L"Script", L"S");
    // Added first and written last, because fields holding several nodes come after all the
    // others.
    GenElem* target = scriptField(script, 1, qwk::kTypeMFNode, L"targets");
    add(target, L"Group");
    // Left without a node, a single-node field is written as NULL, whereas an empty list of nodes
    // would be written as [ ].
    scriptField(script, 1, qwk::kTypeSFNode, L"helper");
    qwk::GenValue speed(qwk::kTypeSFFloat);
    speed.setDouble(2.5);
    scriptField(script, 1, qwk::kTypeSFFloat, L"speed", &speed);
    scriptField(script, 2, qwk::kTypeSFTime, L"set_time");
    // The connection joins two events of the same name, one of the Script and one of the
    // prototype. The Script line keeps its full declaration and has the IS part added to it.
    G3dBase::addIsConnection(script, L"set_time", L"set_time");
    scriptField(script, 4, qwk::kTypeSFBool, L"done_changed");
    qwk::GenValue level(qwk::kTypeSFInt32);
    level.setInt(3);
    scriptField(script, 7, qwk::kTypeSFInt32, L"level", &level);

    EXPECT_EQ(body(*doc), "PROTO Logic [\n"
                          "  eventIn SFTime set_time\n"
                          "]\n"
                          "{\n"
                          "  DEF S Script { \n"
                          "    eventIn SFTime set_time IS set_time\n"
                          "    field SFFloat speed 2.5\n"
                          "    eventOut SFBool done_changed\n"
                          "    exposedField SFInt32 level 3\n"
                          "    field SFNode helper NULL\n"
                          "    field MFNode targets [\n"
                          "      Group { \n"
                          "      }\n"
                          "    ]\n"
                          "\n"
                          "  }\n"
                          "\n"
                          "}\n");
}

// VRML97 names the child field of a Switch choice and that of a LOD level, so the writer renames
// children for these two nodes under code 20, while Group keeps its own name.
TEST(ClassicWriter, VrmlFilesLeaveOutWhatVrmlLacks)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* sw = add(scene, L"Switch");
    add(sw, L"Shape");
    add(add(scene, L"LOD"), L"Group");
    // VRML97 does not have this node type, so the node is left out together with the metadata node
    // inside it.
    GenElem* toggle = addDef(scene, L"BooleanToggle", L"Toggle");
    add(toggle, L"MetadataString", L"metadata");
    addDef(scene, L"TouchSensor", L"Touch");
    GenElem* group = add(scene, L"Group");
    addUse(group, L"Toggle", L"children");
    GenElem* clock = addDef(scene, L"TimeSensor", L"Clock");
    clock->setAttrDouble(L"pauseTime", 5); // added by X3D
    G3dBase::addRoute(scene, L"Touch", L"isActive", L"Toggle", L"set_boolean");

    EXPECT_EQ(written(*doc, 20), "#VRML V2.0 utf8\n"
                                 "\n"
                                 "Switch { \n"
                                 "  choice \n"
                                 "    Shape { \n"
                                 "    }\n"
                                 "}\n"
                                 "\n"
                                 "LOD { \n"
                                 "  level \n"
                                 "    Group { \n"
                                 "    }\n"
                                 "}\n"
                                 "\n"
                                 "DEF Touch TouchSensor { \n"
                                 "}\n"
                                 "\n"
                                 "Group { \n"
                                 "  children \n"
                                 "    USE Toggle\n"
                                 "}\n"
                                 "\n"
                                 "DEF Clock TimeSensor { \n"
                                 "}\n"
                                 "\n"
                                 "ROUTE Touch.isActive TO Toggle.set_boolean\n"
                                 "\n");
    // Writes the same document once more as X3D. The node, the field and the name children are all
    // back, so writing as VRML97 must leave them out of the text alone and not change the
    // document.
    const std::string x3d = body(*doc);
    EXPECT_NE(x3d.find("Switch { \n  children \n"), std::string::npos) << x3d;
    EXPECT_NE(x3d.find("DEF Toggle BooleanToggle { \n  metadata MetadataString"), std::string::npos) << x3d;
    EXPECT_NE(x3d.find("  pauseTime 5\n"), std::string::npos) << x3d;
}

// Uses Script fields because a Script can declare a field of a chosen type, so the rarer types
// need no node that has them built in.
TEST(ClassicWriter, EveryFieldTypeHasClassicText)
{
    auto doc = newScene();
    GenElem* script = add(doc->getScene(), L"Script");
    qwk::GenValue v4(qwk::kTypeSFVec4f);
    v4.setPoint4D(qwk::Point4D{1, 2, 3, 4.5});
    scriptField(script, 1, qwk::kTypeSFVec4f, L"v4", &v4);
    qwk::GenValue m3(qwk::kTypeSFMatrix3f);
    // Each element holds its own index, so a swapped row and column would show at once in the
    // expected 0 1 2 3 4 5 6 7 8.
    qwk::Matrix3D m;
    for (int i = 0; i < 9; ++i)
        m.m[i] = i;
    m3.setMatrix3D(m);
    scriptField(script, 1, qwk::kTypeSFMatrix3f, L"m3", &m3);
    qwk::GenValue mm4(qwk::kTypeMFMatrix4d);
    // Only the diagonal is set here, so the test counts on a new matrix starting with zeros
    // elsewhere.
    qwk::Matrix4D identity;
    for (int i = 0; i < 4; ++i)
        identity.at(i, i) = 1;
    mm4.getMatrix4DList()->add(identity);
    // Changes the matrix after it was added, and the first entry of the list must still come out
    // as the plain identity. The 0.1 in row 0, column 3 appears as the fourth number, so the text
    // runs row by row.
    identity.at(0, 3) = 0.1;
    mm4.getMatrix4DList()->add(identity);
    scriptField(script, 1, qwk::kTypeMFMatrix4d, L"mm4", &mm4);
    qwk::GenValue mv4(qwk::kTypeMFVec4d);
    // The last number tells double from single precision: near 1234567 single-precision values lie
    // 0.125 apart, so the .0625 would be lost. With one vector in the list there are no brackets.
    mv4.getPoint4DList()->add(qwk::Point4D{0.1, 0.2, 0.3, 1234567.0625});
    scriptField(script, 1, qwk::kTypeMFVec4d, L"mv4", &mv4);
    qwk::GenValue images(qwk::kTypeMFImage);
    // The numbers before the pixels are width, height and components, so this image has two pixels
    // of one component. In a list each further image starts on a new line, with no comma before
    // it.
    qwk::ImageHandle* a = qwk::parseImage(L"2 1 1 0xFF 0x80");
    qwk::ImageHandle* b = qwk::parseImage(L"1 1 3 0xFF0000");
    images.getImageList()->add(a);
    images.getImageList()->add(b);
    qwk::releaseImage(a);
    qwk::releaseImage(b);
    scriptField(script, 1, qwk::kTypeMFImage, L"images", &images);

    GenElem* t = add(doc->getScene(), L"Transform");
    // Differs from the default scale of 1 1 1 and therefore has to be written.
    t->setAttrPoint3D(L"scale", qwk::Point3D{2, 2, 2});

    EXPECT_EQ(body(*doc), "Script { \n"
                          "  field SFVec4f v4 1 2 3 4.5\n"
                          "  field SFMatrix3f m3 0 1 2 3 4 5 6 7 8\n"
                          "  field MFMatrix4d mm4 [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, "
                          "1 0 0 0.1 0 1 0 0 0 0 1 0 0 0 0 1 ]\n"
                          "  field MFVec4d mv4 0.1 0.2 0.3 1234567.0625\n"
                          "  field MFImage images [ 2 1 1 0xFF 0x80 \n"
                          "        1 1 3 0xFF0000 ]\n"
                          "\n"
                          "}\n"
                          "\n"
                          "Transform { \n"
                          "  scale 2 2 2\n"
                          "}\n");
}

// A value of a kind without classic text cannot be written: the save fails
// naming the field and its node, and the file keeps its old content.
TEST(ClassicWriter, ValueWithoutClassicTextFailsTheSaveNamingIt)
{
    // The failure text also chooses which document the loop builds, so a new case has to name a
    // Transform or will get the Script document.
    struct Case {
        const char* what;
        std::wstring failure;
    };
    const Case cases[] = {
        {"node field", L"field translation in node Transform DEF T"},
        {"Script field", L"field lost in node Script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = newScene();
        GenElem* scene = doc->getScene();
        add(scene, L"Group");
        if (c.failure.find(L"Transform") != std::wstring::npos) {
            // The node sits inside a Group, so the failure has to come up through nested writes
            // and still name the inner field.
            GenElem* t = add(add(scene, L"Group"), L"Transform");
            t->setDEF(L"T");
            // The attribute keeps its name and gets a type that has no classic text, which is how
            // an ordinary node field is brought to fail.
            t->findAttr(L"translation")->changeType(qwk::kTypeRect2D);
        } else {
            GenElem* script = add(scene, L"Script");
            // A field that can be written stands before the failing one, so the message has to
            // name the right field and not simply the first.
            scriptField(script, 1, qwk::kTypeSFVec3f, L"kept", nullptr);
            G3dBase::setTheFieldValue(scriptField(script, 1, qwk::kTypeSFVec3f, L"lost", nullptr),
                                      qwk::GenValue(qwk::kTypeRect2D));
        }
        std::string out;
        // The writer is kept in a variable because its failure text is read after write has
        // returned, here and again for the message of the save.
        vrml::VrmlWriter writer(out);
        EXPECT_FALSE(writer.write(doc.get(), 32));
        EXPECT_EQ(writer.failure(), c.failure + L": its value has no text form in this encoding");

        ScratchFolder dir;
        ASSERT_TRUE(dir.ok());
        // The file exists beforehand with known content, so a save that emptied or partly replaced
        // it would be noticed.
        const std::string path = dir.write("scene.x3dv", "old\n");
        classicread::RecordingErrors errors;
        EXPECT_FALSE(doc->saveDocument(qwk::toWide(path), 32, &errors));
        // Comparing the whole list checks that the save reports exactly one error, with the same
        // reason as the write into memory.
        EXPECT_EQ(errors.errors, std::vector<std::wstring>{L"Error. Could not write " + writer.failure()});
        EXPECT_EQ(dir.read("scene.x3dv"), "old\n");
    }
}

// Saved to a file, the text goes out as it is made: the file holds the same
// bytes as the text made in memory, over many blocks, with a measured string
// list among them.
TEST(ClassicWriter, SavedFileHoldsTheTextMadeInMemory)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* script = add(scene, L"Script");
    scriptField(script, 1, qwk::kTypeSFVec3f, L"kept", nullptr);
    for (int i = 0; i < 3000; ++i) {
        GenElem* t = add(scene, L"Transform");
        // The third coordinate gives long fractions such as 1/3, so the nodes differ in length as
        // well as in value. The divisor starts at 1 and is never zero.
        t->setAttrPoint3D(L"translation", qwk::Point3D{i * 0.5, -i * 0.25, 1.0 / (i + 1)});
        GenElem* info = add(t, L"WorldInfo");
        qwk::GenValue texts(qwk::kTypeMFString);
        const std::wstring item = L"item \"" + std::to_wstring(i) + L"\"";
        // listOf is given a pointer into item, which is why item is a named variable that lives
        // through the call. The strings total between 13 and 16 characters, so each list stays on
        // one line.
        texts.setStringList(listOf({item.c_str(), L"C:\\x", L"y"}));
        setValue(info, L"info", texts);
    }
    const std::string text = written(*doc, 32);
    // 256 << 10 is 262144 bytes, about 88 for each of the 3000 Transforms. A shorter text would
    // not show what happens over many blocks, so the test stops here instead of passing without
    // having checked that.
    ASSERT_GT(text.size(), size_t{256} << 10);
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(doc->saveDocument(qwk::toWide(dir.file("scene.x3dv")), 32, nullptr));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both texts, each of them
    // hundreds of kilobytes long.
    EXPECT_TRUE(dir.read("scene.x3dv") == text);
}

TEST(ClassicWriter, NumbersComeBackExactly)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* clock = add(scene, L"TimeSensor");
    // Sixteen digits, which a double can hold. In single precision, values of this size lie 128
    // apart, so a detour through a float would change even the whole seconds. The text must not
    // use an exponent either.
    clock->setAttrDouble(L"startTime", 1234567890.123456);
    GenElem* coords = add(scene, L"GeoCoordinate");
    qwk::GenValue points(qwk::kTypeMFVec3d);
    // Coordinates in metres with six decimals, thirteen digits each, which a fixed precision of
    // six or nine digits would cut short.
    points.getPoint3DList()->add(qwk::Point3D{4517590.878848, 832293.412351, 4413496.250571});
    setValue(coords, L"point", points);
    GenElem* material = add(scene, L"Material");
    material->setAttrDouble(L"shininess", 0.123456789); // a single-precision field as read

    const std::string text = body(*doc);
    EXPECT_NE(text.find("  startTime 1234567890.123456\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  point 4517590.878848 832293.412351 4413496.250571\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  shininess 0.123456789\n"), std::string::npos) << text;
}

// A route may be stored under a short or a prefixed name. The written name is the one the node's
// type or declaration has, so the node decides how the same stored word comes out.
TEST(ClassicWriter, RouteNamesAsDeclaredOrAsTheCatalogueNamesThem)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* keys = addDef(scene, L"KeySensor", L"Keys");
    GenElem* sequencer = addDef(scene, L"BooleanSequencer", L"Seq");
    GenElem* clock = addDef(scene, L"TimeSensor", L"Clock");
    GenElem* mover = addDef(scene, L"PositionInterpolator", L"Mover");
    GenElem* script = addDef(scene, L"Script", L"S");
    // The Script declares both set_value and value, so that adding or removing the prefix would
    // lead to the other field. Each name must come back as it is.
    scriptField(script, 2, qwk::kTypeSFFloat, L"set_value");
    scriptField(script, 4, qwk::kTypeSFFloat, L"value");
    GenElem* decl = G3dBase::addProtoDeclare(scene, L"Part");
    // The prototype declares value_changed alone. A route stored with value therefore has no exact
    // match and is written with the declared name.
    G3dBase::appendFieldElem(vrml::G3dProtoDeclare::getProtoInterface(decl), 4, qwk::kTypeSFFloat,
                             L"value_changed");
    add(vrml::G3dProtoDeclare::getProtoBody(decl), L"Group");
    GenElem* part = addDef(scene, L"Part", L"P");

    struct Case {
        GenElem* node;
        const wchar_t* stored;
        const wchar_t* written;
    };
    // The word fraction becomes fraction_changed on the clock, where it is an output, and
    // set_fraction on the interpolator, where it is an input. For the sequencer the prefix is
    // dropped instead, set_next becoming next. With no node to ask, the name is passed through
    // unchanged.
    const Case cases[] = {
        {keys, L"keyPress", L"keyPress"},
        {sequencer, L"next", L"next"},
        {sequencer, L"set_next", L"next"},
        {clock, L"fraction", L"fraction_changed"},
        {clock, L"fraction_changed", L"fraction_changed"},
        {mover, L"fraction", L"set_fraction"},
        {mover, L"value_changed", L"value_changed"},
        {script, L"set_value", L"set_value"},
        {script, L"value", L"value"}, // the exact declared name wins
        {part, L"value", L"value_changed"},
        {part, L"value_changed", L"value_changed"},
        {nullptr, L"anything", L"anything"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vrml::routeFieldNameForFile(c.node, c.stored), c.written)
            << std::string(c.stored, c.stored + std::wcslen(c.stored));

    // Both ends are stored as fraction, yet the two written names must differ, which shows that
    // each end is looked up on its own node.
    G3dBase::addRoute(scene, L"Clock", L"fraction", L"Mover", L"fraction");
    G3dBase::addRoute(scene, L"P", L"value", L"S", L"value");
    const std::string text = written(*doc, 32);
    EXPECT_NE(text.find("ROUTE Clock.fraction_changed TO Mover.set_fraction\n"
                        "ROUTE P.value_changed TO S.value\n"),
              std::string::npos)
        << text;
}

// A node USE'd before the place of its DEF is written at its first use, and
// a USE where it stood, so that a reader meets the DEF first.
TEST(ClassicWriter, NodeWrittenAtItsFirstUse)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* humanoid = add(scene, L"HAnimHumanoid");
    GenElem* skin = add(humanoid, L"Shape", L"skin");
    // The USE is added before a node named SkinCoord exists. The field skin is written before
    // skinCoord, so the Coordinate is expected in full here and as a USE under skinCoord.
    addUse(add(skin, L"IndexedFaceSet", L"geometry"), L"SkinCoord", L"coord");
    addDef(humanoid, L"Coordinate", L"SkinCoord", L"skinCoord");
    GenElem* collision = add(scene, L"Collision");
    // Here the DEF is added first, but proxy is written before children, so the full node moves to
    // proxy. What counts as the first use is the order of writing and not the order of adding.
    addDef(collision, L"Shape", L"Body", L"children");
    addUse(collision, L"Body", L"proxy");

    EXPECT_EQ(body(*doc), "HAnimHumanoid { \n"
                          "  skin \n"
                          "    Shape { \n"
                          "      geometry IndexedFaceSet { \n"
                          "        coord DEF SkinCoord Coordinate { \n"
                          "        }\n"
                          "      }\n"
                          "    }\n"
                          "  skinCoord USE SkinCoord\n"
                          "}\n"
                          "\n"
                          "Collision { \n"
                          "  proxy DEF Body Shape { \n"
                          "  }\n"
                          "  children \n"
                          "    USE Body\n"
                          "}\n");
}

// An instance in an interface default of a prototype declared later in the
// same scope: the later one is written first, so the file declares before use.
TEST(ClassicWriter, PrototypeUsedInAnotherDefaultComesFirst)
{
    auto doc = newScene();
    GenElem* scene = doc->getScene();
    // Outer is declared first and at this point has nothing to do with Inner. The dependency
    // arises below, once its field gets an Inner node as its default.
    GenElem* outer = G3dBase::addProtoDeclare(scene, L"Outer");
    add(vrml::G3dProtoDeclare::getProtoBody(outer), L"Group");
    GenElem* inner = G3dBase::addProtoDeclare(scene, L"Inner");
    add(vrml::G3dProtoDeclare::getProtoBody(inner), L"Group");
    GenElem* field = G3dBase::appendFieldElem(vrml::G3dProtoDeclare::getProtoInterface(outer), 1,
                                              qwk::kTypeSFNode, L"part");
    // The check is fatal because without the Inner node in the default there would be no reason to
    // put Inner first, and the comparison below would say nothing about the order.
    ASSERT_NE(add(field, L"Inner"), nullptr);

    EXPECT_EQ(body(*doc), "PROTO Inner [\n"
                          "]\n"
                          "{\n"
                          "  Group { \n"
                          "  }\n"
                          "\n"
                          "}\n"
                          "\n"
                          "PROTO Outer [\n"
                          "  field SFNode part Inner { \n"
                          "  }\n"
                          "]\n"
                          "{\n"
                          "  Group { \n"
                          "  }\n"
                          "\n"
                          "}\n");
}
