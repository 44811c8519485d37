// The scene lists on large data: the value summary of a 1024 x 1024 RGBA
// PixelTexture (beside the whole text form it replaces) and of a 100,000-point
// Coordinate, and the named-node list of a scene of 20,000 DEF'd Transforms,
// each with a Shape, Appearance, Material and Box.
#include "appframe/WListCtrl.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "editor/field_values/FieldValueSummary.h"
#include "editor/scene_dialogs/SceneLists.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using vrml::G3dBase;
using vrml::G3dField;

// The element counts pass through benchSize, so the pixels, points and rows counters report the
// sizes really run.
const int kImageSide = benchSize(1024);
const int kPoints = benchSize(100000);
const int kTransforms = benchSize(20000);

// A field element holding the value; deleted with the holder.
struct FieldHolder {
    // The element's type is taken from the value itself, so the field and the value set into it in
    // the body agree.
    explicit FieldHolder(const qwk::GenValue& value) : element(vrml::makeFieldElem(L"value", value.type(), 1))
    {
        G3dBase::setTheFieldValue(element, value);
    }
    // The holder owns the element, which is why copying is deleted: two holders would both delete
    // the same one.
    ~FieldHolder() { G3dField(element).deleteIfElement(); }
    FieldHolder(const FieldHolder&) = delete;
    FieldHolder& operator=(const FieldHolder&) = delete;

    qwk::GenElem* element;
};

std::unique_ptr<FieldHolder> largeImageField()
{
    qwk::ImageHandle* image = qwk::ImageMan::instance()->createImage(kImageSide, kImageSide, 4);
    // Fills every byte of four channels, 4,194,304 bytes at side 1024. The cast comes first so
    // that the whole product is computed in size_t and not in int.
    std::memset(image->image()->pixels(), 0xA5, static_cast<size_t>(kImageSide) * kImageSide * 4);
    qwk::GenValue value(qwk::kTypeSFImage);
    value.setImage(image);
    auto holder = std::make_unique<FieldHolder>(value);
    // Given up last, when the value and the field have both been set, so this function holds the
    // image throughout the setup.
    image->release();
    return holder;
}

void BM_SummaryOfLargeImage(benchmark::State& state)
{
    const auto holder = largeImageField();
    // Declared after the holder and so destroyed before it; the field refers to the holder's
    // element.
    const G3dField field(holder->element);
    for (auto _ : state)
        benchmark::DoNotOptimize(fieldValueSummary(qwk::kTypeSFImage, field));
    state.counters["pixels"] = static_cast<double>(kImageSide) * kImageSide;
}
BENCHMARK(BM_SummaryOfLargeImage)->Unit(benchmark::kMillisecond);

// What the summary of the image would cost if it formatted the whole value.
void BM_WholeTextOfLargeImage(benchmark::State& state)
{
    const auto holder = largeImageField();
    const G3dField field(holder->element);
    for (auto _ : state)
        benchmark::DoNotOptimize(field.value()->toString());
    state.counters["pixels"] = static_cast<double>(kImageSide) * kImageSide;
}
BENCHMARK(BM_WholeTextOfLargeImage)->Unit(benchmark::kMillisecond);

void BM_SummaryOfLargePointList(benchmark::State& state)
{
    std::wstring words;
    // Twelve characters a point, 1,200,000 for 100,000 points. Building and parsing them stay
    // outside the timed loop.
    for (int i = 0; i < kPoints; ++i)
        words += L"1.5 2.5 3.5 ";
    qwk::GenValue value(qwk::kTypeMFVec3f);
    value.fromString(words);
    const FieldHolder holder(value);
    const G3dField field(holder.element);
    for (auto _ : state)
        benchmark::DoNotOptimize(fieldValueSummary(qwk::kTypeMFVec3f, field));
    state.counters["points"] = kPoints;
}
BENCHMARK(BM_SummaryOfLargePointList)->Unit(benchmark::kMicrosecond);

void BM_NamedNodeListFill(benchmark::State& state)
{
    std::string text = "#VRML V2.0 utf8\n";
    // Only the Transform carries a DEF, T0, T1 and so on, so each statement adds five nodes but
    // one distinct name.
    for (int i = 0; i < kTransforms; ++i)
        text += "DEF T" + std::to_string(i) +
                " Transform { children Shape { appearance Appearance { material Material { } } "
                "geometry Box { } } }\n";
    const std::wstring path = L"/bench/named.wrl";
    vrml::G3dDoc doc(path, nullptr, false);
    // The text comes from memory, with the path passed along beside it. A refused read ends the
    // benchmark before the loop, so no empty list is timed.
    if (!doc.readClassicFile(text.data(), text.size(), path, nullptr, true)) {
        state.SkipWithError("the generated scene did not read");
        return;
    }
    // One list serves all iterations: from the second on, a fill begins with the rows the previous
    // one left.
    WListCtrl list;
    for (auto _ : state) {
        fillNamedNodeList(list, doc.getScene(), true);
        benchmark::DoNotOptimize(list.topLevelItemCount());
    }
    state.counters["rows"] = list.topLevelItemCount();
}
BENCHMARK(BM_NamedNodeListFill)->Unit(benchmark::kMillisecond);

} // namespace
