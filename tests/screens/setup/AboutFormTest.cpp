/*
 * Tests the about dialog offscreen on an 800 by 600 desktop, with the start-screen artwork written
 * into a temporary data root and the host's sound turned off. Each test builds a TaboutForm on the
 * fixture's host and checks one behaviour. Only the Done picture ends the modal loop, and the two
 * link pictures ask before the recorded browser opens their page. Credit lines push the lower
 * layout and the form's height down, and the credits describe the quotations. Questions go to
 * scripted prompts that log them, and page openings are recorded by the fixture's browser
 * recorder.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>

#include "screens/setup/AboutForm.h"
#include "screens/setup/MakerInfo.h"
#include "screens/setup/StartScreensSupport.h"

class AboutFormTest : public ::testing::Test {
protected:
    AboutFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        startscreens::WriteArtwork(root);
        host.soundOn = false;
    }
    ~AboutFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    startscreens::ScopedBrowserRecorder browser;
    OptionsHost host;
    startscreens::ScriptedPrompts prompts;
};

TEST_F(AboutFormTest, OnlyDoneCloses)
{
    TaboutForm form(host, nullptr);
    // The checks run from a zero-delay timer, so they execute inside showModal's event loop after
    // the form is up; the click on Done is what lets that loop, and the test, return.
    QTimer::singleShot(0, [&] {
        form.close();  // a window-system close is refused
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isModalRunning());
        startscreens::Click(form, startscreens::Centre(*form.doneImage));
    });
    // 1 is the modal result the Done picture leaves; the close attempt above left none.
    EXPECT_EQ(form.showModal(), 1);
    EXPECT_TRUE(form.ClosingAllowed());
}

TEST_F(AboutFormTest, TheLinksOpenTheirPagesOnlyOnYes)
{
    TaboutForm form(host, nullptr);
    // The form's questions go to the scripted prompts, which log each one and answer with
    // prompts.answer.
    form.prompts = prompts.Prompts();
    form.showForm();
    // Each case pairs a pointer to a link picture member with the question it must ask and the
    // page it may open.
    const struct {
        Control* TaboutForm::*image;
        const char* question;
        const char* page;
    } cases[] = {
        {&TaboutForm::ContactImage, "ask: You will now go to the Veltrane contact web-page through your default web-browser.",
         maker::ContactPage},
        {&TaboutForm::urlImage, "ask: You will now go to the Veltrane web-site through your default web-browser.",
         maker::WebSitePage},
    };
    for (const auto& c : cases)
        for (bool yes : {false, true}) {
            // Both logs are cleared each round so every click is judged on its own.
            prompts.log.clear();
            browser.opened.clear();
            prompts.answer = yes;
            startscreens::Click(form, startscreens::Centre(*(form.*c.image)));
            EXPECT_EQ(prompts.log, std::vector<std::string>{c.question});
            // On No nothing opens; on Yes exactly one address opens, the one built for the case's
            // page.
            EXPECT_EQ(browser.opened, yes ? std::vector<std::string>{maker::PageAddress(c.page)} : std::vector<std::string>{});
        }
    EXPECT_EQ(maker::PageAddress(maker::ContactPage), "file://" + root.Path() + "/help/contact.html");
}

TEST_F(AboutFormTest, TheCreditsMakeRoomBelowThem)
{
    // Fixed text metrics make heights predictable: with three credit lines the extra height is 10
    // per line plus 14, so 44 pixels.
    ScopedTextMeasure measure(6, 10);
    // An empty credit list gives the plain layout to measure against.
    TaboutForm plain(host, nullptr, {});
    plain.showForm();
    TaboutForm credited(host, nullptr, {"Design: A", "Code: B", "Art: C"});
    credited.showForm();
    EXPECT_EQ(plain.height(), TaboutForm::FormHeight);
    const int extra = 10 * 3 + 14;
    EXPECT_EQ(credited.height(), TaboutForm::FormHeight + extra);
    // Everything below the credits moves down by the same 44 pixels, while the label above them
    // stays put.
    EXPECT_EQ(credited.commentsLabel->Top, plain.commentsLabel->Top + extra);
    EXPECT_EQ(credited.urlImage->Top, plain.urlImage->Top + extra);
    EXPECT_EQ(credited.copyrightLabel->Top, plain.copyrightLabel->Top + extra);
    EXPECT_EQ(credited.presentsNameLabel->Top, plain.presentsNameLabel->Top);
    // The logo sits one pixel under the corporate picture, each framed one pixel outside.
    EXPECT_EQ(credited.logoImage->Top, credited.corporateImage->Top + 81);
    EXPECT_EQ(credited.pictureShape->Left, credited.logoImage->Left - 1);
    // Nothing runs past the footer band.
    EXPECT_LT(credited.copyrightLabel->Top + credited.copyrightLabel->Height, credited.height() - 30);
    // The credits end above the pictures, and the pictures above the links.
    EXPECT_LE(credited.creditsLabel->Top + credited.creditsLabel->Height, credited.corporateImage->Top);
    EXPECT_LT(credited.logoImage->Top + credited.logoImage->Height, credited.commentsLabel->Top);
}

// The credits say where the start screen's quotations come from: they are the game's own.
TEST_F(AboutFormTest, TheCreditsCallTheQuotationsTheGamesOwn)
{
    // Built without being shown, and const, the form still hands out its own credit list.
    const TaboutForm form(host, nullptr);
    const StringList& credits = form.Credits();
    // The exact line must be present, and no credit line may mention the public domain.
    EXPECT_NE(std::find(credits.begin(), credits.end(), "Quotations: written for the game"), credits.end());
    for (const std::string& line : credits)
        EXPECT_EQ(line.find("public domain"), std::string::npos) << line;
}
