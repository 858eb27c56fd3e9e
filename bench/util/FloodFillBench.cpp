// Flood fills of the map: a border fill of a whole screen-sized picture, and every region of a
// map filled from three start points, as the map drawing does on each repaint.

#include <benchmark/benchmark.h>

#include "util/Bitmap.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

// A map of rows x columns regions separated by one-pixel black borders, with black specks
// inside each region (towns, rivers) so the fills run over many short spans.
Bitmap makeRegionMap(int width, int height, int columns, int rows)
{
    Bitmap map(width, height, kWhite);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x % (width / columns) == 0 || y % (height / rows) == 0;
            const bool speck = (x * 7 + y * 13) % 37 == 0;
            if (border || speck)
                map.SetPixel(x, y, kBlack);
        }
    }
    return map;
}

void BorderFillWholePicture(benchmark::State& state)
{
    Bitmap picture(800, 600, kWhite);
    int colour = 1;
    for (auto _ : state) {
        picture.FloodFill(400, 300, kBlack, FloodMode::Border, colour);
        colour = colour == 1 ? 2 : 1;
        benchmark::DoNotOptimize(picture.GetPixel(0, 0));
    }
}
BENCHMARK(BorderFillWholePicture)->Unit(benchmark::kMillisecond);

void FillSixtyRegionsFromThreeSeeds(benchmark::State& state)
{
    const Bitmap original = makeRegionMap(500, 400, 10, 6);
    for (auto _ : state) {
        state.PauseTiming();
        Bitmap map = original;
        state.ResumeTiming();
        int colour = 0x102030;
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 6; ++row) {
                const int left = column * 50 + 10;
                const int top = row * 66 + 12;
                for (int point = 0; point < 3; ++point)
                    map.FloodFill(left + point * 10, top + point * 12, kBlack, FloodMode::Border, colour);
                colour += 0x010101;
            }
        }
        benchmark::DoNotOptimize(map.GetPixel(0, 0));
    }
}
BENCHMARK(FillSixtyRegionsFromThreeSeeds)->Unit(benchmark::kMillisecond);

}  // namespace
