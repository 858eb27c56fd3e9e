/*
 * Runs the political offers screen for the human player's leader. The arrows walk the game's
 * parties and their leaders to choose a target, skipping the human's own leader. The PIP table
 * pages through that leader's holdings per source, and the chosen source pays for offered PIPs,
 * which leave the holdings at once. snapshot records the holdings when an offer starts: it caps
 * take-backs, gives the per-source breakdown when the offer is sent and sets what a discard hands
 * back. Items, selectors and arrows keep their state in ShowHint through SetShown, and sending
 * spends OfferCost CPs and adds a pending TOffer before ShowOffers relists and starts afresh.
 */
#include "screens/actions/OffersForm.h"

#include <algorithm>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "platform/ListBox.h"

namespace {

const FontSpec kLabelFont{"Arial", 8, 0xFFFFFF, false, false};
const FontSpec kHeadFont{"Arial", 8, 0x00FFFF, true, false};
constexpr TColor kFrameColour = 0x00FFFF;

// The screen's layout: the target and the PIP table on the left, the items on the right, the
// list of sent offers across the bottom.
namespace layout {
constexpr int Margin = 36;
constexpr int ItemsLeft = 320;
// The five items in each line are 46 pixels apart: lefts 320, 366, 412, 458 and 504.
constexpr int ItemPitch = 46;
constexpr int OfferedTop = 66;
constexpr int AskedTop = 140;
constexpr int TableTop = 150;
// Table rows step by 18 from TableTop: 150, 168, 186 and so on.
constexpr int RowPitch = 18;
constexpr int ListTop = 268;
}  // namespace layout

// No close sound and live controls. showScreen replaces the title with one carrying the leader's
// name.
CampaignFrame OffersFrame()
{
    CampaignFrame frame;
    frame.title = "Political Offerings";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsOnly;
    frame.closeSound = false;
    frame.liveControls = true;
    return frame;
}

// Shown is kept as ShowHint false, so a frame or arrow made with ShowHint true starts unchosen.
// Null controls are skipped.
void SetShown(Control* control, bool shown)
{
    if (control)
        control->ShowHint = !shown;
}

}  // namespace

TOffersForm::TOffersForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, OffersFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
}

void TOffersForm::buildItems()
{
    using namespace layout;
    const std::string folder = std::string(LanguageFolder) + PictureFolder;
    // Each label joins labels, and each picture below joins images; these are the lists the base
    // screen works from.
    auto label = [this](const std::string& name, int left, int top, const FontSpec& font = kLabelFont) {
        Control& l = AddControl(ControlKind::Label, name);
        l.Left = left;
        l.Top = top;
        l.SetFont(font);
        labels.push_back(&l);
        return &l;
    };
    auto fixed = [&](const std::string& name, int left, int top, const std::string& caption) {
        Control* l = label(name, left, top, kHeadFont);
        l->SetCaption(caption);
        return l;
    };
    auto picture = [&](const std::string& name, int left, int top, int width, int height, const std::string& file,
                       const std::string& hint) {
        Control& p = AddControl(ControlKind::Image, name);
        p.Left = left;
        p.Top = top;
        p.Width = width;
        p.Height = height;
        p.Cursor = 2;
        p.Hint = hint;
        // Files are read from LanguageFolder plus PictureFolder with .bmp appended, so offers-left
        // becomes offers-left.bmp in that folder.
        p.Picture.LoadFromFile(folder + file + ".bmp");
        p.Picture.Transparent = true;
        images.push_back(&p);
        return &p;
    };
    // Adapts a button-only handler to the full mouse-up signature, dropping the position and shift
    // state.
    auto onUp = [](Control* control, std::function<void(platform::MouseButton)> handler) {
        control->OnMouseUp = [handler = std::move(handler)](Control*, platform::MouseButton button, ShiftState, int,
                                                            int) { handler(button); };
    };
    // Frames a control 3 pixels out on every side: a 32 by 32 picture at 320, 66 gets a 38 by 38
    // frame at 317, 63. ShowHint true makes it start unchosen.
    auto frameShape = [&](const std::string& name, const Control* around) {
        Control& s = AddControl(ControlKind::Shape, name);
        s.Left = around->Left - 3;
        s.Top = around->Top - 3;
        s.Width = around->Width + 6;
        s.Height = around->Height + 6;
        s.Brush.style = platform::BrushStyle::Clear;
        s.Pen.color = kFrameColour;
        s.Pen.width = 2;
        s.ShowHint = true;
        panels.push_back(&s);
        return &s;
    };

    fixed("OfferingToTitleLabel", Margin, 46, "Offering To:");
    PreviousPartyImage = picture("PreviousPartyImage", Margin, 64, 24, 24, "offers-left", "");
    PartyOfferingToLabel = label("PartyOfferingToLabel", Margin + 32, 69);
    NextPartyImage = picture("NextPartyImage", 256, 64, 24, 24, "offers-right", "");
    PreviousLeaderImage = picture("PreviousLeaderImage", Margin, 94, 24, 24, "offers-left", "");
    CandidateOfferedToLabel = label("CandidateOfferedToLabel", Margin + 32, 99);
    NextLeaderImage = picture("NextLeaderImage", 256, 94, 24, 24, "offers-right", "");
    onUp(PreviousPartyImage, [this](platform::MouseButton) { PreviousPartyImageMouseUp(); });
    onUp(NextPartyImage, [this](platform::MouseButton) { NextPartyImageMouseUp(); });
    onUp(PreviousLeaderImage, [this](platform::MouseButton) { PreviousLeaderImageMouseUp(); });
    onUp(NextLeaderImage, [this](platform::MouseButton) { NextLeaderImageMouseUp(); });

    fixed("CandidateTitleLabel", Margin + 4, TableTop - 20, "CANDIDATE");
    fixed("PIPsRemainingTitleLabel", 150, TableTop - 20, "PIPs REMAINING");
    // Each row has a clear-brush selector, a name with its own click and a count. The name joins
    // images alongside the pictures.
    for (int r = 0; r < TableRows; ++r) {
        const std::string n = std::to_string(r);
        const int y = TableTop + RowPitch * r;
        Control& selector = AddControl(ControlKind::Shape, "CandidateSelector" + n);
        selector.Left = Margin;
        selector.Top = y - 2;
        selector.Width = 212;
        selector.Height = RowPitch;
        selector.Brush.style = platform::BrushStyle::Clear;
        selector.Pen.color = kFrameColour;
        selector.ShowHint = true;
        panels.push_back(&selector);
        CandidateSelector[r] = &selector;
        candidateNameTableLabel[r] = label("candidateNameTableLabel" + n, Margin + 4, y);
        candidateNameTableLabel[r]->Cursor = 2;
        candidateNameTableLabel[r]->OnClick = [this, r](Control*) { candidateNameTableLabelClick(r); };
        images.push_back(candidateNameTableLabel[r]);
        PIPsTableLabel[r] = label("PIPsTableLabel" + n, 170, y);
    }
    PreviousLeaderPIPImage = picture("PreviousLeaderPIPImage", 256, TableTop, 24, 14, "offers-up", "");
    // The down arrow sits at the fourth row's top, 150 + 3 × 18 = 204.
    NextLeaderPIPImage = picture("NextLeaderPIPImage", 256, TableTop + RowPitch * 3, 24, 14, "offers-down", "");
    PreviousLeaderPIPImage->OnClick = [this](Control*) { PreviousLeaderPIPImageClick(); };
    NextLeaderPIPImage->OnClick = [this](Control*) { NextLeaderPIPImageClick(); };
    fixed("SelectHintLabel", Margin, TableTop + RowPitch * 4 + 4, "Left Click to Select, Right Click to Release");

    PIPOfferImage = picture("PIPOfferImage", ItemsLeft, OfferedTop, 32, 32, "offers-pips",
                            "Offer Political Influence Points to Selected Candidate.");
    TotalPIPsOfferedLabel = label("TotalPIPsOfferedLabel", ItemsLeft + 12, OfferedTop + 40);
    NonAggressionPactImage = picture("NonAggressionPactImage", ItemsLeft + ItemPitch, OfferedTop, 32, 32, "offers-pact",
                                     "Offer a Non-Aggression Pact to Selected Candidate.");
    ViceLeadershipImage = picture("ViceLeadershipImage", ItemsLeft + 2 * ItemPitch, OfferedTop, 32, 32, "offers-vice",
                                  "Offer a Vice-Presidential Position to Selected Candidate.");
    EndorsementImage = picture("EndorsementImage", ItemsLeft + 3 * ItemPitch, OfferedTop, 32, 32, "offers-endorse",
                               "Offer to Endorse Selected Candidate, and Withdraw from the Race.");
    WithdrawalImage = picture("WithdrawalImage", ItemsLeft + 4 * ItemPitch, OfferedTop, 32, 32, "offers-withdraw",
                              "Offer to Withdraw from the Race.");
    fixed("InReturnForTitleLabel", ItemsLeft, AskedTop - 20, "In Return For:");
    RxPIPImage = picture("RxPIPImage", ItemsLeft, AskedTop, 32, 32, "offers-pips",
                         "Ask for Political Influence Points in Return for Current Offerings.");
    TotalPIPsInReturnLabel = label("TotalPIPsInReturnLabel", ItemsLeft + 12, AskedTop + 40);
    RxNonAggressionPactImage = picture("RxNonAggressionPactImage", ItemsLeft + ItemPitch, AskedTop, 32, 32,
                                       "offers-pact", "Ask for a Non-Aggression Pact with Selected Candidate.");
    RxViceLeadershipImage =
        picture("RxViceLeadershipImage", ItemsLeft + 2 * ItemPitch, AskedTop, 32, 32, "offers-vice",
                "Ask for a Vice-Presidential Position on the Selected Candidate's Team.");
    RxEndorsementImage = picture("RxEndorsementImage", ItemsLeft + 3 * ItemPitch, AskedTop, 32, 32, "offers-endorse",
                                 "Ask Selected Candidate to Endorse you and Withdraw from Race.");
    RxWithdrawalImage = picture("RxWithdrawalImage", ItemsLeft + 4 * ItemPitch, AskedTop, 32, 32, "offers-withdraw",
                                "Ask Selected Candidate to Withdraw from the Race.");
    // The two counts take the clicks of their pictures.
    for (auto [count, image] : {std::pair{TotalPIPsOfferedLabel, PIPOfferImage}, std::pair{TotalPIPsInReturnLabel, RxPIPImage}}) {
        count->Cursor = 2;
        images.push_back(count);
        (void)image;
    }
    onUp(PIPOfferImage, [this](platform::MouseButton b) { PIPOfferImageMouseUp(b); });
    onUp(TotalPIPsOfferedLabel, [this](platform::MouseButton b) { PIPOfferImageMouseUp(b); });
    onUp(RxPIPImage, [this](platform::MouseButton b) { RxPIPImageMouseUp(b); });
    onUp(TotalPIPsInReturnLabel, [this](platform::MouseButton b) { RxPIPImageMouseUp(b); });
    onUp(NonAggressionPactImage, [this](platform::MouseButton) { NonAggressionPactImageMouseUp(); });
    onUp(ViceLeadershipImage, [this](platform::MouseButton) { ViceLeadershipImageMouseUp(); });
    onUp(EndorsementImage, [this](platform::MouseButton) { EndorsementImageMouseUp(); });
    onUp(WithdrawalImage, [this](platform::MouseButton) { WithdrawalImageMouseUp(); });
    onUp(RxNonAggressionPactImage, [this](platform::MouseButton) { RxNonAggressionPactImageMouseUp(); });
    onUp(RxViceLeadershipImage, [this](platform::MouseButton) { RxViceLeadershipImageMouseUp(); });
    onUp(RxEndorsementImage, [this](platform::MouseButton) { RxEndorsementImageMouseUp(); });
    onUp(RxWithdrawalImage, [this](platform::MouseButton) { RxWithdrawalImageMouseUp(); });

    OfferedPIPsSelector = frameShape("OfferedPIPsSelector", PIPOfferImage);
    NonAggressionPactSelector = frameShape("NonAggressionPactSelector", NonAggressionPactImage);
    ViceLeadershipSelector = frameShape("ViceLeadershipSelector", ViceLeadershipImage);
    EndorsementSelector = frameShape("EndorsementSelector", EndorsementImage);
    WithdrawalSelector = frameShape("WithdrawalSelector", WithdrawalImage);
    RxPIPsSelector = frameShape("RxPIPsSelector", RxPIPImage);
    RxNonAggressionPactSelector = frameShape("RxNonAggressionPactSelector", RxNonAggressionPactImage);
    RxViceLeadershipSelector = frameShape("RxViceLeadershipSelector", RxViceLeadershipImage);
    RxEndorsementSelector = frameShape("RxEndorsementSelector", RxEndorsementImage);
    RxWithdrawalSelector = frameShape("RxWithdrawalSelector", RxWithdrawalImage);

    OddsOfAcceptingTitleLabel = label("OddsOfAcceptingTitleLabel", ItemsLeft, 206, kHeadFont);
    OddsOfAcceptingLabel = label("OddsOfAcceptingLabel", ItemsLeft + 130, 206);
    OfferImage = picture("OfferImage", ItemsLeft + 150, 226, 85, 23, "offers-send", "");
    OfferImage->OnClick = [this](Control*) { OfferButtonClick(); };

    fixed("CurrentOffersTitleLabel", Margin, ListTop - 18, "Current Offers:");
    // Holds one line per sent offer. ShowOffers keeps its rows in step with listedOffers, and it
    // spans the client width less a margin on each side.
    OffersListBox = new platform::ListBox(this);
    OffersListBox->setGeometry(Margin, ListTop, ClientWidth - 2 * Margin, 120);
    OffersListBox->SetColors(0x6B2A00, 0xFFFFFF);
    OffersListBox->SetItemFont(kLabelFont);
    OffersListBox->SetCursorNumber(2);
    OffersListBox->show();
    RemoveImage = picture("RemoveImage", Margin, ListTop + 126, 85, 23, "offers-remove", "");
    RemoveImage->OnClick = [this](Control*) { RemoveButtonClick(); };
    // closeControl is the close picture, whose click runs doneImageClick with its discard check.
    doneImage = picture("doneImage", 0, 0, 24, 24, "offers-close", "");
    doneImage->OnClick = [this](Control*) { doneImageClick(); };
    closeControl = doneImage;
}

// Each show starts from the first party's first leader with nothing offered and the leader's own
// holding as the PIP source. NextCandidate then moves off the human's own leader, and ShowOffers
// lists the sent offers and starts a fresh one.
void TOffersForm::showScreen()
{
    game = &Campaign().Game();
    humanPlayer = Campaign().CurrentPlayer();
    humanLeader = humanPlayer ? humanPlayer->leader.get() : nullptr;
    SetTitle((humanLeader ? humanLeader->lastName : std::string()) + "'s Political Offerings");
    partyIndex = 0;
    leaderIndex = 0;
    pipOffset = 0;
    pipsOffered = 0;
    pipsAsked = 0;
    pipSource = humanLeader;
    moveToTarget();
    NextCandidate();
    ShowOffers();
}

void TOffersForm::onMouseDown(platform::MouseButton, int, int)
{
    // This screen is not dragged.
}

// The target is null when there is no party at partyIndex or leaderIndex is outside its leaders.
void TOffersForm::moveToTarget()
{
    const TParties* parties = game->getParties();
    targetParty = parties ? parties->GetParty(partyIndex) : nullptr;
    target = targetParty && leaderIndex >= 0 && leaderIndex < static_cast<int>(targetParty->leaders.size())
                 ? targetParty->leaders[static_cast<std::size_t>(leaderIndex)]
                 : nullptr;
}

// Only moves forward. If party 0 holds just the human's leader, leaderIndex 1 passes its size, so
// party 1 leader 0 is tried next. Past the last party it settles on the last party and ends the
// screen with modal result 1 without updating the display.
void TOffersForm::NextCandidate()
{
    // Walks the game's party list, as the arrows do, comparing the candidate itself.
    const int partyCount = game->getParties() ? game->getParties()->GetCount() : 0;
    // Repeats until a target exists that is not the human's leader. An empty party is passed over
    // because moveToTarget gives it no target.
    while (!target || target == humanLeader) {
        ++leaderIndex;
        if (!targetParty || leaderIndex >= static_cast<int>(targetParty->leaders.size())) {
            ++partyIndex;
            leaderIndex = 0;
            if (partyIndex >= partyCount) {
                // No candidate follows: nobody to make an offer to.
                partyIndex = std::max(0, partyCount - 1);
                setModalResult(1);
                return;
            }
        }
        moveToTarget();
    }
    UpdateNavigationButtons();
    ShowCandidate();
}

// Arrows are hidden through SetShown like the frames. The PIP down arrow shows while pipOffset +
// TableRows is below the number of holdings.
void TOffersForm::UpdateNavigationButtons()
{
    const int partyCount = game->getParties()->GetCount();
    const int leaderCount = targetParty ? static_cast<int>(targetParty->leaders.size()) : 0;
    const TNumberList<int>* holdings = humanLeader && humanLeader->relations ? humanLeader->relations->GetTransfers()
                                                                             : nullptr;
    SetShown(PreviousPartyImage, partyIndex >= 1);
    SetShown(NextPartyImage, partyIndex < partyCount - 1);
    SetShown(PreviousLeaderImage, leaderIndex >= 1);
    SetShown(NextLeaderImage, leaderIndex < leaderCount - 1);
    SetShown(PreviousLeaderPIPImage, pipOffset >= 1);
    SetShown(NextLeaderPIPImage, pipOffset + TableRows < (holdings ? holdings->Count() : 0));
}

void TOffersForm::PreviousPartyImageMouseUp()
{
    if (partyIndex < 1)
        return;
    --partyIndex;
    leaderIndex = 0;
    moveToTarget();
    NextCandidate();
}

void TOffersForm::NextPartyImageMouseUp()
{
    if (partyIndex >= game->getParties()->GetCount() - 1)
        return;
    ++partyIndex;
    leaderIndex = 0;
    moveToTarget();
    NextCandidate();
}

void TOffersForm::PreviousLeaderImageMouseUp()
{
    if (leaderIndex < 1)
        return;
    --leaderIndex;
    moveToTarget();
    NextCandidate();
}

void TOffersForm::NextLeaderImageMouseUp()
{
    if (!targetParty || leaderIndex >= static_cast<int>(targetParty->leaders.size()) - 1)
        return;
    ++leaderIndex;
    moveToTarget();
    NextCandidate();
}

// The source's holding in the human leader's relations, or 0 with no leader or relations.
int TOffersForm::holding(const TLeader* key) const
{
    return humanLeader && humanLeader->relations ? humanLeader->relations->GetTransfer(key) : 0;
}

// Fills the table from pipOffset on and records each row's source in rowKeys. Rows past the end
// get empty captions and no key, and the selector shows only on the row holding pipSource, so none
// shows when that source is paged off.
void TOffersForm::ShowCandidate()
{
    PartyOfferingToLabel->SetCaption(targetParty ? targetParty->name : "");
    CandidateOfferedToLabel->SetCaption(target ? target->lastName : "");
    TotalPIPsOfferedLabel->SetCaption(std::to_string(pipsOffered));
    TotalPIPsInReturnLabel->SetCaption(std::to_string(pipsAsked));
    const TNumberList<int>* holdings = humanLeader && humanLeader->relations ? humanLeader->relations->GetTransfers()
                                                                             : nullptr;
    for (int r = 0; r < TableRows; ++r) {
        const int entry = pipOffset + r;
        rowKeys[r] = nullptr;
        if (holdings && entry < holdings->Count()) {
            auto* key = static_cast<TLeader*>(holdings->GetTag(entry));
            candidateNameTableLabel[r]->SetCaption(key ? key->lastName : "");
            PIPsTableLabel[r]->SetCaption(std::to_string(holdings->GetValue(entry)));
            rowKeys[r] = key;
        } else {
            candidateNameTableLabel[r]->SetCaption("");
            PIPsTableLabel[r]->SetCaption("");
        }
        SetShown(CandidateSelector[r], rowKeys[r] && rowKeys[r] == pipSource);
    }
    ShowChanceOfAccepting();
}

// The chance is worked out only for a target whose owner's type is not 0. It passes the counts and
// every item's state, is shown no lower than -100, and the screen repaints either way.
void TOffersForm::ShowChanceOfAccepting()
{
    const TPlayer* owner = target ? target->owner : nullptr;
    if (owner && owner->type != 0) {
        OddsOfAcceptingTitleLabel->SetCaption("Chance of Accepting:");
        const int chance = game->getOfferAcceptanceChance(
            humanLeader, target, pipsOffered, pipsAsked, Shown(NonAggressionPactSelector), Shown(EndorsementSelector),
            Shown(RxEndorsementSelector), Shown(WithdrawalSelector), Shown(RxWithdrawalSelector),
            Shown(ViceLeadershipSelector), Shown(RxViceLeadershipSelector));
        OddsOfAcceptingLabel->SetCaption(std::to_string(std::max(-100, chance)) + "%");
    } else {
        OddsOfAcceptingTitleLabel->SetCaption("");
        OddsOfAcceptingLabel->SetCaption("");
    }
    PaintScreen();
}

// Empty rows are ignored. A chosen row gets the only selector and becomes the PIP source through
// its rowKeys entry.
void TOffersForm::candidateNameTableLabelClick(int row)
{
    if (row < 0 || row >= TableRows || candidateNameTableLabel[row]->Caption().empty())
        return;
    for (int r = 0; r < TableRows; ++r)
        SetShown(CandidateSelector[r], r == row);
    pipSource = rowKeys[row];
    PaintScreen();
}

void TOffersForm::PreviousLeaderPIPImageClick()
{
    // Pages back by TableRows, stopping at 0.
    pipOffset = std::max(0, pipOffset - TableRows);
    UpdateNavigationButtons();
    ShowCandidate();
}

void TOffersForm::NextLeaderPIPImageClick()
{
    pipOffset += TableRows;
    UpdateNavigationButtons();
    ShowCandidate();
}

// held is the source's present holding and snap what it held when the offer started. A left click
// needs 0 < held <= snap and a right click held < snap, so with snap 3 left clicks can take held
// to 0 and right clicks return it to 3, never beyond.
void TOffersForm::PIPOfferImageMouseUp(platform::MouseButton button)
{
    const int held = holding(pipSource);
    const int at = pipSource ? snapshot.IndexOfTag(pipSource) : -1;
    const int snap = at >= 0 ? snapshot.GetValue(at) : 0;
    TRelations* relations = humanLeader ? humanLeader->relations : nullptr;
    if (button == platform::MouseButton::Left) {
        if (pipSource && relations && held > 0 && held <= snap) {
            ++pipsOffered;
            relations->AddTransfer(pipSource, -1);
        }
    } else if (button == platform::MouseButton::Right) {
        if (pipSource && relations && pipsOffered > 0 && held < snap) {
            --pipsOffered;
            relations->AddTransfer(pipSource, +1);
        }
    }
    SetShown(OfferedPIPsSelector, pipsOffered >= 1);
    ShowCandidate();
}

// Asked PIPs have no upper bound here and never go below 0.
void TOffersForm::RxPIPImageMouseUp(platform::MouseButton button)
{
    if (button == platform::MouseButton::Left)
        ++pipsAsked;
    else if (button == platform::MouseButton::Right && pipsAsked > 0)
        --pipsAsked;
    SetShown(RxPIPsSelector, pipsAsked >= 1);
    ShowCandidate();
}

// Toggles one item and clears the other seven, so at most one is chosen, and clicking the chosen
// one leaves none. With Endorsement chosen, a click on Withdrawal clears Endorsement and sets
// Withdrawal.
void TOffersForm::chooseExclusive(Control* frame)
{
    const bool was = Shown(frame);
    for (Control* f : {NonAggressionPactSelector, ViceLeadershipSelector, EndorsementSelector, WithdrawalSelector,
                       RxNonAggressionPactSelector, RxViceLeadershipSelector, RxEndorsementSelector,
                       RxWithdrawalSelector})
        SetShown(f, false);
    SetShown(frame, !was);
    // A pact binds both sides.
    if (frame == NonAggressionPactSelector || frame == RxNonAggressionPactSelector) {
        // Either pact picture sets or clears both pact frames together, after the clear above.
        SetShown(NonAggressionPactSelector, !was);
        SetShown(RxNonAggressionPactSelector, !was);
    }
}

void TOffersForm::NonAggressionPactImageMouseUp()
{
    chooseExclusive(NonAggressionPactSelector);
    ShowChanceOfAccepting();
}

void TOffersForm::RxNonAggressionPactImageMouseUp()
{
    chooseExclusive(RxNonAggressionPactSelector);
    ShowChanceOfAccepting();
}

// Also true when the human's leader has no party.
bool TOffersForm::lastInOwnParty() const
{
    // The human's own party is the one that would lose its candidate.
    const TParty* party = humanLeader ? humanLeader->party : nullptr;
    return !party || party->leaders.size() <= 1;
}

// Locked up when the leader's seats in its owner's private poll reach the national record's
// majority. With no owner, poll or national record it counts as not locked up.
bool TOffersForm::nominationLockedUp(const TLeader* leader) const
{
    const TPlayer* player = leader ? leader->owner : nullptr;
    const TPollData* poll = player ? player->GetPrivatePoll() : nullptr;
    const TSeats* national = poll ? poll->GetUnitRecord(nullptr) : nullptr;
    if (!national)
        return false;
    return poll->GetTotalSeats(leader, nullptr) >= national->GetMajority();
}

// genderFlag 1 gives the female forms; any other value gives the male ones.
std::string TOffersForm::pronoun(bool possessive) const
{
    const bool female = target && target->genderFlag == 1;
    if (possessive)
        return female ? "her" : "his";
    return female ? "she" : "he";
}

// A refusal leaves every item as it was, but the chance is still recomputed and the screen
// repainted.
void TOffersForm::ViceLeadershipImageMouseUp()
{
    if (humanPlayer && humanPlayer->GetViceLeader()) {
        prompts.Show("This button offers a Vice-Presidential spot. However, you already have a Vice-Presidential "
                     "candidate!");
    } else if (!nominationLockedUp(humanLeader)) {
        prompts.Show("You must first have your party's nomination locked up before you can offer other players the "
                     "Vice-Presidential spot on your ticket.");
    } else {
        chooseExclusive(ViceLeadershipSelector);
    }
    ShowChanceOfAccepting();
}

void TOffersForm::EndorsementImageMouseUp()
{
    if (lastInOwnParty()) {
        prompts.Show("You are the last candidate in your party!");
    } else {
        chooseExclusive(EndorsementSelector);
        // The note is shown only when the click turned the item on, not when it turned it off.
        if (Shown(EndorsementSelector))
            prompts.Show("Note: if accepted, you will endorse " + (target ? target->lastName : std::string()) +
                         ", and be removed from the game.");
    }
    ShowChanceOfAccepting();
}

void TOffersForm::WithdrawalImageMouseUp()
{
    if (lastInOwnParty()) {
        prompts.Show("You are the last candidate in your party!");
    } else {
        chooseExclusive(WithdrawalSelector);
        if (Shown(WithdrawalSelector))
            prompts.Show("Note: if accepted, you will withdraw, and be removed from the game.");
    }
    ShowChanceOfAccepting();
}

// The checks run in order: the target's owner already has a vice leader, then the human is last in
// the own party, then the target's nomination. The item is toggled only when all pass.
void TOffersForm::RxViceLeadershipImageMouseUp()
{
    const std::string name = target ? target->lastName : "";
    const TPlayer* owner = target ? target->owner : nullptr;
    if (owner && owner->GetViceLeader()) {
        prompts.Show("This button asks for a Vice-Presidential spot. However, " + name +
                     " already has a Vice-Presidential candidate!");
    } else if (lastInOwnParty()) {
        prompts.Show("You are the last candidate in your party!");
    } else if (!nominationLockedUp(target)) {
        prompts.Show(name + " must first have the party's nomination locked up before " + pronoun(false) +
                     " will consider accepting an offer for you to be the Vice-Presidential spot on " + pronoun(true) +
                     " ticket.");
    } else {
        chooseExclusive(RxViceLeadershipSelector);
        if (Shown(RxViceLeadershipSelector))
            prompts.Show("Note: if accepted, you will become " + name +
                         "'s Vice-Presidential candidate, and will have the option of continuing the game as " + name +
                         ".");
    }
    ShowChanceOfAccepting();
}

void TOffersForm::RxEndorsementImageMouseUp()
{
    chooseExclusive(RxEndorsementSelector);
    ShowChanceOfAccepting();
}

void TOffersForm::RxWithdrawalImageMouseUp()
{
    chooseExclusive(RxWithdrawalSelector);
    ShowChanceOfAccepting();
}

// Everything is checked before anything changes: enough CPs for OfferCost, a leader with relations
// and a target, and no offer in those relations already aimed at the target. The breakdown is each
// source's snapshot minus its holding now: a snapshot of 5 and a holding of 2 send 3 from that
// source.
void TOffersForm::OfferButtonClick()
{
    HQ* hq = Campaign().CurrentHQ();
    if (!hq || hq->CanSpendCommandPoints(OfferCost, false) <= 0) {
        prompts.Show("Not enough CPs available! You need " + std::to_string(OfferCost) + " CPs to make an offer.");
        return;
    }
    TRelations* relations = humanLeader ? humanLeader->relations : nullptr;
    if (!relations || !target)
        return;
    for (int i = 0; i < relations->getOfferCount(); ++i)
        if (relations->GetOffer(i) && relations->GetOffer(i)->to == target) {
            prompts.Show("You can only make one offer per player per turn.");
            return;
        }
    breakdown.Clear();
    for (int i = 0; i < snapshot.Count(); ++i) {
        auto* key = static_cast<TLeader*>(snapshot.GetTag(i));
        breakdown.Add(snapshot.GetValue(i) - holding(key), key);
    }
    auto* offer = new TOffer(humanLeader, target, breakdown, pipsAsked, Shown(NonAggressionPactSelector),
                             Shown(ViceLeadershipSelector), Shown(EndorsementSelector), Shown(WithdrawalSelector),
                             Shown(RxNonAggressionPactSelector), Shown(RxViceLeadershipSelector),
                             Shown(RxEndorsementSelector), Shown(RxWithdrawalSelector));
    // The offer goes in as pending and the CPs are spent. ShowOffers then relists it and, through
    // NewOffer, takes a new snapshot so the PIPs already sent are not handed back on a discard.
    offer->state = TOffer::kPending;
    hq->SpendCommandPoints(OfferCost, false);
    relations->AddOffer(offer);
    ShowOffers();
}

namespace {

// Joins the PIP count and the chosen items with " + ": 3 PIPs and item 1 give "3 PIPs +
// Vice-President", because every name starts with a space. names[i] labels items[i] for both the
// offered and the requested arrays.
std::string JoinItems(int pips, const bool items[TOffer::kItemCount])
{
    StringList parts;
    if (pips >= 1)
        parts.push_back(std::to_string(pips) + " PIPs");
    const char* names[TOffer::kItemCount] = {" N/A Pact", " Vice-President", " Endorsement", " Withdrawal"};
    for (int i = 0; i < TOffer::kItemCount; ++i)
        if (items[i])
            parts.push_back(names[i]);
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? " + " : "") + parts[i];
    return text;
}

}  // namespace

// Walks every leader of every party and lists each offer sent by the human's leader. listedOffers
// is filled in the same order, so a list row indexes its offer, and the walk ends by starting a
// fresh offer.
void TOffersForm::ShowOffers()
{
    OffersListBox->ClearItems();
    listedOffers.clear();
    const TParties* parties = game->getParties();
    for (int p = 0; parties && p < parties->GetCount(); ++p) {
        const TParty* party = parties->GetParty(p);
        for (const TLeader* leader : party ? party->leaders : std::vector<TLeader*>{}) {
            const TRelations* relations = leader ? leader->relations : nullptr;
            for (int i = 0; relations && i < relations->getOfferCount(); ++i) {
                TOffer* offer = relations->GetOffer(i);
                if (!offer || offer->from != humanLeader)
                    continue;
                std::string line = "To: " + (offer->to ? offer->to->lastName : std::string()) + ", " +
                                   JoinItems(offer->GetTotalOffered(), offer->offered);
                // The For part appears only when PIPs or any item was asked.
                bool asked = offer->requestedPIPs >= 1;
                for (bool item : offer->requested)
                    asked = asked || item;
                if (asked)
                    line += "     For: " + JoinItems(offer->requestedPIPs, offer->requested);
                line += "     Cost: " + std::to_string(OfferCost) + " CPs";
                OffersListBox->AddItem(line);
                listedOffers.push_back(offer);
            }
        }
    }
    NewOffer();
}

// Clears counts and choices and snapshots the holdings as they stand. That snapshot is the base
// for the click limits, the breakdown and a discard.
void TOffersForm::NewOffer()
{
    pipsOffered = 0;
    pipsAsked = 0;
    snapshot.Clear();
    if (humanLeader && humanLeader->relations && humanLeader->relations->GetTransfers())
        snapshot.Assign(*humanLeader->relations->GetTransfers());
    breakdown.Clear();
    for (Control* f : {OfferedPIPsSelector, NonAggressionPactSelector, ViceLeadershipSelector, EndorsementSelector,
                       WithdrawalSelector, RxPIPsSelector, RxNonAggressionPactSelector, RxViceLeadershipSelector,
                       RxEndorsementSelector, RxWithdrawalSelector})
        SetShown(f, false);
    ShowCandidate();
}

// Refunds OfferCost CPs, hands each source back the PIPs the offer listed and deletes the offer
// from its sender's relations. ShowOffers then relists and resnapshots, so the returned PIPs count
// as held.
void TOffersForm::RemoveButtonClick()
{
    const int selected = OffersListBox->SelectedIndex();
    if (selected < 0 || selected >= static_cast<int>(listedOffers.size()))
        return;
    TOffer* offer = listedOffers[static_cast<std::size_t>(selected)];
    if (HQ* hq = Campaign().CurrentHQ())
        hq->RefundCommandPoints(OfferCost);
    TRelations* relations = offer->from ? offer->from->relations : nullptr;
    if (relations) {
        for (int i = 0; i < offer->offeredPIPs.Count(); ++i)
            relations->AddTransfer(static_cast<TLeader*>(offer->offeredPIPs.GetTag(i)), offer->offeredPIPs.GetValue(i));
        for (int i = 0; i < relations->getOfferCount(); ++i)
            if (relations->GetOffer(i) == offer) {
                relations->DeleteOffer(i);
                break;
            }
    }
    ShowOffers();
}

// True when any of the ten frames is chosen, the two PIP frames included.
bool TOffersForm::AnyItemChosen() const
{
    for (const Control* f : {OfferedPIPsSelector, NonAggressionPactSelector, ViceLeadershipSelector,
                             EndorsementSelector, WithdrawalSelector, RxPIPsSelector, RxNonAggressionPactSelector,
                             RxViceLeadershipSelector, RxEndorsementSelector, RxWithdrawalSelector})
        if (Shown(f))
            return true;
    return false;
}

// The question is asked only when something is chosen. Answering no keeps the screen open and the
// offer as it was; with nothing chosen the screen closes at once.
void TOffersForm::doneImageClick()
{
    if (AnyItemChosen()) {
        if (!prompts.Ask("Are you sure you wish to discard the current offer?"))
            return;
        // Each source gets back what this offer took from it.
        TRelations* relations = humanLeader ? humanLeader->relations : nullptr;
        for (int i = 0; relations && i < snapshot.Count(); ++i) {
            auto* key = static_cast<TLeader*>(snapshot.GetTag(i));
            const int taken = snapshot.GetValue(i) - holding(key);
            if (taken > 0)
                relations->AddTransfer(key, taken);
        }
        pipsOffered = 0;
    }
    CloseScreen();
}
