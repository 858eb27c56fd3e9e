#pragma once
// The common life of the campaign screens: a borderless modal window opened from the main screen
// (or another screen), centred and shaped, framed by the layout bands, titled, painted through
// the painted-screen lists and closed by its close control with modal result 1.
//
// The campaign screens reach the game and the main screen's state through CampaignHost, which the
// main screen implements; tests supply their own host over a fixture game.

#include <string>
#include <vector>

#include "platform/drawing/ImageList.h"
#include "screens/toolkit/PaintedScreen.h"
#include "util/TextLines.h"

class HQ;
class TGameXml;
class TGraphing;
class TIssue;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;
namespace platform {
class Bitmap;
}

// What a campaign screen reads of the main screen.
class CampaignHost : public ScreenHost {
public:
    virtual TGameXml& Game() = 0;
    // The human player whose turn it is; every command acts for this player.
    virtual TPlayer* CurrentPlayer() = 0;
    // That player's headquarters (Command Points).
    virtual HQ* CurrentHQ() = 0;
    // The scenario's picture folder, ending in a separator.
    virtual std::string PictureFolder() const = 0;
    // One picture per game issue, indexed by the issue's number.
    virtual const platform::ImageList& IssueImages() const = 0;
    // One picture per region in the nation's child order, then the nation's own.
    virtual const platform::ImageList& RegionImages() const = 0;
    // The unit selected on the main map.
    virtual TPoliticalUnit* SelectedUnit() = 0;
    // 0 general election, 1 primaries.
    virtual int PollMode() const = 0;
    // The party shown in the primaries view.
    virtual TParty* ShownParty() = 0;
    virtual bool TwoPartyPreferred() const = 0;
    virtual void SetTwoPartyPreferred(bool on) = 0;
    // Re-sorts the current player's own poll in the two-party-preferred mode now set and
    // recomputes its seats.
    virtual void RecalculateTwoPartyPreferred() = 0;
    // The list pickers: a player of the game, or an issue (local issues left out; with details,
    // its level in the unit and its signed score for player; speechesOnly keeps the issues the
    // current player can still give a policy speech on). Null on cancel or when none is left.
    virtual TPlayer* PickPlayer(const std::string& prompt) = 0;
    virtual TIssue* PickIssue(const std::string& prompt, bool details, TPoliticalUnit* unit, TPlayer* player,
                              bool speechesOnly) = 0;
    // The tracking-poll graph of the players in the unit over the polls, drawn onto destination
    // over a copy of background; fontSize is not used.
    virtual void DrawTrackingPollGraph(platform::Bitmap& destination, const platform::Bitmap& background,
                                       TGraphing& graph, const std::vector<TPollData*>& polls, TPoliticalUnit* unit,
                                       const std::vector<TPlayer*>& players, int fontSize, const std::string& fontName,
                                       bool seatsMode) = 0;
};

// The window shape of a campaign screen.
enum class CampaignShape { CutCorner, Tabbed };
// How the frame is drawn: the four bands with or without the inner background picture, or the
// bands around one content column (the tabbed screens).
enum class CampaignFrameKind { BandsAndBackground, BandsOnly, Column };

// The parameters each campaign screen supplies to the frame.
struct CampaignFrame {
    std::string title;
    CampaignShape shape = CampaignShape::CutCorner;
    CampaignFrameKind frame = CampaignFrameKind::BandsAndBackground;
    // Tabbed shape: the body's inset; column frame: its left and width.
    int tabInset = 0;
    int columnLeft = 0;
    int columnWidth = 0;
    // Whether the close control plays the close sound.
    bool closeSound = false;
    // Margin of the close control from the right band, and the help label's offset in the footer.
    int closeMargin = 0;
    int helpOffset = 0;
    // The icon buttons' pictures: folder under "graphics/general/english/", names in button
    // order, size and whether they are masked. No names: no pictures.
    std::string buttonFolder;
    StringList buttonPictures;
    int buttonWidth = 0;
    int buttonHeight = 0;
    bool buttonsMasked = true;
    // A live-control screen paints only the frame, border and title on its window; its controls
    // are drawn over it and its mouse only drags.
    bool liveControls = false;
};

class CampaignScreen : public PaintedScreen {
public:
    CampaignScreen(CampaignHost& host, platform::Form* owner, CampaignFrame frame);

    CampaignHost& Campaign() { return host_; }
    const CampaignFrame& Frame() const { return frame_; }
    // The title drawn in the title band.
    void SetTitle(const std::string& title) { frame_.title = title; }

    // The close control: the close sound when this screen has one, then modal result 1.
    void CloseScreen();

    // Loads a background picture into image at its place, cut where it would run past the inner
    // area onto the bands; the image takes the size of what is kept. A missing file throws
    // FileOpenError naming it.
    void LoadInnerPicture(Control& image, const std::string& path);

    // The close control and the footer's help label, placed at every show.
    Control* closeControl = nullptr;

    static constexpr const char* LanguageFolder = "graphics/general/english/";

protected:
    // Makes the screen's controls and fills the item lists (the frame loads the button pictures
    // after it).
    virtual void buildItems() {}
    // The screen's own show steps, after the frame has centred, shaped and placed the window's
    // fixed controls and cleared the hover flags; the frame paints afterwards.
    virtual void showScreen() {}

    void buildScreen() final;
    void onShow() override;
    void paintFrame() override;
    int helpTextRight() const override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;

private:
    int innerRight() const;

    CampaignHost& host_;
    CampaignFrame frame_;
};
