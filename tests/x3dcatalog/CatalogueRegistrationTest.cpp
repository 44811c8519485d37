// Lazy, once-only registration of the catalogue's element factory, and the
// order in which the catalogue globals release what they own.
#include "CatalogueTestFactory.h"

#include "docmodel/GenElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dProfileRegistry.h"
#include "x3dcatalog/NodeTables.h"
#include "x3dcatalog/NodeTypeBuilder.h"
#include "x3dcatalog/StructuralElements.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vrml;

namespace {

// Counts the runs of the registration sequence; the flag keeps it to one.
class CountingFactory : public G3dElemFactory {
  public:
    void registerAll() override
    {
        // Counted before the base class runs, so a call that finds the work already done would
        // count too.
        ++runs;
        G3dElemFactory::registerAll();
    }
    int runs = 0;
};

// A definition that reports its release.
class ProbeDef : public qwk::GenElemDef {
  public:
    ProbeDef(qwk::GenElemFactory* factory, std::function<void()> onDestroy)
        : qwk::GenElemDef(999, L"Probe", factory), onDestroy_(std::move(onDestroy))
    {
    }
    // The callback runs first because it is a member and dies with the object. Since this ends in
    // delete, a probe must be made with new and is released by the factory that took it.
    void destroySelf() override
    {
        onDestroy_();
        delete this;
    }
    void handleElemEvent(qwk::GenElem&, const qwk::GenEvent&) override {}
    void handleAttrEvent(qwk::GenElem&, const qwk::GenAttrEvent&) override {}
    // Passes straight on to the base class, so the probe behaves like a plain definition.
    bool resolveContainerField(qwk::GenElem& parent, int childTypeId, std::wstring& field) override
    {
        return qwk::GenElemDef::resolveContainerField(parent, childTypeId, field);
    }
    qwk::GenElem* newElement(qwk::GenElem* parent) override { return qwk::GenElemDef::newElement(parent); }

  private:
    std::function<void()> onDestroy_;
};

// The sum of the 19 structural elements counted midway in the test below and the 214 that the
// three node tables add.
constexpr size_t kAllDefinitions = 233;

} // namespace

TEST(CatalogueRegistration, FirstLookupRegistersEverythingOnce)
{
    struct Case {
        const char* what;
        std::function<void(G3dElemFactory&)> firstCall;
        size_t definitions;
    };
    // Each entry is a different way in that must trigger registration. With registerDef the
    // catalogue is filled as well and the probe comes on top, giving 233 + 1 = 234.
    const Case cases[] = {
        {"findDef", [](G3dElemFactory& f) { EXPECT_EQ(f.findDef(L"Box")->typeId(), 12); }, kAllDefinitions},
        {"findDefById", [](G3dElemFactory& f) { EXPECT_EQ(f.findDefById(12)->getName(), L"Box"); },
         kAllDefinitions},
        {"registerDef", [](G3dElemFactory& f) { f.registerDef(new ProbeDef(&f, [] {})); },
         kAllDefinitions + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh factory for each case, since registration happens once in a factory's life.
        CountingFactory factory;
        // These questions must not themselves start the registration, or firstCall would no longer
        // be the first trigger.
        EXPECT_FALSE(factory.isRegistered());
        EXPECT_EQ(factory.runs, 0);
        EXPECT_EQ(factory.bucketCount(), 450);
        c.firstCall(factory);
        EXPECT_EQ(factory.runs, 1);
        EXPECT_TRUE(factory.isRegistered());
        EXPECT_EQ(factory.definitions().size(), c.definitions);
        // Later lookups register nothing more.
        EXPECT_NE(factory.findDef(L"WindPhysicsModel"), nullptr);
        EXPECT_NE(factory.findDefById(320), nullptr);
        // Names are case-sensitive, and a failed lookup must not start the sequence again either.
        EXPECT_EQ(factory.findDef(L"box"), nullptr);
        EXPECT_EQ(factory.runs, 1);
        EXPECT_EQ(factory.definitions().size(), c.definitions);
    }
}

// A lookup made while the sequence runs finds what is registered so far and
// does not start the sequence again.
TEST(CatalogueRegistration, LookupDuringRegistrationSeesWhatIsThere)
{
    class MidwayFactory : public G3dElemFactory {
      public:
        void registerAll() override
        {
            ++runs;
            if (isRegistered())
                return;
            // Has to come before the first definition and lookup. Until the flag is set, findDef
            // would start the sequence again from inside itself.
            setRegistered();
            defineXmlElements(this);
            // Asked between the structural elements and the node tables, so Scene is already there
            // and Box is not.
            sceneDuring = findDef(L"Scene");
            boxDuring = findDef(L"Box");
            countDuring = definitions().size();
            defineVrml97Nodes(this);
            defineX3d31Nodes(this);
            defineX3d32Nodes(this);
        }
        int runs = 0;
        qwk::GenElemDef* sceneDuring = nullptr;
        qwk::GenElemDef* boxDuring = nullptr;
        size_t countDuring = 0;
    };
    MidwayFactory factory;
    EXPECT_NE(factory.findDef(L"Box"), nullptr);
    EXPECT_EQ(factory.runs, 1);
    EXPECT_NE(factory.sceneDuring, nullptr);
    EXPECT_EQ(factory.boxDuring, nullptr);
    EXPECT_EQ(factory.countDuring, 19u);
    EXPECT_EQ(factory.definitions().size(), kAllDefinitions);
}

TEST(CatalogueRegistration, RootContentIsTheX3dElement)
{
    G3dElemFactory factory;
    // Declared after the factory and so destroyed before it, while the definition behind the
    // element still exists.
    std::unique_ptr<qwk::GenElem> doc(factory.newElement(L"G3dDoc"));
    factory.createRootContent(*doc);
    ASSERT_EQ(doc->childCount(), 1);
    EXPECT_EQ(doc->getChild(0)->typeId(), 301);
    EXPECT_EQ(doc->getChild(0)->getName(), L"X3D");
}

TEST(CatalogueRegistration, GlobalsReleaseFileManagerSpecificationFactoryInOrder)
{
    // Held by pointer so that the test can choose when the destructor runs, after an explicit
    // release.
    auto globals = std::make_unique<G3dGlobals>();
    ASSERT_NE(globals->elemFactory(), nullptr);
    ASSERT_NE(globals->g3dSpec(), nullptr);
    EXPECT_NE(globals->fileMan(), nullptr);
    // Creating the globals leaves the catalogue unfilled; asking for the profiles below is what
    // fills it.
    EXPECT_FALSE(globals->elemFactory()->isRegistered());

    // Everything registered and the profile lists built before the release.
    EXPECT_EQ(globals->g3dSpec()->profiles().count(), 7);
    EXPECT_TRUE(globals->elemFactory()->isRegistered());

    int destroyed = 0;
    bool catalogueGoneFirst = false;
    G3dGlobals* g = globals.get();
    // The probe is released with the factory's definitions, so its callback sees the state at that
    // moment: the specification and the file manager must already read as null. It captures locals
    // by reference, which works because the release happens within this test.
    globals->elemFactory()->registerDef(new ProbeDef(globals->elemFactory(), [&] {
        ++destroyed;
        catalogueGoneFirst = g->g3dSpec() == nullptr && g->fileMan() == nullptr;
    }));
    globals->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(catalogueGoneFirst);
    EXPECT_EQ(globals->elemFactory(), nullptr);
    EXPECT_EQ(globals->g3dSpec(), nullptr);
    globals.reset(); // releasing twice releases nothing twice
    // The destructor has run after the explicit release, and the probe was not released again.
    EXPECT_EQ(destroyed, 1);
}

TEST(CatalogueRegistration, ProcessGlobalsComeOnFirstUseAndGoOnShutdown)
{
    G3dElemFactory* factory = getElemFactory();
    ASSERT_NE(factory, nullptr);
    // Unlike elemFactory() on a fresh G3dGlobals, this accessor hands out a factory that is
    // already filled.
    EXPECT_TRUE(factory->isRegistered());
    EXPECT_EQ(&G3dGlobals::instance(), &G3dGlobals::instance());
    EXPECT_EQ(getSpec(), G3dGlobals::instance().g3dSpec());
    EXPECT_EQ(getFileMan(), G3dGlobals::instance().fileMan());
    EXPECT_NE(getFileMan(), nullptr);
    // The factory pointer taken above must not be used past this point.
    G3dGlobals::shutdown();
    // A later use makes fresh globals.
    EXPECT_NE(getElemFactory()->findDef(L"Box"), nullptr);
}
