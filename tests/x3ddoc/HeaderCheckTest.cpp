/*
 * Exercises the header of an X3D scene (version, profile, components and metas) and the check that
 * compares the node types a scene uses with that header. The tests build a scene in a SceneDoc,
 * set header values through G3dX3D on the document's first child or through G3dBase on the scene,
 * then read them back or run the check. An accepted or quiet check adds missing components to the
 * head, and it raises the version number passed in by the caller when a node needs a later one.
 * Where the check may ask the user, an AnsweringPrompter records the texts and supplies queued
 * answers.
 */
#include "SceneTestSupport.h"

#include "base/ItemLists.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3ddoc/X3DNodeChecklist.h"

#include <gtest/gtest.h>

using namespace scenetest;
using vrml::G3dX3D;
using vrml::X3DNodeChecklist;

namespace {

using Button = qwk::Prompter::Button;

qwk::LongList levelsOf(std::initializer_list<int32_t> values)
{
    qwk::LongList list;
    for (int32_t v : values)
        list.add(v);
    return list;
}

qwk::StringList namesOf(std::initializer_list<const wchar_t*> values)
{
    qwk::StringList list;
    for (const wchar_t* v : values)
        list.add(v);
    return list;
}

// "name level" of every component of the head.
std::vector<std::wstring> components(GenElem* scene)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < G3dBase::componentCount(scene); ++i)
        out.push_back(G3dBase::getComponentName(scene, i) + L" " +
                      std::to_wstring(G3dBase::getComponentLevel(scene, i)));
    return out;
}

TEST(SceneHeader, VersionNumbers)
{
    SceneDoc s;
    GenElem* root = s.doc.firstChild();
    EXPECT_EQ(G3dX3D::profile(root), L"Immersive");
    // A new document has no version text, yet the number asked for below is never missing, because
    // empty text counts as 32.
    EXPECT_EQ(G3dX3D::version(root), L"");
    struct Case {
        const wchar_t* text;
        int number;
    };
    // A known version maps to its digits without the dot, so 3.1 gives 31. Empty text and the
    // unlisted 4.0 both end at 32.
    for (const Case c : {Case{L"2.0", 20}, Case{L"3.0", 30}, Case{L"3.1", 31}, Case{L"3.2", 32},
                         Case{L"", 32}, Case{L"4.0", 32}}) {
        G3dX3D::setVersion(root, c.text);
        EXPECT_EQ(G3dX3D::versionNumber(root), c.number) << c.text;
    }
}

TEST(SceneHeader, ComponentsAndMetas)
{
    SceneDoc s;
    EXPECT_EQ(G3dBase::componentCount(s.scene), 0);
    // An index past the end gives empty text, so reading a scene without components does not fail.
    EXPECT_EQ(G3dBase::getComponentName(s.scene, 0), L"");
    EXPECT_EQ(G3dBase::getProfile(s.scene), L"Immersive");

    // A name given twice makes one entry: A keeps its first place and ends at level 3, with B
    // after it at level 2.
    G3dBase::setComponentsUndoable(s.scene, namesOf({L"A", L"B", L"A"}), levelsOf({1, 2, 3}));
    EXPECT_EQ(components(s.scene), (std::vector<std::wstring>{L"A 3", L"B 2"}));
    GenElem* head = G3dX3D::getHead(s.doc.firstChild());
    ASSERT_NE(head, nullptr);

    // This setter takes the head itself, not the scene. A known name is changed in place (B goes
    // from 2 to 4), while a new one such as C goes to the end.
    G3dBase::setComponent(head, L"B", 4);
    G3dBase::setComponent(head, L"C", 1);
    EXPECT_EQ(components(s.scene), (std::vector<std::wstring>{L"A 3", L"B 4", L"C 1"}));

    // There are two names but only one content here. Both metas are still made, and the one
    // without a partner reads back as empty text.
    G3dBase::setMetasUndoable(s.scene, namesOf({L"title", L"creator"}), namesOf({L"Demo"}));
    ASSERT_EQ(G3dBase::metaCount(s.scene), 2);
    EXPECT_EQ(G3dBase::getMetaName(s.scene, 1), L"creator");
    EXPECT_EQ(G3dBase::getMetaContent(s.scene, 0), L"Demo");
    EXPECT_EQ(G3dBase::getMetaContent(s.scene, 1), L"");

    G3dBase::setProfileUndoable(s.scene, L"Interchange");
    EXPECT_EQ(G3dBase::getProfile(s.scene), L"Interchange");

    // Each of the three edits is one step; the first made the head.
    s.doc.clearUndoHistory();
    // The history was emptied just before, so this is the only step to undo. It leaves a head
    // without components, and one undo brings back A, B and C.
    G3dX3D::createHead(s.doc.firstChild());
    EXPECT_EQ(G3dBase::componentCount(s.scene), 0);
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(G3dBase::componentCount(s.scene), 3);
}

TEST(SceneHeader, ChecklistCollectsUsedTypesProfileAndComponents)
{
    SceneDoc s;
    GenElem* proto = add(s.scene, L"ProtoDeclare");
    // The chain reads from the inside out: ProtoBody goes under the declaration, then Group, Shape
    // and Box each go under the node before.
    ASSERT_NE(add(add(add(add(proto, L"ProtoBody"), L"Group"), L"Shape"), L"Box"), nullptr);
    add(s.scene, L"Shape");
    // With the profile text empty, the checklist filled below reports Full instead of an empty
    // name.
    G3dX3D::setProfile(s.doc.firstChild(), L"");
    G3dBase::setComponentsUndoable(s.scene, namesOf({L"Grouping"}), levelsOf({2}));

    X3DNodeChecklist checklist;
    s.doc.fillChecklist(checklist);
    EXPECT_EQ(checklist.profile(), L"Full");
    // The checklist is asked by type id, so names have to go through the factory first.
    qwk::GenElemFactory* factory = vrml::getElemFactory();
    EXPECT_TRUE(checklist.isUsed(factory->typeIdOf(L"Group"))) << "inside a prototype body";
    EXPECT_TRUE(checklist.isUsed(factory->typeIdOf(L"Box")));
    EXPECT_FALSE(checklist.isUsed(factory->typeIdOf(L"TimeSensor")));
    ASSERT_EQ(checklist.componentNames().count(), 1);
    EXPECT_EQ(checklist.componentNames().get(0), L"Grouping");
    EXPECT_EQ(checklist.componentLevels().get(0), 2);

    qwk::StringList outside;
    // This number goes in as the version at hand and comes out as the version the used types need.
    // It stays 30 here because none of them asks for more.
    int required = 30;
    EXPECT_TRUE(checklist.check(outside, 30, required));
    EXPECT_EQ(required, 30);

    // The profile dialog checks a choice before it applies it.
    checklist.setProfileAndComponents(L"Core", namesOf({}), levelsOf({}));
    // The choice is tried on the checklist alone. Shape occurs twice in the scene but is listed
    // once, and the prototype's own elements are not listed.
    EXPECT_FALSE(checklist.check(outside, 30, required));
    EXPECT_EQ(outside.count(), 3); // Box, Group, Shape
    checklist.setProfileAndComponents(L"", namesOf({}), levelsOf({}));
    EXPECT_TRUE(checklist.check(outside, 30, required)) << "an empty profile admits every type";
}

TEST(SceneHeader, QuietCheckAddsTheMissingComponent)
{
    AnsweringPrompter prompter;
    SceneDoc s;
    G3dX3D::setProfile(s.doc.firstChild(), L"Interchange");
    add(s.scene, L"Inline");
    int required = 32;
    // The first argument makes the check quiet: it adds what is missing without asking. The
    // document had no head, so the check has to create one to hold the component.
    EXPECT_TRUE(s.doc.checkProfileAndVersion(true, 32, required));
    EXPECT_TRUE(prompter.texts.empty());
    EXPECT_EQ(required, 32);
    ASSERT_NE(G3dX3D::getHead(s.doc.firstChild()), nullptr);
    EXPECT_EQ(components(s.scene), (std::vector<std::wstring>{L"Networking 2"}));
    EXPECT_EQ(G3dX3D::profile(s.doc.firstChild()), L"Interchange") << "the profile is never changed";
}

TEST(SceneHeader, OneComponentTakesTheHighestLevel)
{
    AnsweringPrompter prompter;
    SceneDoc s;
    G3dX3D::setProfile(s.doc.firstChild(), L"Core");
    // Both types belong to Grouping but at different levels, 3 and 1. The larger need is added
    // first, so a check that let the last node decide would end at 1.
    add(s.scene, L"StaticGroup");
    add(s.scene, L"Group");
    int required = 32;
    // No answer is queued, and the prompter's reply then counts as consent. The warning lists each
    // type with its own level, while the head gets a single entry with the higher one.
    EXPECT_TRUE(s.doc.checkBeforeSave(false, 32, required));
    ASSERT_EQ(prompter.texts.size(), 1u);
    EXPECT_EQ(prompter.texts[0],
              L"Warning. The scene contains nodes not in the current profile or components.\n"
              L"Group requires component Grouping (Level 1)\n"
              L"StaticGroup requires component Grouping (Level 3)\n"
              L"\nSave this file?");
    EXPECT_EQ(components(s.scene), (std::vector<std::wstring>{L"Grouping 3"}));

    // Declining changes nothing.
    SceneDoc other;
    G3dX3D::setProfile(other.doc.firstChild(), L"Core");
    add(other.scene, L"Group");
    // The same prompter serves the second document, and this answer is used by its first question.
    prompter.answers.push_back(Button::No);
    EXPECT_FALSE(other.doc.checkProfileAndVersion(false, 32, required));
    EXPECT_EQ(G3dX3D::getHead(other.doc.firstChild()), nullptr);
}

TEST(SceneHeader, LaterVersionIsReportedAndAsked)
{
    AnsweringPrompter prompter;
    SceneDoc s;
    G3dX3D::setProfile(s.doc.firstChild(), L"Full");
    add(s.scene, L"TextureProperties"); // an X3D 3.2 type of the Full profile
    add(s.scene, L"Transform");

    int required = 30;
    prompter.answers.push_back(Button::No);
    // The Full profile admits both types, so the text below has only the version warning and no
    // list of types.
    EXPECT_FALSE(s.doc.checkProfileAndVersion(false, 30, required));
    // The number is raised even though the user declined. A caller has to look at the returned
    // value before using it.
    EXPECT_EQ(required, 32);
    ASSERT_EQ(prompter.texts.size(), 1u);
    EXPECT_EQ(prompter.texts[0], L"Warning. The scene contains nodes in a later version of X3D.\n"
                                 L"The version will be updated automatically.\n"
                                 L"Do you wish to save this file?");
    EXPECT_EQ(G3dX3D::getHead(s.doc.firstChild()), nullptr);

    // The declined call left 32 here, so the number is set back to let the next call raise it
    // again.
    required = 30;
    EXPECT_TRUE(s.doc.checkProfileAndVersion(true, 30, required));
    EXPECT_EQ(required, 32);
    EXPECT_EQ(prompter.texts.size(), 1u) << "quiet asks nothing";

    // Outside the profile and later: both warnings in one box.
    G3dX3D::setProfile(s.doc.firstChild(), L"Core");
    required = 30;
    EXPECT_TRUE(s.doc.checkProfileAndVersion(false, 30, required));
    ASSERT_EQ(prompter.texts.size(), 2u);
    // In the joint box the version warning loses its own question, and one closing question covers
    // both warnings. Transform is listed first although it was added last, so the list does not
    // follow the order of adding.
    EXPECT_EQ(prompter.texts[1],
              L"Warning. The scene contains nodes not in the current profile or components.\n"
              L"Warning. The scene contains nodes in a later version of X3D.\n"
              L"The version will be updated automatically.\n"
              L"Transform requires component Grouping (Level 1)\n"
              L"TextureProperties requires component Texturing (Level 2)\n"
              L"\nSave this file?");
    // A scene the version already holds keeps the caller's number.
    required = 32;
    EXPECT_TRUE(s.doc.checkProfileAndVersion(true, 32, required));
    EXPECT_EQ(required, 32);
}

} // namespace
