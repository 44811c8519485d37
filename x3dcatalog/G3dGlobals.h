// The catalogue's process-wide objects: the element factory, the profile and
// component lists (G3dSpec) and the scene file manager. Made on first
// use; an explicit shutdown at exit releases them in a fixed order.
#pragma once

namespace vrml {

class G3dElemFactory;
class G3dSpec;
class IGFileMan;

class G3dGlobals {
  public:
    // The factory (sized for 300 definitions, nothing registered), the
    // empty G3dSpec over it and the scene file manager (empty cache).
    G3dGlobals();
    G3dGlobals(const G3dGlobals&) = delete;
    G3dGlobals& operator=(const G3dGlobals&) = delete;
    virtual ~G3dGlobals();

    // Releases the file manager, the G3dSpec and the factory (with
    // every definition), in this order, clearing each slot after it.
    void release();

    G3dElemFactory* elemFactory() const { return factory_; }
    G3dSpec* g3dSpec() const { return g3dSpec_; }
    IGFileMan* fileMan() const { return fileMan_; }
    // Puts a file manager into the slot in place of the globals' own (null
    // empties it); the globals never own one put there, and still release their own.
    void setFileMan(IGFileMan* fileMan) { fileMan_ = fileMan; }

    // The process-wide globals, made on the first call.
    static G3dGlobals& instance();
    // Releases and deletes the process-wide globals; a later use makes new ones.
    static void shutdown();

  private:
    G3dElemFactory* factory_ = nullptr;
    G3dSpec* g3dSpec_ = nullptr;
    IGFileMan* fileMan_ = nullptr;
    // The manager these globals made, whatever the slot holds meanwhile.
    IGFileMan* ownFileMan_ = nullptr;
};

// The process-wide factory with every definition registered.
G3dElemFactory* getElemFactory();
// The process-wide G3dSpec (built by its own first query).
G3dSpec* getSpec();
// The process-wide scene file manager.
IGFileMan* getFileMan();

} // namespace vrml
