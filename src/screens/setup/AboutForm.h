#pragma once
// The about screen: who presents the program, its title, the credits and two links (the maker's
// contact page and web site), each opened in the default browser after a question. It closes
// only through its Done picture.

#include "screens/toolkit/PaintedScreen.h"
#include "screens/toolkit/ScreenPrompts.h"
#include "util/TextLines.h"

class TaboutForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 310;
    static constexpr int FormHeight = 445;

    // credits: the credit lines (the maker's by default); the screen grows to hold them.
    TaboutForm(ScreenHost& host, platform::Form* owner, StringList credits = DefaultCredits());
    static StringList DefaultCredits();

    ScreenPrompts prompts;

    Control* presentsNameLabel = nullptr;
    Control* presentsLabel = nullptr;
    Control* productNameLabel = nullptr;
    Control* creditsLabel = nullptr;
    Control* commentsLabel = nullptr;
    Control* emailLabel = nullptr;
    Control* ContactImage = nullptr;
    Control* visitLabel = nullptr;
    Control* urlLabel = nullptr;
    Control* urlImage = nullptr;
    Control* copyrightLabel = nullptr;
    Control* corporateImage = nullptr;
    Control* logoImage = nullptr;
    Control* pictureShape = nullptr;
    Control* corporateShapeOuter = nullptr;
    Control* doneImage = nullptr;

    const StringList& Credits() const { return credits_; }
    bool ClosingAllowed() const { return closingAllowed_; }

    void doneImageClick();
    void ContactImageClick();
    void urlImageClick();

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintContent() override;
    bool onCloseQuery() override { return closingAllowed_; }

private:
    StringList credits_;
    bool closingAllowed_ = false;
};
