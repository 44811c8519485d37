// The interface check that ends prototype editing, instance update included:
// a prototype of 50 interface fields (one left unconnected, so that a
// question is answered) and up to 10,000 instances in the Scene.
#include "base/Prompter.h"
#include "bench/BenchScale.h"
#include "docmodel/GenValue.h"
#include "editor/OvDoc.h"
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

void BM_ProtoInterfaceCheck(benchmark::State& state)
{
    YesPrompter prompter;
    qwk::Prompter* previous = qwk::setPrompter(&prompter);
    {
        OvDoc doc(nullptr);
        buildScene(doc, static_cast<int>(state.range(0)));
        for (auto _ : state)
            benchmark::DoNotOptimize(doc.checkProtoInterface());
        state.SetComplexityN(state.range(0));
    }
    qwk::setPrompter(previous);
}
BENCHMARK(BM_ProtoInterfaceCheck)
    ->RangeMultiplier(10)
    ->Range(benchSize(100), benchSize(10000))
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
