// Repaints a full 1024 x 768 GOL screen of about 100 objects (pictures, buttons, texts)
// offscreen. Run: QT_QPA_PLATFORM=offscreen gol_repaint_bench; the median of the
// repetitions is the figure to quote.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <platform/paint.h>
#include <platform/testing.h>

#include "gol/gol.h"

namespace {

// The process number in the folder's name keeps runs going on at the same time out of each other's
// pictures.
std::string MakePictures() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gol_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto save = [&](const char* name, int w, int h, COLORREF c) {
        // Every fourth row gets a second colour, so no picture is one flat area: 0x808080 turns
        // into 0xA0A0A0 there.
        platform::CBitmap b(w, h, c);
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; ++x) b.SetPixel(x, y, c ^ 0x202020);
        b.SaveBmp((dir / name).string());
    };
    save("GOLEmpty.bmp", 8, 8, 0x808080);
    save("screen.bmp", 1024, 768, 0x804020);
    save("photo.bmp", 160, 120, 0x2080C0);
    save("up.bmp", 60, 60, 0xC0C0C0);
    save("down.bmp", 60, 60, 0x909090);
    // The folder is handed on with its closing slash, while the pictures are named without any
    // folder.
    return dir.string() + "/";
}

struct Screen {
    CGOL gol;
    std::uint16_t window = 0;

    explicit Screen(const std::string& folder) {
        // Switched off before Init, so that an error while the screen is built does not open a box
        // that nobody would answer.
        gol.m_bShowErrorBoxes = FALSE;
        gol.Init(nullptr, folder.c_str());
        std::uint16_t f20 = gol.NewFont("Arial", 20, 2);
        std::uint16_t f40 = gol.NewFont("Arial Narrow", 40, 2);
        window = gol.NewWindow(0, 0, 0, 1024, 768, "screen.bmp");
        // 20 pictures, 40 buttons with 40 captions: a hot-key page with its photos.
        for (int i = 0; i < 20; ++i)
            gol.NewPicture(window, (i % 5) * 200 + 20, (i / 5) * 130 + 10, 160, 120, "photo.bmp");
        // Five rows of eight below the photos. The last button starts at 890, 716 and ends at
        // 1010, 756, still inside the window.
        for (int i = 0; i < 40; ++i) {
            int x = (i % 8) * 126 + 8, y = 540 + (i / 8) * 44;
            std::uint16_t b = gol.NewButton(window, x, y, 120, 40, "up.bmp", "down.bmp", "up.bmp", "down.bmp", 0);
            std::uint16_t t = gol.NewText(window, 0, 0, 0, 0, f20, "Button", 0, 0, 0, 0, 0, 0);
            gol.Bind(b, t);
        }
        // Number fields.
        for (int i = 0; i < 4; ++i) {
            // Four fields, 250 wide and 256 apart, share the full width of 1024 and overlap the
            // top row of photos.
            std::uint16_t t = gol.NewText(window, i * 256, 0, 250, 50, f40, "", 1, 3, 0x00FFFF, 0, 2, 0);
            // Each field shows another number: 1234.5678, then 2469.1356 and so on.
            gol.SetValue(t, 1234.5678 * (i + 1));
        }
        // Lets the paints queued by the building finish here, so they do not fall into the timed
        // loop.
        platform::testing::WaitIdle();
    }
};

void BM_FullRepaint(benchmark::State& state) {
    // Static because the library calls this function again for each repetition: the pictures are
    // written once, while the screen is built anew every time.
    static std::string folder = MakePictures();
    Screen screen(folder);
    HWND wnd = screen.gol.hWnd(screen.window);
    // Taken from the screen itself; the constructor makes 20 pictures, 40 buttons, 40 captions and
    // 4 fields, 104 in all.
    state.counters["objects"] = static_cast<double>(screen.gol.Objects().size());
    for (auto _ : state) {
        screen.gol.RedrawAll();  // background and every object, painted at once
        benchmark::DoNotOptimize(wnd);
    }
}
// Ten repetitions, of which only the summary figures are printed, the median among them.
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
