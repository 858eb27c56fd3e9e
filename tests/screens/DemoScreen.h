#pragma once
// A small painted screen built only from the toolkit: frame, cut-corner shape, title, a rounded
// panel, labels, two buttons with hover help, rating and progress bars, and the title-band drag.
// The screen tests drive it with real Qt events; it also runs as its own program (screen_demo).

#include <functional>
#include <string>

#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/PaintedScreen.h"

class DemoHost : public ScreenHost {
public:
    DemoHost() : graphics(nullptr) {}
    bool SoundOn() const override { return soundOn; }
    bool HoverHelpOn() const override { return hoverHelpOn; }
    MainGraphics& GetMainGraphics() override { return graphics; }
    FormDrag& Drag() override { return drag; }

    bool soundOn = true;
    bool hoverHelpOn = true;
    MainGraphics graphics;
    FormDrag drag;
};

// Writes the pictures and the click sound the demo reads, under the given program folder.
void WriteDemoArtwork(const std::string& programFolder);

class DemoScreen : public PaintedScreen {
public:
    static constexpr int ClientWidth = 480;
    static constexpr int ClientHeight = 320;

    explicit DemoScreen(DemoHost& host);

    // Receives the name of each command the buttons run.
    std::function<void(const std::string&)> OnCommand;

    Control* okButton = nullptr;
    Control* closeButton = nullptr;
    Control* portrait = nullptr;
    int readiness = 3;

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;

private:
    DemoHost& demoHost_;
};
