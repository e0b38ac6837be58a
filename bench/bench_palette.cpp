// Palette work on a 4096 x 4096 256-colour image: the Light To Dark
// command (an undo step, the sort and every pixel moved to its colour's new
// index), the sort and remap alone, and one step of a palette-editor slider
// in RGB and HSV (the entry changes; pixels stay). Run: build/bench/bench_palette
#include <benchmark/benchmark.h>

#include "colour/PaletteCommands.h"
#include "colour/PaletteEditorModel.h"
#include "colour/PaletteRemap.h"
#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"

using namespace pixmara;

namespace {

constexpr int kSide = 4096;

struct Picture {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    Picture() {
        frame = doc.CreateFrames(1);
        frame->depth = 8;
        frame->width = frame->height = kSide;
        frame->image.Create(8, kSide, kSide);
        for (int i = 0; i < 256; ++i) frame->image.SetPaletteEntry(i, makeColour(uint8_t(i * 37), uint8_t(i * 91), uint8_t(i * 13)));
        for (int y = 0; y < kSide; ++y) {
            uint8_t* row = frame->image.Row(y);
            for (int x = 0; x < kSide; ++x) row[x] = uint8_t((x * 7) ^ (y * 3));
        }
    }
};

Picture& picture() {
    static Picture p;
    return p;
}

}  // namespace

// The whole command, as the menu runs it; the two orders alternate so every
// run moves the pixels.
static void PaletteLightToDarkCommand(benchmark::State& state) {
    Picture& p = picture();
    platform::ScriptedPrompter prompter;
    PaletteCommandContext context{PaletteTarget{&p.doc, p.frame}, prompter, nullptr, nullptr, nullptr};
    bool light = true;
    for (auto _ : state) {
        orderPaletteCommand(context, light ? PaletteOrder::LightToDark : PaletteOrder::DarkToLight);
        light = !light;
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}
BENCHMARK(PaletteLightToDarkCommand)->Unit(benchmark::kMillisecond);

// The sort and the pixel remap without the undo step's copy.
static void PaletteLightToDarkRemapOnly(benchmark::State& state) {
    Picture& p = picture();
    bool light = true;
    for (auto _ : state) {
        std::array<uint32_t, 256> colours = imagePaletteColours(p.frame->image);
        const auto newIndex = sortPalette(colours, 256, light ? PaletteOrder::LightToDark : PaletteOrder::DarkToLight);
        for (int i = 0; i < 256; ++i) p.frame->image.SetPaletteEntry(i, colours[size_t(i)]);
        remapPixels(p.frame->image, newIndex);
        light = !light;
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}
BENCHMARK(PaletteLightToDarkRemapOnly)->Unit(benchmark::kMillisecond);

// One slider step in the palette editor: the entry is rewritten and the
// references follow; the views then redraw what they show.
static void PaletteSliderStep(benchmark::State& state) {
    Picture& p = picture();
    PaletteEditorModel model;
    model.open(&p.doc, p.frame);
    model.setMode(state.range(0) ? PaletteEditorModel::Mode::Hsv : PaletteEditorModel::Mode::Rgb);
    model.pressCell(40, true);
    int value = 0;
    for (auto _ : state) {
        model.setChannel(0, value);
        value = (value + 1) % 100;
        benchmark::DoNotOptimize(p.frame->image.GetPaletteEntry(40));
    }
}
BENCHMARK(PaletteSliderStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
