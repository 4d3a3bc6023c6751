// Painting the main screen and editing its fields on an off-screen buffer.

#include "fixtures/offscreen_console.hpp"
#include "forms/field_editor.hpp"
#include "forms/layout.hpp"
#include "layouts/main_menu_layout.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using platform::Key;
namespace scan = platform::scan;

void perItem(benchmark::State& state, std::size_t items) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(items));
}

// Texts and field templates alike, onto a cleared screen: painted over itself, the buffer
// would find every cell unchanged and measure less than a real change of screens does.
void BM_PaintMainMenuLayout(benchmark::State& state) {
    bench::OffscreenConsole ui;
    const auto layout = layouts::mainMenuLayout();
    for (auto _ : state) {
        ui.screen.clear();
        forms::paintLayout(ui.console, layout);
        benchmark::DoNotOptimize(ui.screen);
    }
    perItem(state, layout.size());
}
BENCHMARK(BM_PaintMainMenuLayout);

// The outer frame, the layout and the inner panel's frame, as the main screen is drawn.
void BM_PaintMainScreenFrames(benchmark::State& state) {
    bench::OffscreenConsole ui;
    const auto layout = layouts::mainMenuLayout();
    for (auto _ : state) {
        ui.screen.clear();
        forms::useElement(ui.console, session::element::FrameActive);
        forms::drawFrame(ui.console, layouts::OuterFrame);
        forms::paintLayout(ui.console, layout);
        forms::useElement(ui.console, session::element::FrameIdle);
        forms::drawFrame(ui.console, layouts::InnerPanel);
        benchmark::DoNotOptimize(ui.screen);
    }
    perItem(state, layout.size());
}
BENCHMARK(BM_PaintMainScreenFrames);

// Reading every named field back from the screen, as F1 and F2 take what was typed.
void BM_ReadNamedFields(benchmark::State& state) {
    bench::OffscreenConsole ui;
    const auto layout = layouts::mainMenuLayout();
    forms::paintLayout(ui.console, layout);
    std::size_t fields = 0;
    for (auto _ : state) {
        fields = 0;
        auto walk = forms::LayoutWalk::whole(layout);
        while (const auto field = forms::readNamedField(ui.console, walk)) {
            benchmark::DoNotOptimize(field->text);
            ++fields;
        }
    }
    perItem(state, fields);
}
BENCHMARK(BM_ReadNamedFields);

// An F1 session over the six file-name fields: typing (lower case raised, the last cell of a
// field running on into the next), Tab, Enter, Shift+Tab, Home, End, the cursor keys, Del and
// Ctrl+End, then Escape.
std::vector<Key> fileNamesSession() {
    std::vector<Key> keys;
    const auto type = [&](std::string_view text) {
        for (const char c : text) {
            keys.push_back(Key::character(static_cast<unsigned char>(c)));
        }
    };
    const auto press = [&](int code) { keys.push_back(Key::scanCode(code)); };
    type("FAMILY.DAT");
    type("\t");
    type("family.adr");
    type("\r");
    press(scan::CtrlEnd);
    type("misc.dat");
    press(scan::ShiftTab);
    press(scan::Right);
    press(scan::Right);
    press(scan::Left);
    press(scan::Del);
    press(scan::End);
    type("RELATIVES.WORK");
    press(scan::Home);
    type("\t\t\t");
    type("INDEX.DAT");
    press(scan::Left);
    type("\b\b");
    type("\x1b");
    return keys;
}

void BM_FieldEditorSession(benchmark::State& state) {
    constexpr forms::EditRegion FileNames{6, 11, 19, 32};
    bench::OffscreenConsole ui;
    forms::paintLayout(ui.console, layouts::mainMenuLayout());
    const auto script = fileNamesSession();
    ui.keys.load(script);
    for (auto _ : state) {
        ui.keys.rewind();
        const auto end = forms::editRegion(ui.console, FileNames, FileNames.top, FileNames.left);
        if (end != platform::EscapeChar || ui.keys.ranDry() || ui.keys.used() != script.size()) {
            state.SkipWithError("the edit did not end at the script's Escape");
            return;
        }
    }
    perItem(state, script.size());
}
BENCHMARK(BM_FieldEditorSession);

} // namespace
