#include "x3dcatalog/G3dGlobals.h"

#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dProfileRegistry.h"
#include "x3ddoc/IGFileMan.h"

#include <memory>

namespace vrml {

namespace {

std::unique_ptr<G3dGlobals>& processGlobals()
{
    static std::unique_ptr<G3dGlobals> globals;
    return globals;
}

} // namespace

G3dGlobals::G3dGlobals()
{
    factory_ = new G3dElemFactory();
    g3dSpec_ = new G3dSpec(factory_);
    ownFileMan_ = newFileMan();
    fileMan_ = ownFileMan_;
}

G3dGlobals::~G3dGlobals()
{
    release();
}

void G3dGlobals::release()
{
    // The cached documents go while the catalogue they were built from still stands.
    IGFileMan* own = ownFileMan_;
    ownFileMan_ = nullptr;
    fileMan_ = nullptr;
    destroyFileMan(own);
    delete g3dSpec_;
    g3dSpec_ = nullptr;
    delete factory_;
    factory_ = nullptr;
}

G3dGlobals& G3dGlobals::instance()
{
    std::unique_ptr<G3dGlobals>& globals = processGlobals();
    if (!globals)
        globals = std::make_unique<G3dGlobals>();
    return *globals;
}

void G3dGlobals::shutdown()
{
    // Released while still reachable: cached documents torn down here may ask
    // the globals for the factory.
    std::unique_ptr<G3dGlobals>& globals = processGlobals();
    if (globals)
        globals->release();
    globals.reset();
}

G3dElemFactory* getElemFactory()
{
    G3dElemFactory* factory = G3dGlobals::instance().elemFactory();
    if (factory)
        factory->registerAll();
    return factory;
}

G3dSpec* getSpec()
{
    return G3dGlobals::instance().g3dSpec();
}

IGFileMan* getFileMan()
{
    return G3dGlobals::instance().fileMan();
}

} // namespace vrml
