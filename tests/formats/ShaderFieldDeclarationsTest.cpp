// The field declarations of a programmable shader (as a Script declares its
// own fields) are read from every encoding and come back from every save.
#include "SceneTreeCompare.h"

#include "base/GStringList.h"
#include "base/WideText.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/ScratchFolder.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::RecordingErrors;
using vrml::G3dBase;

// Takes one ComposedShader scene, spelt once in the classic encoding and once in XML, through a
// read, three saves and three reads back. The test writes a source text to a scratch folder, reads
// it, hands the document to expectDeclarations, then saves that document in each output format and
// holds the file read back to the same checks and to the first document's tree. A single table of
// expected values serves both texts, so they must go on describing the same scene and keep the DEF
// name S, by which shaderOf finds the node.
const char* const kClassic = R"(#X3D V3.2 utf8
PROFILE Immersive
COMPONENT Shaders:1
Shape {
  appearance Appearance {
    shaders DEF S ComposedShader {
      language "GLSL"
      inputOnly SFFloat fraction
      initializeOnly SFVec3f tint 0.25 0.5 1.570796
      initializeOnly MFString names [ "a" "b c" ]
      initializeOnly SFNode texture ImageTexture { url "a.png" }
      parts ShaderPart { url "void main() {}" }
    }
  }
  geometry Box { }
}
)";

// An SFNode value is a child element of its field here, not an attribute. The strings of the
// MFString keep their own double quotes inside the single-quoted attribute.
const char* const kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<X3D profile='Immersive' version='3.2'><head><component name='Shaders' level='1'/></head><Scene>
<Shape><Appearance><ComposedShader DEF='S' language='GLSL'>
<field name='fraction' type='SFFloat' accessType='inputOnly'/>
<field name='tint' type='SFVec3f' accessType='initializeOnly' value='0.25 0.5 1.570796'/>
<field name='names' type='MFString' accessType='initializeOnly' value='"a" "b c"'/>
<field name='texture' type='SFNode' accessType='initializeOnly'><ImageTexture url='"a.png"'/></field>
<ShaderPart url='"void main() {}"'/>
</ComposedShader></Appearance><Box/></Shape>
</Scene></X3D>
)";

qwk::GenElem* shaderOf(vrml::G3dDoc& doc)
{
    return G3dBase::findNodeByDef(doc.getScene(), L"S");
}

// The four declarations with their types, access and values.
void expectDeclarations(vrml::G3dDoc& doc)
{
    qwk::GenElem* shader = shaderOf(doc);
    ASSERT_NE(shader, nullptr);
    // The count takes in the declared fields alone: language and the ShaderPart must not add to
    // it. A wrong count stops the helper before the indexed lookups below.
    ASSERT_EQ(G3dBase::scriptFieldCount(shader), 4);
    // The rows stand in declaration order, since the loop pairs row i with field i. Access 2
    // answers to inputOnly in the source texts and 1 to initializeOnly.
    const struct {
        const wchar_t* name;
        int type;
        int access;
    } expected[] = {
        {L"fraction", qwk::kTypeSFFloat, 2},
        {L"tint", qwk::kTypeSFVec3f, 1},
        {L"names", qwk::kTypeMFString, 1},
        {L"texture", qwk::kTypeSFNode, 1},
    };
    for (int i = 0; i < 4; ++i) {
        qwk::GenElem* field = G3dBase::getScriptField(shader, i);
        EXPECT_EQ(G3dBase::name(field), expected[i].name);
        EXPECT_EQ(G3dBase::type(field), expected[i].type);
        EXPECT_EQ(G3dBase::accessType(field), expected[i].access);
    }
    const qwk::GenValue* tint = G3dBase::theField(G3dBase::getScriptField(shader, 1));
    ASSERT_NE(tint, nullptr);
    // The expected value is parsed from the source's own digits. 1.570796 has seven significant
    // digits, so a save that kept six would write 1.5708, another number.
    qwk::GenValue expectedTint(qwk::kTypeSFVec3f);
    ASSERT_TRUE(expectedTint.fromString(L"0.25 0.5 1.570796"));
    EXPECT_TRUE(tint->equals(expectedTint)) << qwk::toNarrow(tint->toString());
    const qwk::GenValue* names = G3dBase::theField(G3dBase::getScriptField(shader, 2));
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->getStringList()->count(), 2);
    // The blank belongs to the item: a reader that split on blanks would give three strings.
    EXPECT_EQ(names->getStringList()->get(1), L"b c");
    qwk::GenElem* texture = G3dBase::getScriptField(shader, 3);
    ASSERT_EQ(texture->childCount(), 1);
    EXPECT_EQ(texture->getChild(0)->getName(), L"ImageTexture");
}

TEST(ShaderFieldDeclarations, ReadFromEachEncodingAndBackFromEverySave)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    for (const auto& [source, name, code] :
         {std::tuple{kClassic, "in.x3dv", 32}, std::tuple{kXml, "in.x3d", 302}}) {
        SCOPED_TRACE(name);
        const std::wstring in = qwk::toWide(dir.write(name, std::string(source)));
        RecordingErrors errors;
        vrml::G3dDoc doc(in, &errors, false);
        ASSERT_TRUE(doc.readFile(in, code, &errors));
        // The streamed part runs only when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(errors.errors.empty()) << qwk::toNarrow(errors.errors.front());
        expectDeclarations(doc);
        // The three saves share one document, so a save that altered it would show in the next
        // round.
        for (const auto& [outName, outCode] :
             {std::pair{"out.x3dv", 32}, std::pair{"out.x3d", 302}, std::pair{"out.ov3d", 100}}) {
            SCOPED_TRACE(outName);
            const std::wstring out = qwk::toWide(dir.file(outName));
            RecordingErrors saveErrors;
            ASSERT_TRUE(doc.saveDocument(out, outCode, &saveErrors));
            RecordingErrors backErrors;
            vrml::G3dDoc back(out, &backErrors, false);
            ASSERT_TRUE(back.readFile(out, outCode, &backErrors));
            EXPECT_TRUE(backErrors.errors.empty()) << qwk::toNarrow(backErrors.errors.front());
            expectDeclarations(back);
            EXPECT_TRUE(scenecompare::sameSceneTree(doc, back));
        }
    }
}

} // namespace
