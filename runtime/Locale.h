// The runtime environment of one 3D view: the base scope of built-in node
// types, the main and preview worlds, and the error collector.
#pragma once

#include <memory>

namespace qwk {
class QwkErrorHandler;
}

namespace vrml {

class EnvironScopeManFactory;
class FullPScope;
class PScope;
class PWorld;

class Locale {
  public:
    explicit Locale(qwk::QwkErrorHandler* errors);
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    virtual ~Locale();

    // Makes the base scope with one definition per built-in node type, then
    // the two worlds; the main world becomes current.
    void recreateWorlds();

    qwk::QwkErrorHandler* errorHandler() const { return errors_; }
    PScope* baseScope() const { return baseScope_.get(); }
    PWorld* mainWorld() const { return mainWorld_.get(); }
    PWorld* previewWorld() const { return previewWorld_.get(); }
    PWorld* currentWorld() const { return current_; }
    void setCurrentWorld(PWorld* world) { current_ = world; }
    FullPScope* topScope() const;
    // Empties the current world (events suppressed meanwhile) and stops it.
    void resetWorld();
    // Files every root node of the current world again and selects its default layer.
    void reregisterNodes();
    // Stores the factory and gives the current world's first layer its environment.
    void setEnvironScopeManFactory(EnvironScopeManFactory* factory);
    EnvironScopeManFactory* environScopeManFactory() const { return environFactory_; }

  private:
    void destroyWorlds();

    qwk::QwkErrorHandler* errors_;
    std::unique_ptr<PScope> baseScope_;
    std::unique_ptr<PWorld> mainWorld_;
    std::unique_ptr<PWorld> previewWorld_;
    PWorld* current_ = nullptr;
    EnvironScopeManFactory* environFactory_ = nullptr;
};

// A Locale with its worlds made.
Locale* createLocale(qwk::QwkErrorHandler* errors);

} // namespace vrml
