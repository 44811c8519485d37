// The interface check that ends prototype editing, instance update included:
// a prototype of 50 interface fields (one left unconnected, so that a
// question is answered) and up to 10,000 instances in the Scene; with the
// interface as the instances have it, and with a field added or removed
// before each check, so that every instance is rebuilt.
#include "base/Prompter.h"
#include "bench/BenchScale.h"
#include "docmodel/GenValue.h"
#include "editor/document/OvDoc.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vrml::G3dBase;

constexpr int kFields = 50;

// Answers Yes to every question, silently.
class YesPrompter : public qwk::ScriptedPrompter {
  public:
    Button messageBox(const std::wstring&, const std::wstring&, Buttons, Icon) override
    {
        return Button::Yes;
    }
};

// "Big": kFields SFFloat fields, all but the last connected to a Script of
// the body; instances in the Scene; the document edits the prototype.
void buildScene(OvDoc& doc, int instances)
{
    doc.setRoot(vrml::G3dDoc::newDoc(L"", doc.getErrorHandler(), true));
    qwk::GenElem* scene = doc.getEditScope();
    qwk::GenElem* decl = G3dBase::addProtoDeclare(scene, L"Big");
    qwk::GenElem* interface = vrml::G3dProtoDeclare::getProtoInterface(decl);
    qwk::GenElem* script = G3dBase::createNode(vrml::G3dProtoDeclare::getProtoBody(decl), L"Script");
    for (int i = 0; i < kFields; ++i) {
        const std::wstring name = L"f" + std::to_wstring(i);
        G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFFloat, name);
        G3dBase::appendFieldElem(script, 7, qwk::kTypeSFFloat, name);
        if (i + 1 < kFields)
            G3dBase::addIsConnection(script, name, name);
    }
    for (int i = 0; i < instances; ++i)
        G3dBase::createNode(scene, L"Big");
    doc.document()->beginProtoEditStep(L"Big");
}

// The interface gains a field, or loses the one it gained.
void toggleExtraField(OvDoc& doc)
{
    qwk::GenElem* interface = G3dBase::getBodyInterface(doc.getEditScope());
    const int count = G3dBase::fieldElemCount(interface);
    if (count > kFields)
        G3dBase::removeFieldUndoable(interface, count - 1);
    else
        G3dBase::appendFieldElem(interface, 7, qwk::kTypeSFInt32, L"extra");
}

void runCheck(benchmark::State& state, bool interfaceChanged)
{
    YesPrompter prompter;
    qwk::Prompter* previous = qwk::setPrompter(&prompter);
    {
        OvDoc doc(nullptr);
        buildScene(doc, static_cast<int>(state.range(0)));
        for (auto _ : state) {
            if (interfaceChanged) {
                state.PauseTiming();
                toggleExtraField(doc);
                state.ResumeTiming();
            }
            benchmark::DoNotOptimize(doc.checkProtoInterface());
        }
        state.SetComplexityN(state.range(0));
    }
    qwk::setPrompter(previous);
}

void BM_ProtoInterfaceCheck(benchmark::State& state)
{
    runCheck(state, false);
}

void BM_ProtoInterfaceCheckAfterInterfaceChange(benchmark::State& state)
{
    runCheck(state, true);
}

BENCHMARK(BM_ProtoInterfaceCheck)
    ->RangeMultiplier(10)
    ->Range(benchSize(100), benchSize(10000))
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtoInterfaceCheckAfterInterfaceChange)
    ->RangeMultiplier(10)
    ->Range(benchSize(100), benchSize(10000))
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
