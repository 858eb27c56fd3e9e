#pragma once
// The political offers screen: the current player composes an offer to another candidate
// (political influence points, a non-aggression pact, the running-mate spot, an endorsement with
// withdrawal, or a withdrawal, each optionally in return for points or one of the other side's
// items) and sends it for 2 Command Points; the engine answers it on a later day. Offered points
// leave the holding at once and come back on discard or removal.

#include <array>
#include <vector>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"
#include "util/NumberList.h"

class TLeader;
class TOffer;
namespace platform {
class ListBox;
}

class TOffersForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 600;
    static constexpr int ClientHeight = 460;
    static constexpr int TableRows = 4;
    static constexpr int OfferCost = 2;
    static constexpr const char* PictureFolder = "players-info/";

    TOffersForm(CampaignHost& host, platform::Form* owner);

    // Refusals, notes and the discard question, in the game's message box.
    ScreenPrompts prompts;

    // The screen's state.
    TGameXml* game = nullptr;
    TPlayer* humanPlayer = nullptr;
    TLeader* humanLeader = nullptr;
    int partyIndex = 0;
    int leaderIndex = 0;
    TParty* targetParty = nullptr;
    TLeader* target = nullptr;
    int pipOffset = 0;
    TLeader* pipSource = nullptr;
    int pipsOffered = 0;
    int pipsAsked = 0;
    // The human leader's holdings when the offer was started, and the offer's breakdown.
    TNumberList<int> snapshot;
    TNumberList<int> breakdown;
    std::array<TLeader*, TableRows> rowKeys{};
    // The offers of the list box, line by line.
    std::vector<TOffer*> listedOffers;

    // Controls.
    Control* PartyOfferingToLabel = nullptr;
    Control* CandidateOfferedToLabel = nullptr;
    Control* TotalPIPsOfferedLabel = nullptr;
    Control* TotalPIPsInReturnLabel = nullptr;
    Control* OddsOfAcceptingTitleLabel = nullptr;
    Control* OddsOfAcceptingLabel = nullptr;
    std::array<Control*, TableRows> candidateNameTableLabel{};
    std::array<Control*, TableRows> PIPsTableLabel{};
    std::array<Control*, TableRows> CandidateSelector{};
    Control* PreviousPartyImage = nullptr;
    Control* NextPartyImage = nullptr;
    Control* PreviousLeaderImage = nullptr;
    Control* NextLeaderImage = nullptr;
    Control* PreviousLeaderPIPImage = nullptr;
    Control* NextLeaderPIPImage = nullptr;
    Control* PIPOfferImage = nullptr;
    Control* NonAggressionPactImage = nullptr;
    Control* ViceLeadershipImage = nullptr;
    Control* EndorsementImage = nullptr;
    Control* WithdrawalImage = nullptr;
    Control* RxPIPImage = nullptr;
    Control* RxNonAggressionPactImage = nullptr;
    Control* RxViceLeadershipImage = nullptr;
    Control* RxEndorsementImage = nullptr;
    Control* RxWithdrawalImage = nullptr;
    Control* OfferImage = nullptr;
    Control* RemoveImage = nullptr;
    Control* doneImage = nullptr;
    Control* OfferedPIPsSelector = nullptr;
    Control* NonAggressionPactSelector = nullptr;
    Control* ViceLeadershipSelector = nullptr;
    Control* EndorsementSelector = nullptr;
    Control* WithdrawalSelector = nullptr;
    Control* RxPIPsSelector = nullptr;
    Control* RxNonAggressionPactSelector = nullptr;
    Control* RxViceLeadershipSelector = nullptr;
    Control* RxEndorsementSelector = nullptr;
    Control* RxWithdrawalSelector = nullptr;
    platform::ListBox* OffersListBox = nullptr;

    // Commands.
    void PreviousPartyImageMouseUp();
    void NextPartyImageMouseUp();
    void PreviousLeaderImageMouseUp();
    void NextLeaderImageMouseUp();
    void candidateNameTableLabelClick(int row);
    void PreviousLeaderPIPImageClick();
    void NextLeaderPIPImageClick();
    void PIPOfferImageMouseUp(platform::MouseButton button);
    void RxPIPImageMouseUp(platform::MouseButton button);
    void NonAggressionPactImageMouseUp();
    void RxNonAggressionPactImageMouseUp();
    void ViceLeadershipImageMouseUp();
    void EndorsementImageMouseUp();
    void WithdrawalImageMouseUp();
    void RxViceLeadershipImageMouseUp();
    void RxEndorsementImageMouseUp();
    void RxWithdrawalImageMouseUp();
    void OfferButtonClick();
    void RemoveButtonClick();
    void doneImageClick();

    // Moves the target past the human's own candidate (closing the screen when no candidate
    // follows), sets the arrows and shows the target.
    void NextCandidate();
    void UpdateNavigationButtons();
    void ShowCandidate();
    void ShowChanceOfAccepting();
    void ShowOffers();
    void NewOffer();
    // Any of the ten item frames shown.
    bool AnyItemChosen() const;
    static bool Shown(const Control* control) { return control && !control->Hidden(); }

protected:
    void buildItems() override;
    void showScreen() override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;

private:
    void moveToTarget();
    // Hides the pact, spot, endorsement and withdrawal frames of both sides, then flips the chosen one.
    void chooseExclusive(Control* frame);
    int holding(const TLeader* key) const;
    bool lastInOwnParty() const;
    bool nominationLockedUp(const TLeader* leader) const;
    std::string pronoun(bool possessive) const;
};
