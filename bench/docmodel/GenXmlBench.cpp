// Saving and loading a large generic document as XML through the typed tree: values
// formatted and parsed, elements made through their definitions, with the peak memory each takes.
#include "../BenchScale.h"

#include "base/WideText.h"
#include "bench/BenchSupport.h"
#include "bench/docmodel/PlainElemDef.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/GenAgvReader.h"
#include "docmodel/GenAgvWriter.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenDocument.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenValue.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace qwk;

namespace {

// Scene > Transform* > Shape > Mesh, the way scene files nest their geometry.
enum : int {
    kDoc = 1,
    kScene = 2,
    kTransform = 3,
    kShape = 4,
    kMesh = 5,
    // These two ids have no definition of their own. Elements join them through addAbstractType,
    // and attributes accept them through addAllowedType, so a parent need not name each concrete
    // child type.
    kChildNode = 100,
    kGeometryNode = 101,
};

constexpr uint32_t kField = GenAttrDef::kSignificant;

using SceneDef = PlainElemDef;

// Describes the element types of the benchmark scene and which may nest in which. Each definition
// gets its attributes and abstract types first and is then handed to registerDef.
class SceneFactory : public GenElemFactory {
  public:
    SceneFactory() : GenElemFactory(8) {}
    void registerAll() override
    {
        // Later calls do nothing. The flag is set before the definitions are made, so a call
        // arriving during registration also returns at once.
        if (isRegistered())
            return;
        setRegistered();
        // PlainElemDef::destroySelf deletes the object, so the definitions have to be created with
        // new.
        auto* doc = new SceneDef(kDoc, L"Doc", this);
        doc->addAttrDef(7, kTypeMFNode, L"content", 0, 0)->addAllowedType(kScene);
        registerDef(doc);
        auto* scene = new SceneDef(kScene, L"Scene", this);
        scene->addAttrDef(7, kTypeMFNode, L"children", 0, 0)->addAllowedType(kChildNode);
        registerDef(scene);
        auto* transform = new SceneDef(kTransform, L"Transform", this);
        // Being a kChildNode lets a Transform stand under Scene as well as under another
        // Transform; Shape joins the same group below.
        transform->addAbstractType(kChildNode);
        transform->addAttrDef(0, kTypeSFString, L"containerField", GenAttrDef::kCreateByDefault, 0);
        transform->addAttrDef(0, kTypeSFString, L"DEF", kField, 0);
        transform->addAttrDef(7, kTypeSFVec3f, L"translation", kField, 0);
        transform->addAttrDef(7, kTypeMFNode, L"children", 0, 0)->addAllowedType(kChildNode);
        registerDef(transform);
        auto* shape = new SceneDef(kShape, L"Shape", this);
        shape->addAbstractType(kChildNode);
        shape->addAttrDef(0, kTypeSFString, L"containerField", GenAttrDef::kCreateByDefault, 0);
        shape->addAttrDef(7, kTypeSFColor, L"diffuseColor", kField, 0);
        // Mesh is the one element registered as kGeometryNode, so nothing else of this vocabulary
        // fits here.
        shape->addAttrDef(7, kTypeSFNode, L"geometry", 0, 0)->addAllowedType(kGeometryNode);
        registerDef(shape);
        auto* mesh = new SceneDef(kMesh, L"Mesh", this);
        mesh->addAbstractType(kGeometryNode);
        mesh->addAttrDef(0, kTypeSFString, L"containerField", GenAttrDef::kCreateByDefault, 0);
        mesh->addAttrDef(1, kTypeMFInt32, L"coordIndex", kField, 0);
        mesh->addAttrDef(7, kTypeMFVec3f, L"point", kField, 0);
        registerDef(mesh);
    }
    // Adds a Scene behind any children already there, as childCount() is the position after the
    // last one. sourceDocument creates no Scene itself and fills the document's first child.
    void createRootContent(GenElem& document) override
    {
        document.addChild(kScene, L"Scene", document.childCount(), L"", L"", L"", L"");
    }
};

// destroySelf suits only an instance made with new; the documents in these benchmarks are static
// or local and end with their scope.
class SceneDoc : public GenDocument {
  public:
    explicit SceneDoc(GenElemFactory* factory) : GenDocument(kDoc, L"Doc", factory, false) {}
    void destroySelf() override { delete this; }
};

// Passes each element, child and attribute list straight to the base class helpers. It claims no
// attribute as special and adds no extra content, so the output comes from the generic writing
// path alone.
class Writer : public GenAgvWriter {
  public:
    Writer() : GenAgvWriter(nullptr) {}
    void writeRootContent(GenElem* root, AgvElem* outRoot) override { fillElement(root, outRoot); }
    void collectAttributes(GenElem* element, AgvAttrList& out) override { writeAttrs(element, out); }
    bool writeSpecialAttribute(const std::wstring&, const GenValue&, GenElem*, AgvAttrList&) override
    {
        return false;
    }
    void writeExtraContent(GenElem*, AgvElem*) override {}
    void writeChildElement(GenElem* child, AgvElem* parentOut) override { writeChild(child, parentOut); }
};

// The counterpart of Writer: children and attribute values go to the base class helpers, while
// text and CDATA are dropped, because the scene keeps its data in attributes.
class Reader : public GenAgvReader {
  public:
    Reader() : GenAgvReader(nullptr) {}
    void readChild(const AgvElem& in, const std::wstring& name, const AgvAttrList& attrs,
                   GenElem* parent) override
    {
        readElement(in, name, attrs, parent);
    }
    void readText(const StringList&, GenElem*) override {}
    void readCData(const StringList&, GenElem*) override {}
    void readAttr(const std::wstring& elementName, const std::wstring& attrName, const GenValue& value,
                  GenElem* element) override
    {
        applyAttrValue(elementName, attrName, value, element);
    }
};

SceneFactory& factory()
{
    // Built on the first call and shared by the source document, every loaded document and the
    // typed loader, so all work with the same definitions.
    static SceneFactory f;
    return f;
}

// Transformed meshes with 60 points and 75 indexes each, about the given number of bytes
// when written.
void fillScene(GenElem* scene, size_t bytes)
{
    // A fixed seed makes the scene the same in each run, so timings can be compared.
    uint32_t seed = 2024;
    // A linear congruential step that wraps at 32 bits. The lowest bits of such a generator repeat
    // quickly, which is why the uses below shift them away.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    size_t written = 0;
    // The size is checked before a Transform is added, so the total can pass the target by part of
    // one Transform; a target of 0 adds none.
    for (int n = 0; written < bytes; ++n) {
        GenElem* transform =
            scene->appendChild(kTransform, L"Transform", L"", L"T" + std::to_wstring(n), L"", L"");
        transform->obtainAttr(L"translation")->setValueFromText(L"1.5 -2 30.25");
        GenElem* shape = transform->appendChild(kShape, L"Shape", L"", L"", L"", L"");
        shape->obtainAttr(L"diffuseColor")->setValueFromText(L"0.8 0.2 0.1");
        GenElem* mesh = shape->appendChild(kMesh, L"Mesh", L"", L"", L"", L"");
        std::wstring points, indexes;
        for (int i = 0; i < 60; ++i) {
            // The top ten bits give -512 to 511 before the dot, and the second draw gives 0 to 999
            // after it, without padding: 7 becomes .7, not .007. Each round adds one number and
            // every third ends with a comma, so 60 rounds make 20 points.
            points += std::to_wstring(static_cast<int>(next() >> 22) - 512) + L"." +
                      std::to_wstring((next() >> 8) % 1000) + (i % 3 == 2 ? L", " : L" ");
            // Every index appears four times and is followed by -1: 0 0 0 0 -1 1 1 1 1 -1 and so
            // on. That makes 60 indexes and 15 separators, 75 entries; the highest index, 14,
            // stays below the 20 points.
            indexes += std::to_wstring(i / 4) + (i % 4 == 3 ? L" -1 " : L" ");
        }
        mesh->obtainAttr(L"point")->setValueFromText(points);
        mesh->obtainAttr(L"coordIndex")->setValueFromText(indexes);
        // An estimate: the characters of the two long texts plus a flat 200 for the tags and short
        // attributes.
        written += 200 + points.size() + indexes.size();
    }
}

SceneDoc& sourceDocument()
{
    // The factory's static is complete before doc is constructed, so at exit doc is destroyed
    // first, while its factory still exists.
    static SceneDoc doc(&factory());
    // The comma expression fills the scene and then yields true, so the static initialiser does
    // the work exactly once. The shift turns MiB into bytes: 30 becomes 31457280.
    static const bool filled = (fillScene(doc.firstChild(), static_cast<size_t>(benchSize(30)) << 20), true);
    (void)filled;
    return doc;
}

// Goes in two steps, as a save in the program would need: Writer turns the generic tree into a
// typed one, which is then written as XML. Both trees are in memory at once, and the result is
// that of saveXmlFile.
bool saveDocument(GenElem& doc, const std::string& path)
{
    Writer writer;
    AgvDocument typed;
    writer.writeDocument(&doc, typed);
    return typed.saveXmlFile(toWide(path), nullptr, L"");
}

const std::string& sceneFile()
{
    // The file is written once per process. A failure is kept as an empty path and not tried
    // again, so callers must test for empty().
    static const std::string path = [] {
        const std::string p = benchFolder().path + "/scene.xml";
        return saveDocument(sourceDocument(), p) ? p : std::string();
    }();
    return path;
}

void BM_SaveGenXmlFile(benchmark::State& state)
{
    const std::string& source = sceneFile();
    if (source.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    SceneDoc& doc = sourceDocument();
    const std::string out = benchFolder().path + "/saved.xml";
    // Taken after the source document and its file exist, so peak_MiB shows the growth caused by
    // saving and not the scene itself.
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state)
        if (!saveDocument(doc, out))
            state.SkipWithError("cannot save the scene file");
    state.counters["peak_MiB"] = statusMiB("VmHWM") - before;
    // Measured by the scene file, which saveDocument wrote from this same document.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(source)));
}
BENCHMARK(BM_SaveGenXmlFile)->Unit(benchmark::kMillisecond);

void BM_LoadGenXmlFile(benchmark::State& state)
{
    const std::string& source = sceneFile();
    if (source.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    // sceneFile() has also built the source document, which stays in memory; the baseline contains
    // it, so only the loading counts.
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state) {
        // Both trees and the reader are new in each iteration, so freeing them is timed too.
        AgvDocument typed;
        SceneDoc doc(&factory());
        Reader reader;
        // The reader runs only if the XML was loaded, as || stops at the first failure.
        if (!typed.loadXmlFile(toWide(source), nullptr, &factory()) || !reader.readDocument(typed, &doc))
            state.SkipWithError("cannot load the scene file");
        benchmark::DoNotOptimize(doc.firstChild());
    }
    state.counters["peak_MiB"] = statusMiB("VmHWM") - before;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(source)));
}
BENCHMARK(BM_LoadGenXmlFile)->Unit(benchmark::kMillisecond);

} // namespace
