// Speed of the generic document model's hot paths: the name tables of the
// hash map, recording a large value change for undo and delivering an
// element event to many listeners.
#include "base/ItemLists.h"
#include "base/Points.h"
#include "bench/docmodel/PlainElemDef.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenDocument.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenOp.h"
#include "docmodel/GenOpGroup.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"
#include "docmodel/HashKeys.h"
#include "docmodel/HashMap.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace qwk;

namespace {

// DEF-like names: letters, digits and underscores, 4 to 16 characters, all different.
std::vector<std::wstring> keyNames(int n)
{
    // 26 capitals, 26 small letters, ten digits and the underscore make 63 characters, the divisor
    // used below; the closing zero is never picked.
    static const wchar_t kChars[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    std::vector<std::wstring> keys;
    keys.reserve(static_cast<size_t>(n));
    uint32_t seed = 2463534242u;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::wstring key;
        // The top four bits give 0 to 15, and the remainder by 13 gives 0 to 12, so the random
        // part has 4 to 16 characters. A value of 14 gives 1 and thus a length of 5.
        for (int len = 4 + static_cast<int>((seed >> 28) % 13); len > 0; --len) {
            seed = seed * 1664525u + 1013904223u;
            key += kChars[(seed >> 24) % 63];
        }
        // The index after the last underscore makes the keys differ even where the random parts
        // are equal. It comes on top of the 4 to 16 characters.
        keys.push_back(key + L"_" + std::to_wstring(i));
    }
    return keys;
}

void BM_HashMapInsert(benchmark::State& state)
{
    const std::vector<std::wstring> keys = keyNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built anew in each round, so growing from empty and freeing the entries are part of the
        // time.
        hash_map<std::wstring, int> map(0, 450, hashWStringKey, equalWString);
        int value = 0;
        for (const auto& key : keys)
            map.insert(key, ++value);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashMapInsert)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HashMapFind(benchmark::State& state)
{
    const std::vector<std::wstring> keys = keyNames(static_cast<int>(state.range(0)));
    hash_map<std::wstring, int> map(0, 450, hashWStringKey, equalWString);
    int value = 0;
    for (const auto& key : keys)
        map.insert(key, ++value);
    for (auto _ : state) {
        // The values are 1 to n, so with 100000 keys the sum is 5000050000, too large for 32 bits.
        int64_t sum = 0;
        for (const auto& key : keys)
            sum += map.lookup(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashMapFind)->Arg(100000)->Unit(benchmark::kMillisecond);

// A document holding one element type with an MFVec3f field.
class MeshDef : public PlainElemDef {
  public:
    // Serves both element types: id 1 is the document, whose children may only be of type 2, and
    // the other id is the mesh with its point list. That list is created by default, which lets
    // the benchmark find it on a new mesh without adding it.
    MeshDef(int typeId, const wchar_t* name, GenElemFactory* factory) : PlainElemDef(typeId, name, factory)
    {
        if (typeId == 1)
            addAttrDef(7, kTypeMFNode, L"children", 0, 0)->addAllowedType(2);
        else
            addAttrDef(7, kTypeMFVec3f, L"points", GenAttrDef::kCreateByDefault | GenAttrDef::kSignificant,
                       0);
    }
};

// Supplies the two definitions and gives a new document its single mesh, which
// BM_SetAttrValueRecorded then fetches as child 0.
class MeshFactory : public GenElemFactory {
  public:
    MeshFactory() : GenElemFactory(4) {}
    void registerAll() override
    {
        // A repeated call returns here, so the definitions are registered once per factory.
        if (isRegistered())
            return;
        setRegistered();
        registerDef(new MeshDef(1, L"Doc", this));
        registerDef(new MeshDef(2, L"Mesh", this));
    }
    void createRootContent(GenElem& document) override
    {
        document.addChild(2, L"Mesh", document.childCount(), L"", L"", L"", L"");
    }
};

class MeshDoc : public GenDocument {
  public:
    // The id and name match the "Doc" definition that MeshFactory registers; change them together.
    explicit MeshDoc(GenElemFactory* factory) : GenDocument(1, L"Doc", factory, true) {}
    // Valid only for a document made with new. The one in the benchmark is a local variable and
    // ends with its scope.
    void destroySelf() override { delete this; }
};

// Setting a large point list records full copies of the old and the new value.
void BM_SetAttrValueRecorded(benchmark::State& state)
{
    // Declared before the document, which holds a pointer to it, so that it is destroyed after the
    // document.
    MeshFactory factory;
    MeshDoc doc(&factory);
    doc.setUndoRecording(true);
    GenElem* mesh = doc.getChild(0);
    GenAttr* points = mesh ? mesh->findAttr(L"points") : nullptr;
    if (!points) {
        state.SkipWithError("no mesh");
        return;
    }
    GenValue value(kTypeMFVec3f);
    // Points into `value`, so filling the list fills the value that is set below.
    Point3DList* list = value.getPoint3DList();
    for (int64_t i = 0; i < state.range(0); ++i)
        list->add(Point3D(static_cast<double>(i), 1.0, 2.0));
    mesh->setAttrValue(*points, value); // so that the old value is as big as the new one
    // Drops what the preparing call recorded, so the first measured round starts from an empty
    // history.
    doc.clearUndoHistory();
    int64_t bytesPerGroup = 0;
    for (auto _ : state) {
        doc.beginUndoGroup();
        mesh->setAttrValue(*points, value);
        doc.endUndoGroup();
        state.PauseTiming();
        // The history was empty before this round, so the top group is the one just closed, and
        // its first operation is the value change. This relies on recording being switched on
        // above.
        const GenOp* op = doc.undoMan()->undoStack().top()->opAt(0);
        bytesPerGroup = op->oldValue()->getPoint3DList()->size() + op->newValue()->getPoint3DList()->size();
        // Without this, each round would leave two more large lists in memory. It runs while the
        // clock is stopped, so freeing them is not timed.
        doc.clearUndoHistory();
        state.ResumeTiming();
    }
    state.counters["bytes_per_group"] = static_cast<double>(bytesPerGroup);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list->size()));
}
BENCHMARK(BM_SetAttrValueRecorded)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Does as little as possible per event, so the measured time is mostly that of delivery. It adds
// up the event kinds rather than counting calls.
class CountingListener : public GenElemListener {
  public:
    void handleElemEvent(const GenEvent& event) override { count += event.kind; }
    std::wstring listenerName() const override { return L"count"; }
    int64_t count = 0;
};

void BM_ElemEventToListeners(benchmark::State& state)
{
    // Declared before the listeners, so they are destroyed first, while the element they are
    // attached to still exists.
    GenElem element(1, L"Element", nullptr);
    std::vector<std::unique_ptr<CountingListener>> listeners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // Held by pointer so that a listener keeps its address when the vector grows after it has
        // been attached.
        listeners.push_back(std::make_unique<CountingListener>());
        listeners.back()->attach(&element);
    }
    // Built once, outside the loop, so that making the string is not timed.
    const std::wstring name = L"translation";
    // One call per round reaches the whole set of listeners, so the items reported are deliveries,
    // 100 for each call.
    for (auto _ : state)
        element.notifyAttr(GenEvent::kValueChanged, &element, name);
    benchmark::DoNotOptimize(listeners.front()->count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ElemEventToListeners)->Arg(100);

} // namespace
