// The activity bar of the main screen: the candidate's own activities queued for the turn against
// the headquarters' Command Points, their cancelling, the Back and Move buttons, and three quick
// lists in the list picker (expenses, Command Point use and the seat swing).

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"

namespace {

// One kind of queued activity: its cost, its count on the candidate, its record flag and its
// three texts (the limit text follows the number).
struct ActivityKind {
    int points;
    int (TLeader::*count)() const;
    // Pointer to the record's member that chargeAndQueue sets true on the record it adds for this
    // kind.
    bool ActivityStruct::*flag;
    // Appended right after the turn's limit, so a limit of 15 reads "15 is max. number of
    // Fundraisers can do in a turn!".
    const char* limitText;
    const char* refusal;
    const char* confirmation;
};

const ActivityKind kFundraiser{1, &TLeader::CountFundraisers, &ActivityStruct::fundraiser,
                               " is max. number of Fundraisers can do in a turn!", "Not enough CPs to fundraise!",
                               "Fundraising for national committee this turn, takes 1 CP."};
const ActivityKind kIssueKnowledge{1, &TLeader::CountIssueKnowledge, &ActivityStruct::issueKnowledge,
                                   " is max. number of times can Work on Issue Knowledge in a turn!",
                                   "Not enough CPs to work on Issue Knowledge!",
                                   "Leader working on Issue Knowledge, takes 1 CP, 5 EPs."};
const ActivityKind kDebatePrep{1, &TLeader::CountDebatePrep, &ActivityStruct::debatePreparation,
                               " is max. number of times can do Debate Prep. in a turn!",
                               "Not enough CPs to work on Debate Preparation!",
                               "Leader working on Debate Preparation, takes 1 CP, 5 EPs."};
// The only kind that costs 2 Command Points: readyToQueue checks 2, chargeAndQueue spends 2 and
// cancelActivity refunds 2, so the three always agree through the one field.
const ActivityKind kPolicySpeech{2, &TLeader::CountPolicySpeeches, &ActivityStruct::policySpeech,
                                 " is max. number of Policy Speeches can make in a turn!",
                                 "Not enough CPs to give Policy Speech!",
                                 "Leader giving Policy Speech, takes 2 CPs, 10 EPs."};
// The barnstorm's confirmation names the seat and the region, so it is built at the call.
const ActivityKind kBarnstorm{1, &TLeader::CountBarnstorms, &ActivityStruct::barnstorm,
                              " is max. number of times can Barnstorm in a turn!", "Not enough CPs to Barnstorm!", ""};

// Null when there is no current player or that player holds no leader; every caller here checks
// the result or only runs after readyToQueue has checked it.
TLeader* currentLeader(TmainForm& form)
{
    return form.currentPlayer ? form.currentPlayer->leader.get() : nullptr;
}

std::string lowerCased(std::string text)
{
    // Each char is passed as unsigned char, because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string displayName(const TPoliticalUnit* unit)
{
    if (!unit)
        return "";
    // The description's display name when the unit has a description, else the unit's raw name; a
    // null unit gives an empty string.
    return unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
}

// The unit of that name from the nation down; its name as written when nothing has it.
std::string displayNameOf(TGameXml& game, const std::string& name)
{
    TPoliticalUnit* root = game.getRootUnit();
    // A name equal to the root's own gives the root without searching below it; no root gives no
    // unit, so the name comes back as written.
    TPoliticalUnit* unit = root ? (root->name == name ? root : root->FindUnitByName(name)) : nullptr;
    return unit ? displayName(unit) : name;
}

std::string partyAbbreviation(const TPlayer* player)
{
    const TParty* party = player && player->leader ? player->leader->party : nullptr;
    // Empty when the player, its leader or the party is missing, so a seat-swing line then starts
    // with the space before its number.
    return party ? party->abbreviation : "";
}

// The panels, then the painted frame.
void refreshScreen(TmainForm& form)
{
    form.RefreshPanels();
    form.RedrawScreen();
    form.update();
}

// The checks every queue button makes before its target: the turn's limit of the kind (a message,
// nothing refreshed), then the Command Points (the refusal, then the panels). The headquarters
// when the activity may go ahead, else none.
HQ* readyToQueue(TmainForm& form, const ActivityKind& kind)
{
    TLeader* leader = currentLeader(form);
    HQ* hq = form.CurrentHQ();
    if (!form.game || !leader || !hq)
        return nullptr;
    // Three per day of the turn: with 5 days per turn the limit is 15, and a candidate with 15
    // already queued is refused a 16th.
    const int limit = 3 * form.game->getDaysPerTurn();
    if ((leader->*kind.count)() >= limit) {
        form.Opener().ShowMessage(std::to_string(limit) + kind.limitText, form);
        return nullptr;
    }
    // A result of 0 means the points cannot be spent; the same false flag is passed to
    // SpendCommandPoints in chargeAndQueue, so the check and the charge agree.
    if (hq->CanSpendCommandPoints(kind.points, false) == 0) {
        form.Opener().ShowMessage(kind.refusal, form);
        refreshScreen(form);
        return nullptr;
    }
    return hq;
}

// Charges the points and queues one record of the kind; the caller fills in its target.
ActivityStruct* chargeAndQueue(TmainForm& form, HQ& hq, const ActivityKind& kind)
{
    // No check is made here, so callers must come through readyToQueue, which also makes sure the
    // current leader used next is not null.
    hq.SpendCommandPoints(kind.points, false);
    ActivityStruct* record = currentLeader(form)->AddQueuedActivity();
    // Only this kind's flag is set; its target fields stay as AddQueuedActivity left them until
    // the caller fills them in.
    record->*kind.flag = true;
    return record;
}

void queueSimpleActivity(TmainForm& form, const ActivityKind& kind)
{
    HQ* hq = readyToQueue(form, kind);
    if (!hq)
        return;
    chargeAndQueue(form, *hq, kind);
    // The panels are refreshed after the message, so they show the reduced Command Points and the
    // new count.
    form.Opener().ShowMessage(kind.confirmation, form);
    refreshScreen(form);
}

// With one of the kind queued and a Yes to the question: the last one removed and its points
// back. Then, whatever the answer, the map selection and the panels.
void cancelActivity(TmainForm& form, const ActivityKind& kind, const std::string& question, void (TLeader::*cancel)())
{
    TLeader* leader = currentLeader(form);
    HQ* hq = form.CurrentHQ();
    // The question is only asked when at least one of the kind is queued, and the short-circuit
    // means no dialog appears when nothing can be cancelled.
    if (leader && hq && (leader->*kind.count)() > 0 && form.Opener().AskYesNo(question, form)) {
        (leader->*cancel)();
        // The refund is the kind's cost, the same amount chargeAndQueue spent for the removed
        // record.
        hq->RefundCommandPoints(kind.points);
    }
    // The map and panels are refreshed after a No, or when nothing was queued, as well as after a
    // cancel.
    form.RefreshMap();
    refreshScreen(form);
}

}  // namespace

// Hints go on the step buttons when activityMode is nonzero and on the activity buttons when it is
// zero; a list entry whose tag holds no control is skipped.
void TmainForm::ShowStepOrActivityButtons()
{
    for (int i = 0; i < stepChecks.Count(); ++i)
        if (auto* button = static_cast<Control*>(stepChecks.GetTag(i)))
            button->ShowHint = activityMode != 0;
    for (int i = 0; i < activityChecks.Count(); ++i)
        if (auto* button = static_cast<Control*>(activityChecks.GetTag(i)))
            button->ShowHint = activityMode == 0;
}

void TmainForm::BindActivityCommands()
{
    // Each lambda captures the form and the member pointer, so every click runs that command on
    // this form; a missing button is left unbound.
    const auto bind = [](Control* button, void (TmainForm::*command)(), TmainForm* form) {
        if (button)
            button->OnClick = [form, command](Control*) { (form->*command)(); };
    };
    bind(FundraiseButton, &TmainForm::FundraiseButtonClick, this);
    bind(IssueKnowledgeButton, &TmainForm::IssueKnowledgeButtonClick, this);
    bind(DebatePrepButton, &TmainForm::DebatePrepButtonClick, this);
    bind(PolicySpeechButton, &TmainForm::PolicySpeechButtonClick, this);
    bind(BarnstormButton, &TmainForm::BarnstormButtonClick, this);
    bind(BarnstormCancelButton, &TmainForm::BarnstormCancelButtonClick, this);
    bind(PolicySpeechCancelButton, &TmainForm::PolicySpeechCancelButtonClick, this);
    bind(IssueKnowledgeCancelButton, &TmainForm::IssueKnowledgeCancelButtonClick, this);
    bind(DebatePrepCancelButton, &TmainForm::DebatePrepCancelButtonClick, this);
    bind(FundraiserCancelButton, &TmainForm::FundraiserCancelButtonClick, this);
    bind(BackButton, &TmainForm::BackButtonClick, this);
    bind(MoveButton, &TmainForm::MoveButtonClick, this);
    bind(moneyIconButton, &TmainForm::moneyIconButtonClick, this);
    bind(cpIconButton, &TmainForm::cpIconButtonClick, this);
    bind(SeatSwingButton, &TmainForm::SeatSwingButtonClick, this);
}

void TmainForm::FundraiseButtonClick()
{
    // The block grant was taken on the promise of raising nothing more: no fundraiser is queued.
    if (const TLeader* leader = currentLeader(*this); leader && !leader->mayFundraise) {
        Opener().ShowMessage("Your campaign took the federal block grant and cannot fundraise!", *this);
        return;
    }
    queueSimpleActivity(*this, kFundraiser);
}
void TmainForm::IssueKnowledgeButtonClick() { queueSimpleActivity(*this, kIssueKnowledge); }
void TmainForm::DebatePrepButtonClick() { queueSimpleActivity(*this, kDebatePrep); }

void TmainForm::PolicySpeechButtonClick()
{
    // Both checks come before either picker, so a refused speech asks nothing.
    HQ* hq = readyToQueue(*this, kPolicySpeech);
    if (!hq)
        return;
    // The focus candidate, then the issue among those still free for a speech.
    TPlayer* focus = PickPlayer("Select a player to focus policy speech on:");
    // No issue is asked for when the pick returns no player or a player without a leader; a null
    // issue leaves nothing charged or queued.
    TIssue* issue = focus && focus->leader ? PickIssue("Select an issue to focus policy speech on:", true,
                                                       game->getRootUnit(), focus, true)
                                           : nullptr;
    if (issue) {
        // The points are charged only once both picks have succeeded.
        ActivityStruct* record = chargeAndQueue(*this, *hq, kPolicySpeech);
        record->issue = issue->key;
        record->focus = focus->leader->name;
        // The chosen issue is marked unavailable in the player's speeches box, so later issue
        // picks for a speech leave it out.
        if (PolicySpeechesBox* speeches = currentPlayer->GetPolicySpeeches())
            speeches->SetAvailableById(issue->key, false);
        Opener().ShowMessage(kPolicySpeech.confirmation, *this);
    }
    // Runs whether or not a speech was queued, so a cancelled pick still repaints.
    refreshScreen(*this);
}

void TmainForm::BarnstormButtonClick()
{
    HQ* hq = readyToQueue(*this, kBarnstorm);
    if (!hq)
        return;
    TPoliticalUnit* seat = Opener().PickBarnstormSeat(*this);
    // The map and panels are refreshed after the seat picker closes and before anything is
    // charged.
    update();
    RefreshMap();
    RefreshPanels();
    if (seat) {
        ActivityStruct* record = chargeAndQueue(*this, *hq, kBarnstorm);
        record->unit = seat->name;
        // The region is the leader's current unit, looked up by name from the root; if no unit has
        // that name, the raw name is shown.
        Opener().ShowMessage("Leader Barnstorming in " + displayName(seat) + ", " +
                                 displayNameOf(*game, currentLeader(*this)->currentUnit) + ", takes 1 CP, 10 EPs.",
                             *this);
    }
    refreshScreen(*this);
}

void TmainForm::BarnstormCancelButtonClick()
{
    const TLeader* leader = currentLeader(*this);
    cancelActivity(*this, kBarnstorm,
                   "This will cancel a Barnstorming activity for " + (leader ? leader->LastBarnstormUnitName() : "") +
                       ". Are you sure?",
                   &TLeader::CancelLastBarnstorm);
}

void TmainForm::PolicySpeechCancelButtonClick()
{
    const TLeader* leader = currentLeader(*this);
    cancelActivity(*this, kPolicySpeech,
                   "This will cancel a Policy Speech on " + (leader ? leader->LastPolicySpeechText() : "") +
                       ". Are you sure?",
                   &TLeader::CancelLastPolicySpeech);
}

void TmainForm::IssueKnowledgeCancelButtonClick()
{
    cancelActivity(*this, kIssueKnowledge, "This will cancel a Working on Issue Knowledge activity. Are you sure?",
                   &TLeader::CancelLastIssueKnowledge);
}

void TmainForm::DebatePrepCancelButtonClick()
{
    cancelActivity(*this, kDebatePrep, "This will cancel a Debate Prep. activity. Are you sure?",
                   &TLeader::CancelLastDebatePrep);
}

void TmainForm::FundraiserCancelButtonClick()
{
    cancelActivity(*this, kFundraiser, "This will cancel a Fundraiser. Are you sure?", &TLeader::CancelLastFundraiser);
}

void TmainForm::BackButtonClick()
{
    // Mode 0 puts the step bar back in place of the activity bar.
    activityMode = 0;
    ShowStepOrActivityButtons();
    refreshScreen(*this);
}

void TmainForm::MoveButtonClick()
{
    // Nothing is repainted here; the mode, cursor and palette only change state.
    moveMode = 2;
    SetScreenCursor(4);
    paletteForLeader = 1;
}

void TmainForm::moneyIconButtonClick()
{
    if (!currentPlayer)
        return;
    const StringList lines = currentPlayer->GetFinanceSummary();
    // The player's finance summary is only displayed: nothing reads the picker's result.
    ShowListPicker("New campaign expenses:", "", lines, false);
}

void TmainForm::cpIconButtonClick()
{
    if (!game || !currentPlayer)
        return;
    StringList lines;
    // The game fills the lines with the current player's Command Point use.
    game->writeCPUsageSummary(currentPlayer, lines);
    ShowListPicker("CP usage:", "", lines, false);
}

void TmainForm::SeatSwingButtonClick()
{
    if (!game || !currentPlayer || !selectedUnit)
        return;
    const StringList lines = BuildSeatSwingLines(*game, currentPlayer, selectedUnit);
    ShowListPicker("Seat Swing Info: " + displayName(selectedUnit), "", lines, false);
}

// Builds four blocks separated by blank lines, each with a line per player in game order; with two
// players and no incumbents that makes 20 lines, ending with a blank one.
StringList TmainForm::BuildSeatSwingLines(TGameXml& game, const TPlayer* player, TPoliticalUnit* unit)
{
    StringList lines;
    if (!unit)
        return lines;
    // The game's seat word is used as written in headers that start a line, and lower-cased inside
    // a sentence, so "Seat" gives "Seats currently sitting" and "Projected seats:".
    const std::string seat = game.seatWord;
    const std::string seatLower = lowerCased(seat);
    // Without a private poll the projected seat counts are 0 and no leaf has a projected winner,
    // so no incumbent is listed as defeated.
    const TPollData* poll = player ? player->GetPrivatePoll() : nullptr;
    std::vector<TPlayer*> players;
    // Gathered once so that every block lists the players in the same order.
    for (int i = 0; i < game.getPlayerCount(); ++i)
        players.push_back(game.getPlayer(i));

    lines.push_back("Projected swing in " + seatLower + "s:");
    for (const TPlayer* each : players)
        lines.push_back(game.formatSeatSwing(unit, poll, each));

    lines.push_back("");
    lines.push_back(seat + "s currently sitting: ");
    for (const TPlayer* each : players)
        lines.push_back(partyAbbreviation(each) + " " + std::to_string(game.countRegionsWithEntryFlags(unit, each)));

    lines.push_back("");
    lines.push_back("Projected " + seatLower + "s:");
    for (const TPlayer* each : players)
        lines.push_back(partyAbbreviation(each) + " " +
                        std::to_string(poll ? poll->CountSeatsByStatus(each, unit, TPollData::kEdge, true) : 0));

    // The incumbents of each party, gathered in one pass over the leaves with the poll's leader
    // of each leaf, so that every player's block reads only its own party's list.
    struct Incumbent {
        std::string candidate;
        const TLeader* projectedWinner;
    };
    std::unordered_map<const TParty*, std::vector<Incumbent>> incumbents;
    const auto collect = [&](TPoliticalUnit* leaf) {
        // Leaves without an election, without a ballot or in an off year add no incumbents.
        const TElectionEvent* election = leaf ? leaf->GetElectionEventForParty(nullptr) : nullptr;
        if (!election || !election->ballot || election->offYear)
            return;
        // One winner per leaf is shared by every incumbent on that leaf's ballot.
        const TLeader* winner = poll ? poll->GetLeader(leaf) : nullptr;
        for (int e = 0; e < election->ballot->GetCount(); ++e) {
            const TPartyOnBallot* entry = election->ballot->GetPartyOnBallotAt(e);
            // A party's entry is its first one, as every lookup by party finds it.
            if (entry && entry->party && entry->incumbent && election->ballot->GetPartyOnBallot(entry->party) == entry)
                incumbents[entry->party].push_back({entry->candidateName, winner});
        }
    };
    // A unit with no children is counted as its own leaf; otherwise its fundamental units are
    // walked.
    if (unit->getChildCount() == 0) {
        collect(unit);
    } else {
        for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i)
            collect(unit->GetFundamentalUnit(i));
    }

    lines.push_back("");
    lines.push_back("Incumbents projected to be defeated:");
    for (const TPlayer* each : players) {
        // A player without a leader or party gets a bare ":" label and "none", since null is never
        // a key of the map.
        const TParty* party = each && each->leader ? each->leader->party : nullptr;
        lines.push_back("");
        lines.push_back((party ? party->nameNoun : std::string()) + ":");
        bool any = false;
        if (const auto found = incumbents.find(party); party && found != incumbents.end()) {
            for (const Incumbent& incumbent : found->second) {
                // An incumbent counts as defeated only when the leaf's projected winner belongs to
                // a player other than this one; for example, an incumbent whose leaf is led by the
                // same player is left out.
                if (incumbent.projectedWinner && incumbent.projectedWinner->owner != each) {
                    lines.push_back(incumbent.candidate);
                    any = true;
                }
            }
        }
        // Every party block has at least one line under its label.
        if (!any)
            lines.push_back("none");
    }
    lines.push_back("");
    return lines;
}
