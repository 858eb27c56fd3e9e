#pragma once
// The shared screen layout: every screen loads its button pictures, paints its frame (side, title
// and footer bands, the inner area and a navy frame line) and places a few controls through it.

#include <memory>
#include <string>

#include "platform/drawing/Colors.h"
#include "util/TextLines.h"

class Control;
class MapHost;
class main_map;
namespace platform {
class Bitmap;
class Canvas;
class Form;
class ImageList;
}  // namespace platform

class MainGraphics {
public:
    explicit MainGraphics(platform::Form* owner);
    ~MainGraphics();
    MainGraphics(const MainGraphics&) = delete;
    MainGraphics& operator=(const MainGraphics&) = delete;

    platform::Form* Owner() const { return owner_; }

    // The campaign map's drawer and the host it reads the screen through; none until set.
    main_map* Map() const { return map_.get(); }
    void SetMap(std::unique_ptr<MapHost> host, std::unique_ptr<main_map> map);

    static constexpr int SideBandWidth = 20;
    static constexpr int TitleBandHeight = 37;
    static constexpr int RightBandWidth = 20;
    static constexpr int FooterBandHeight = 30;
    static constexpr TColor FrameColor = 0x800000;

    // The band pattern ("graphics/general/frame.bmp") and the inner pattern
    // ("graphics/general/background.bmp"); owned.
    platform::Bitmap& BandPattern() { return *bandPattern_; }
    platform::Bitmap& InnerPattern() { return *innerPattern_; }
    // Loads both from the program's folder; throws FileOpenError naming a missing file.
    void LoadPatterns(const std::string& bandFile = "graphics/general/frame.bmp",
                      const std::string& innerFile = "graphics/general/background.bmp");

    // Loads folder + name + suffix for each name, fitted to width by height (a larger picture is
    // cropped; a smaller one grows and its new area takes its top-left pixel's colour), and adds
    // it to the list, keyed by that colour when masked. A missing picture throws FileOpenError
    // naming the file. Returns true.
    bool LoadImageList(platform::ImageList& list, int width, int height, const StringList& names,
                       const std::string& folder, bool masked, const std::string& suffix);
    // Copies picture `index` of the list into the image's picture.
    void SetImageFromList(Control& image, const platform::ImageList& list, int index);
    void PlaceRightTop(Control& control, const platform::Form& form, int margin);
    void PlaceRightTop2(Control& control, const platform::Form& form, int margin);
    void PlaceLabel(Control& label, const platform::Form& form, int x);

    // The frame of a screen of width by height.
    void DrawScreenFrame(platform::Canvas& canvas, bool drawBands, bool fillInner, int width, int height);
    void DrawScreenFrame(platform::Canvas& canvas, bool drawBands, bool fillInner, const platform::Form& form);
    // The same for a content column from x = left to left + columnWidth.
    void DrawScreenFrame2(platform::Canvas& canvas, bool drawBands, bool fillInner, int height, int left, int columnWidth);
    void DrawScreenFrame2(platform::Canvas& canvas, bool drawBands, bool fillInner, const platform::Form& form, int left,
                          int columnWidth);

private:
    void drawFrame(platform::Canvas& canvas, bool drawBands, bool fillInner, int height, int left, int right,
                   int titleLeft, int titleRight);
    void fillWith(platform::Canvas& canvas, platform::Bitmap& pattern, int x1, int y1, int x2, int y2);

    platform::Form* owner_;
    std::unique_ptr<platform::Bitmap> bandPattern_;
    std::unique_ptr<platform::Bitmap> innerPattern_;
    // The drawer is declared after its host, so it goes first.
    std::unique_ptr<MapHost> mapHost_;
    std::unique_ptr<main_map> map_;
};
