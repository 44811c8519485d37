// Importing a scene whose DEF and prototype names the target already uses:
// the incoming names are renamed and every incoming reference follows.
#include "tests/formats/ClassicReadSupport.h"

#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace vrml;
using classicread::tree;

// Both scenes DEF "T" and declare "Door"; the incoming one also uses them.
const char* const kTarget = "#VRML V2.0 utf8\n"
                            "PROTO Door [] { Group { } }\n"
                            "DEF T Transform { }\n"
                            "DEF U Transform { }\n"
                            "ROUTE T.translation_changed TO U.set_translation\n";
// T_1 is already taken inside this text, so a clash on T has to skip to T_2. The Door instance,
// the USE and the ROUTE are the three kinds of reference that must follow a renaming.
const char* const kIncoming = "#VRML V2.0 utf8\n"
                              "PROTO Door [] { Shape { } }\n"
                              "DEF T Transform { children [ Door { } ] }\n"
                              "DEF T_1 Group { children USE T }\n"
                              "DEF V Transform { }\n"
                              "ROUTE T.translation_changed TO V.set_translation\n";

// Reads classic text into a new document. The pointer's deleter calls destroySelf, so the document
// is released through its own method and not by a plain delete. The content is cleared before
// reading, so the child positions used below count only nodes from the text. A failed read is
// reported, but the document is still returned.
std::unique_ptr<G3dDoc, void (*)(G3dDoc*)> readDoc(const char* text, bool undo)
{
    std::unique_ptr<G3dDoc, void (*)(G3dDoc*)> doc(G3dDoc::newDoc(L"/scenes/a.wrl", nullptr, undo),
                                                   [](G3dDoc* d) { d->destroySelf(); });
    const std::string bytes = text;
    doc->clearContent();
    EXPECT_TRUE(doc->readClassicFile(bytes.data(), bytes.size(), L"/scenes/a.wrl", nullptr, true));
    return doc;
}

TEST(ImportNameClashes, ClashingNamesAreRenamedAndIncomingReferencesFollow)
{
    auto target = readDoc(kTarget, true);
    auto incoming = readDoc(kIncoming, false);
    // The target has four top-level children and the incoming scene five. The target's keep places
    // 0 to 3 and the incoming ones follow at 4 to 8 in their own order.
    ASSERT_TRUE(target->importScene(incoming.get()));
    qwk::GenElem* scene = target->getScene();

    // The target's own part is untouched.
    EXPECT_EQ(G3dBase::fromNode(scene->getChild(3)), L"T");
    // Incoming: Door -> Door_1, T -> T_2 (T_1 is the incoming Group's own name).
    ASSERT_EQ(scene->childCount(), 9);
    EXPECT_EQ(G3dBase::name(scene->getChild(4)), L"Door_1");
    qwk::GenElem* importedT = scene->getChild(5);
    EXPECT_EQ(importedT->getDEF(), L"T_2");
    // The whole tree in one text: a DEF name follows a colon and children stand in brackets.
    // USE:T_2 shows that the reference inside T_1 moved along with its node, and the Group or
    // Shape in a prototype body tells the two doors apart.
    EXPECT_EQ(tree(scene), L"ProtoDeclare[ProtoInterface ProtoBody[Group]] Transform:T Transform:U ROUTE "
                           L"ProtoDeclare[ProtoInterface ProtoBody[Shape]] Transform:T_2[ProtoInstance] "
                           L"Group:T_1[USE:T_2] Transform:V ROUTE");
    EXPECT_EQ(G3dBase::fromNode(scene->getChild(8)), L"T_2");
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"T_2"), importedT);
    // The instance must lead to the incoming declaration at place 4, not to the target's Door at
    // place 0.
    EXPECT_EQ(G3dBase::findProtoOfInstance(importedT->getChild(0)), scene->getChild(4));
    // The old name still finds the target's own node, so renaming took nothing away from it.
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"T"), scene->getChild(1));

    // A save and a reload give the same scene.
    std::string saved;
    ASSERT_TRUE(target->saveToBytes(saved, 20, nullptr));
    // Saving the reloaded scene must give the same bytes, so a name written differently in a
    // declaration and in its references would not pass unnoticed.
    auto reloaded = readDoc(saved.c_str(), false);
    std::string again;
    ASSERT_TRUE(reloaded->saveToBytes(again, 20, nullptr));
    EXPECT_EQ(again, saved);
    EXPECT_NE(saved.find("PROTO Door_1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Door_1 {"), std::string::npos) << saved;
}

TEST(ImportNameClashes, NamesWithoutClashStay)
{
    // The counterpart without clashes: the target uses only A, which takes place 0. The incoming
    // children follow from place 1, so the ROUTE is at 5.
    auto target = readDoc("#VRML V2.0 utf8\nDEF A Transform { }\n", true);
    auto incoming = readDoc(kIncoming, false);
    ASSERT_TRUE(target->importScene(incoming.get()));
    qwk::GenElem* scene = target->getScene();
    EXPECT_EQ(G3dBase::name(scene->getChild(1)), L"Door");
    EXPECT_EQ(scene->getChild(2)->getDEF(), L"T");
    EXPECT_EQ(G3dBase::fromNode(scene->getChild(5)), L"T");
}

} // namespace
