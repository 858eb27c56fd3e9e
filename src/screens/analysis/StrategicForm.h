#pragma once
// The strategic overview: the seats of the nation or of one region for one player's campaign,
// twenty rows a page in the order of a view (closest races, targeting, momentum, ground
// operations, polling, platform distance, ads), with the player's margin and operations in each
// seat. A row opens the seat in the constituency screen; as a seat picker (the barnstorm
// command) a row is chosen and the screen closes.

#include <functional>
#include <string>
#include <vector>

#include "screens/analysis/CampaignScreen.h"

class TLeader;
class TPartyOnBallot;

class TStrategicForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 650;
    static constexpr int ClientHeight = 600;
    static constexpr const char* ButtonFolder = "strategy/";

    // The orders the rows can take.
    enum View {
        TreeOrder,
        Closest,
        Widest,
        Targeted,
        MomentumHighest,
        MomentumLowest,
        Ground,
        Polling,
        PlatformNearest,
        PlatformFarthest,
        AdsMost,
        AdsFewest
    };

    // A text of the table with its colour.
    struct Cell {
        std::string text;
        TColor color = 0xFFFFFF;
        bool operator==(const Cell&) const = default;
    };

    TStrategicForm(CampaignHost& host, platform::Form* owner);

    // Set by the opener before showing: the unit whose seats are listed (none: the nation), and
    // the picker mode, after which pickedSeat holds the chosen seat (none when closed without).
    TPoliticalUnit* listedUnit = nullptr;
    bool pickerMode = false;
    TPoliticalUnit* pickedSeat = nullptr;

    // Opens the constituency screen on a seat, paging through this screen's rows; the opener
    // wires it. Without it a row click opens nothing.
    std::function<void(TPoliticalUnit* seat, std::vector<TPoliticalUnit*>* rows)> openConstituency;
    // The message box; by default the program's.
    std::function<void(const std::string& text)> showMessage;

    // The screen's state.
    TGameXml* game = nullptr;
    TPlayer* viewedPlayer = nullptr;
    int view = Closest;
    std::vector<TPoliticalUnit*> rows;
    int firstRow = 0;
    int rowsPerPage = 20;
    int rowHeight = 18;
    int hoverSlot = -1;

    Control* backgroundImage = nullptr;
    Control* SeatsTargetedLabel = nullptr;
    Control* CPsAvailableLabel = nullptr;
    Control* SeatIdxLabel = nullptr;
    Control* AlphabeticalButton = nullptr;
    Control* ClosestButton = nullptr;
    Control* TargetedButton = nullptr;
    Control* MomentumButton = nullptr;
    Control* GroundButton = nullptr;
    Control* PollingButton = nullptr;
    Control* PreviousButton = nullptr;
    Control* NextButton = nullptr;
    Control* PreviousOffButton = nullptr;
    Control* NextOffButton = nullptr;
    Control* TableButton = nullptr;
    Control* TargetedSummaryButton = nullptr;
    Control* CPsButton = nullptr;
    Control* ModeButton = nullptr;
    Control* DoneButton = nullptr;
    Control* PlatformButton = nullptr;
    Control* AdsButton = nullptr;
    Control* NextPlayerButton = nullptr;
    Control* PreviousPlayerButton = nullptr;
    Control* AustralianButton = nullptr;
    Control* TableShape = nullptr;

    // Commands.
    void AlphabeticalButtonClick();
    void ClosestButtonClick();
    void TargetedButtonClick();
    void MomentumButtonClick();
    void GroundButtonClick();
    void PollingButtonClick();
    void PlatformButtonClick();
    void AdsButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void PreviousPlayerButtonClick();
    void NextPlayerButtonClick();
    void AustralianButtonClick();
    void DoneButtonClick();

    // Rebuilds the rows for the view and moves the marker over its button.
    void SortUnits();
    void ShowSummary();
    void UpdatePageButtons();
    // Repaints the back buffer and the window.
    void Redraw();
    // The row index under a point of the table, or -1.
    int RowIndexAt(int x, int y) const;
    // What a mouse press on the table does (the press, not the release, takes a row).
    void TableMouseDown(int x, int y);

    // The viewed player's entry on the seat's general-election ballot, or none.
    TPartyOnBallot* BallotEntry(TPoliticalUnit* seat) const;
    // The distance between the viewed player's platform and the seat's voters.
    double PlatformDistance(TPoliticalUnit* seat) const;
    // The table's texts for one seat and the viewed player, and the empty-view line.
    static Cell MarginCell(double margin);
    static Cell YesArrowNoCell(bool on, bool underWay);
    static Cell MomentumCell(double score);
    static Cell GroundCell(int level, bool building);
    static Cell PlatformCell(double distance);
    static Cell AdsCell(int count);
    std::string EmptyViewText() const;
    std::string RowName(TPoliticalUnit* seat) const;
    // The scroll bar's thumb top, or none (-1) when the listed unit holds no seat.
    int ScrollThumbTop() const;
    // The button the view is ordered by.
    Control* ViewButton() const;

    // The table's geometry.
    int TableLeft() const;
    int TableRight() const;
    int FirstRowTop() const;
    int NameColumnX() const;
    int MarkerX() const;

protected:
    void buildItems() override;
    void showScreen() override;
    void paintContent() override;
    void onMouseMove(int x, int y) override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;

private:
    TLeader* viewedLeader() const;
    TPollData* viewedPoll() const;
    void setView(int newView);
    void refresh(bool resort);
    void DrawTable(platform::Canvas& canvas);
    void DrawScrollBar(platform::Canvas& canvas);
};
