// The endorsers screen's display: the PIP table and offer counters, the candidates' score lists,
// the three endorser rows with their score cells, and the paint.
#include <cmath>

#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "platform/drawing/Fonts.h"
#include "screens/actions/EndorsersForm.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Dates.h"
#include "util/Numbers.h"

// pipsOffered is the sum of the own leader's offer entry at the selected endorser. cpsOffered
// comes from the offer box of the screen's player, or of the campaign's current player when none
// is set. Both reset to 0 when nothing is selected.
void TendorsersForm::UpdateTableLabels()
{
    TLeader* leader = ownLeader();
    pipsOffered = 0;
    cpsOffered = 0;
    if (const TEndorser* endorser = SelectedEndorser()) {
        const int at = leader ? endorser->IndexOfParty(leader) : -1;
        if (at >= 0)
            pipsOffered = endorser->GetOffer(at)->offersPerLeader.Sum();
        const TPlayer* p = player ? player : Campaign().CurrentPlayer();
        if (const EndorserOfferBox* box = p ? p->GetEndorserOffers() : nullptr)
            cpsOffered = box->GetOffers(endorser);
    }
    // Each counter is written twice, once to its background label and once to its front label,
    // with the same text.
    TotalPIPsOfferedLabelBkGround->SetCaption(std::to_string(pipsOffered));
    TotalPIPsOfferedLabel->SetCaption(std::to_string(pipsOffered));
    CPLabelBkGround->SetCaption(std::to_string(cpsOffered));
    CPLabel->SetCaption(std::to_string(cpsOffered));
    OfferedPIPsSelector->ShowHint = pipsOffered < 1;
    CPSelector->ShowHint = cpsOffered < 1;

    // All source rows and their tags are cleared first, so rows left over from a longer earlier
    // list disappear.
    for (int i = 0; i < SourceRows; ++i) {
        candidateNameTableLabels[i]->SetCaption("");
        PIPsTableLabels[i]->SetCaption("");
        sourceTags[i] = nullptr;
    }
    const TNumberList<int>* sources =
        leader && leader->relations ? leader->relations->GetTransfers() : nullptr;
    // The table has four rows: the first four sources fill them, the others are not shown.
    for (int i = 0; sources && i < sources->Count() && i < SourceRows; ++i) {
        auto* source = static_cast<TLeader*>(sources->GetTag(i));
        // The row names the source's owner's leader when there is one, and otherwise the source
        // itself.
        const TLeader* named = source && source->owner && source->owner->leader ? source->owner->leader.get() : source;
        candidateNameTableLabels[i]->SetCaption(named ? named->lastName : std::string());
        PIPsTableLabels[i]->SetCaption(std::to_string(sources->GetValue(i)));
        // Right-aligns the PIP count on x = 320: a label 12 pixels wide gets Left 308.
        PIPsTableLabels[i]->Left = 302 + 18 - PIPsTableLabels[i]->Width;
        sourceTags[i] = source;
    }
}

// Builds one score list per endorserList entry, at the same index, because ShowEndorserPanel and
// paintContent index scoreLists by row position. Each list has one entry per player, tagged with
// that player's leader, and the score is 0 when the player has no offer box. Without a game the
// lists stay empty.
void TendorsersForm::BuildScoreLists()
{
    scoreLists.clear();
    if (!game)
        return;
    scoreLists.reserve(endorserList.size());
    for (const auto& entry : endorserList) {
        TNumberList<int>& list = scoreLists.emplace_back();
        for (int i = 0; i < game->getPlayerCount(); ++i) {
            const TPlayer* p = game->getPlayer(i);
            const EndorserOfferBox* box = p ? p->GetEndorserOffers() : nullptr;
            list.Add(box ? box->GetSupportPoints(entry.second) : 0, p ? p->leader.get() : nullptr);
        }
        // Highest first; equal points keep the order the exchange sort leaves them in.
        list.Sort(1);
    }
}

// The columns show players firstColumn onward, ColumnCount at a time. With 7 players and a
// ColumnCount of 4, the down button stays unflagged while 7 > firstColumn + 4, meaning for
// firstColumn 0 to 2. The label follows the two buttons' Hidden() state.
void TendorsersForm::UpdatePlayerScrollButtons()
{
    if (endorserList.empty()) {
        upButton->ShowHint = downButton->ShowHint = viewOtherPlayersLabel->ShowHint = true;
        return;
    }
    upButton->ShowHint = firstColumn == 0;
    downButton->ShowHint = !(game && game->getPlayerCount() > firstColumn + ColumnCount);
    viewOtherPlayersLabel->ShowHint = upButton->Hidden() && downButton->Hidden();
}

// Up is flagged at the first row or when fewer endorsers exist than rows. Down is flagged once the
// window reaches the end: with 5 endorsers, 3 rows and firstRow 2, 5 < 5 fails and down is
// flagged.
void TendorsersForm::UpdateEndorserScrollButtons()
{
    if (endorserList.empty()) {
        upEndorsersButton->ShowHint = downEndorsersButton->ShowHint = viewOtherEndorsersLabel->ShowHint = true;
        return;
    }
    const int count = static_cast<int>(endorserList.size());
    upEndorsersButton->ShowHint = !(firstRow != 0 && count >= RowCount);
    downEndorsersButton->ShowHint = !(firstRow + RowCount < count);
    viewOtherEndorsersLabel->ShowHint = upEndorsersButton->Hidden() && downEndorsersButton->Hidden();
}

// Builds the row's heading: the name ("Endorser" when empty), then the root unit's display name
// when the first affected unit is the root and "(regional)" otherwise, then the status text with
// its player's last name. Endorsed adds "!", leaning adds a signed 1 and decided adds a signed 2.
std::string TendorsersForm::NameLine(const TEndorser& endorser) const
{
    std::string line = endorser.name.empty() ? "Endorser" : endorser.name;
    const TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    if (root && !endorser.affectedUnitNames.empty() && endorser.affectedUnitNames.front() == root->name)
        line += " (" + (root->GetDescription() ? root->GetDescription()->GetDisplayName() : root->name) + ")";
    else
        line += " (regional)";
    line += ": " + TEndorser::GetStatusText(endorser.status);
    if (endorser.statusPlayer && endorser.statusPlayer->leader)
        line += " " + endorser.statusPlayer->leader->lastName;
    if (endorser.status == TEndorser::kEndorsed)
        line += "!";
    else if (endorser.status == TEndorser::kLeaning)
        line += " (" + FormatSignedNumber(1, false, "") + ")";
    else if (endorser.status == TEndorser::kDecided)
        line += " (" + FormatSignedNumber(2, false, "") + ")";
    return line;
}

std::string TendorsersForm::IssueLine(const TEndorser& endorser) const
{
    // An endorser with no issue reads "General". The end date appears only when one is set and the
    // endorsement has not yet happened.
    std::string line = endorser.issue ? endorser.issue->name : "General";
    line += " - " + GetSpectrumPositionName(endorser.favoredPosition);
    if (endorser.hasEndDate && !endorser.HasEndorsed())
        line += " - Endorses by " + FormatCampaignDate(0, endorser.endDate);
    return line;
}

// Once an endorser has endorsed, the line names only the winner. Otherwise the effects are figured
// for the campaign's selected unit if the endorser covers it, else for the first affected unit,
// else for an empty key.
std::string TendorsersForm::EffectsLine(const TEndorser& endorser)
{
    if (endorser.HasEndorsed()) {
        const TLeader* winner = endorser.endorsedPlayer->leader.get();
        return "Endorsed " + (winner ? winner->lastName : std::string()) + "!";
    }
    std::string unitKey;
    const TPoliticalUnit* selected = Campaign().SelectedUnit();
    if (selected && endorser.HasUnit(selected->name))
        unitKey = selected->name;
    else if (!endorser.affectedUnitNames.empty())
        unitKey = endorser.affectedUnitNames.front();
    TPoliticalUnit* unit = UnitByKey(unitKey);
    std::vector<std::string> parts;
    const double bonus = endorser.monetaryBonus;
    // Only the whole part decides whether the financial part appears: a bonus of 0.7 truncates to
    // 0 and adds nothing.
    if (std::trunc(bonus) != 0.0)
        parts.push_back("Financial (" + game->getCurrencySymbol() + " " + FormatNumber(bonus, 0) + ")");
    // A unit no name finds gives no effects of its own.
    if (unit) {
        // Importance is the unit's average when the endorser has no issue, and the issue's profile
        // in that unit when found.
        double importance = 0.0;
        if (const TPoliticalUnitIssues* issues = unit->GetIssues()) {
            if (!endorser.issue)
                importance = issues->GetAverageImportance();
            else if (const TIssue* local = issues->FindIssueByName(endorser.issue->key))
                importance = local->profile;
            // An issue the unit does not have carries no weight there.
        }
        const int momentumAt = endorser.momentum.IndexOfTag(unit);
        // Momentum is the unit's momentum value times importance, rounded: 4 x 0.5 gives 2.
        // Without an issue the average is only an estimate, so " est." is added.
        const int momentum =
            momentumAt >= 0 ? static_cast<int>(RoundToDecimals(endorser.momentum.GetValue(momentumAt) * importance, 0))
                            : 0;
        if (momentum != 0)
            parts.push_back("Momentum (" + FormatSignedNumber(momentum, false, "") +
                            (endorser.issue ? "" : " est.") + ")");
        const int soldiersAt = endorser.footsoldiers.IndexOfTag(unit);
        // chance is read at the footsoldiers' index, so the two lists must keep the same order.
        // Ground ops is footsoldiers times chance as a percentage: 200 x 30 x 0.01 = 60.
        const double groundOps = soldiersAt >= 0 ? endorser.footsoldiers.GetValue(soldiersAt) *
                                                       endorser.chance.GetValue(soldiersAt) * 0.01
                                                 : 0.0;
        if (groundOps != 0.0)
            parts.push_back("Ground Ops (" + FormatNumber(groundOps, 1) + ") ");
    }
    // Parts are joined with ", "; with no parts the line is the prefix alone.
    std::string line = "Endorsement gives ... ";
    for (size_t i = 0; i < parts.size(); ++i)
        line += (i > 0 ? ", " : "") + parts[i];
    return line;
}

// The scroll buttons and row frames are updated first. After that, either every row is blanked or
// each visible row is filled from its endorser.
void TendorsersForm::UpdateDisplay()
{
    UpdatePlayerScrollButtons();
    UpdateEndorserScrollButtons();
    // Blanks a row and flags its influence and details buttons. It is used for the whole table
    // when the list is empty, and for rows past the list's end.
    auto emptyRow = [this](int r) {
        for (Control* l : {endorserNameLabels[r], dateEndorsesLabels[r], issueLabels[r], endorserPositionLabels[r],
                           dollarBonusLabels[r], regionalPercentageBonusesLabels[r]})
            l->SetCaption("");
        for (int c = 0; c < ColumnCount; ++c) {
            endorserScoreLabels[r][c]->SetCaption("");
            playerPositionLabels[r][c]->SetCaption("");
        }
        influenceButtons[r]->ShowHint = true;
        detailsButtons[r]->ShowHint = true;
    };
    // The frame marks the selected endorser's row wherever paging has taken it, and no row while
    // it is out of view: the panel above still shows it.
    for (int r = 0; r < RowCount; ++r) {
        const int position = firstRow + r;
        const bool selected = position >= 0 && position < static_cast<int>(endorserList.size()) &&
                              endorserList[static_cast<size_t>(position)].first == selectedEndorser;
        // The selected row's frame gets its own pen colour and a width of 2; the others get width
        // 1.
        endorserShapes[r]->Pen.color = selected ? 0xFF962D : 0xFF0000;
        endorserShapes[r]->Pen.width = selected ? 2 : 1;
    }
    if (endorserList.empty()) {
        for (int r = 0; r < RowCount; ++r)
            emptyRow(r);
        whichEndorserOfferingLabel->SetCaption("");
        for (int i = 0; i < SourceRows; ++i) {
            candidateNameTableLabels[i]->SetCaption("");
            PIPsTableLabels[i]->SetCaption("");
            CandidateSelectors[i]->ShowHint = true;
        }
        CandidateStaticLabel->SetCaption("");
        VoteStaticLabel->SetCaption("");
        return;
    }
    for (int r = 0; r < RowCount; ++r) {
        const int position = firstRow + r;
        if (position < 0 || position >= static_cast<int>(endorserList.size())) {
            emptyRow(r);
            continue;
        }
        // The influence button is flagged once the endorser has endorsed, and details is flagged
        // when the description is exactly "none". The date, position and bonus labels are blanked;
        // all effects go into one label.
        const TEndorser& endorser = *endorserList[static_cast<size_t>(position)].second;
        influenceButtons[r]->ShowHint = endorser.HasEndorsed();
        detailsButtons[r]->ShowHint = endorser.description == "none";
        endorserNameLabels[r]->SetCaption(NameLine(endorser));
        issueLabels[r]->SetCaption(IssueLine(endorser));
        dateEndorsesLabels[r]->SetCaption("");
        endorserPositionLabels[r]->SetCaption("");
        dollarBonusLabels[r]->SetCaption("");
        regionalPercentageBonusesLabels[r]->SetCaption(EffectsLine(endorser));
        // Relies on BuildScoreLists having run for the current endorserList, because rows are
        // matched to score lists by position.
        ShowEndorserPanel(r);
    }
    const TEndorser* selected = SelectedEndorser();
    if (!selected) {
        whichEndorserOfferingLabel->SetCaption("");
    } else {
        std::string text = selected->issue ? selected->issue->name : "General";
        if (!selected->name.empty())
            text += " - " + selected->name;
        whichEndorserOfferingLabel->SetCaption(text);
    }
}

// Rows beyond scoreLists are skipped silently. Each cell shows the player at firstColumn + c, and
// cells past the last player are blanked.
void TendorsersForm::ShowEndorserPanel(int row)
{
    const int position = firstRow + row;
    if (position < 0 || position >= static_cast<int>(scoreLists.size()))
        return;
    const TEndorser& endorser = *endorserList[static_cast<size_t>(position)].second;
    const TNumberList<int>& scores = scoreLists[static_cast<size_t>(position)];
    for (int c = 0; c < ColumnCount; ++c) {
        Control& scoreCell = *endorserScoreLabels[row][c];
        Control& positionCell = *playerPositionLabels[row][c];
        const int j = firstColumn + c;
        if (j < 0 || j >= scores.Count()) {
            scoreCell.SetCaption("");
            positionCell.SetCaption("");
            continue;
        }
        const auto* leader = static_cast<const TLeader*>(scores.GetTag(j));
        const std::string points = std::to_string(scores.GetValue(j));
        // The name gets the space before the next column's player picture, or before the
        // highlight's right edge for the last column, less 8 pixels and the width of ": points".
        // With nextLeft 200, Left 120 and a suffix width of 20, that leaves 52.
        const int nextLeft = c + 1 < ColumnCount
                                 ? playerImages[row][c + 1]->Left
                                 : endorserHighlightShapes[row]->Left + endorserHighlightShapes[row]->Width;
        const FontSpec& font = scoreCell.Font();
        const int width =
            nextLeft - 8 - scoreCell.Left - CurrentTextMeasure().TextWidth(": " + points, font);
        const std::string name = leader ? leader->lastName : std::string();
        scoreCell.SetCaption(FitTextToWidth(name, ".. ", width, font.name, font.size) + ": " + points);
        std::string where;
        // For an issue endorser the cell shows the leader's stance name on that issue. For a
        // general one it shows the owner's spectrum position, rounded to a name and followed by
        // its value to one decimal.
        if (endorser.issue) {
            const TIssue* stand = leader ? leader->FindIssuePosition(endorser.issue->key) : nullptr;
            where = stand ? GetSpectrumPositionName(stand->position) : std::string();
        } else if (leader && leader->owner) {
            const double p = game->getSpectrumPosition(leader->owner);
            where = GetSpectrumPositionName(static_cast<int>(RoundToDecimals(p, 0))) + " (" + FormatNumber(p, 1) + ")";
        }
        positionCell.SetCaption(where);
    }
}

// The paint order is panels, images, image buttons, hover icons, then labels. The hint label's
// flag is set from the help caption just before the labels are painted.
void TendorsersForm::paintLists()
{
    PaintPanels(backBuffer, panels);
    PaintImages(backBuffer, images);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    endorserHintLabel->ShowHint = !helpLabel->Caption().empty();
    PaintLabels(backBuffer, labels);
}

// Issue icons are drawn at each visible row's issue button and at the current endorser button. An
// icon is drawn only when the issue's index lies inside the image list. Player pictures are drawn
// by player number at each visible score cell.
void TendorsersForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const platform::ImageList& pictures = Campaign().IssueImages();
    auto drawIssue = [&](const TIssue* issue, const Control& place) {
        if (issue && issue->index >= 0 && issue->index < pictures.Count())
            pictures.Draw(canvas, place.Left, place.Top, issue->index, true);
    };
    for (int r = 0; r < RowCount; ++r) {
        const int position = firstRow + r;
        if (position >= 0 && position < static_cast<int>(endorserList.size()))
            drawIssue(endorserList[static_cast<size_t>(position)].second->issue, *endorserIssueButtons[r]);
    }
    // The offer controls follow the selection from the next paint on.
    const TEndorser* selected = SelectedEndorser();
    if (selected)
        drawIssue(selected->issue, *currentEndorserButton);
    // With no selection, all offer pictures and counters are flagged together.
    for (Control* c : {PIPOfferImage, CPImage, TotalPIPsOfferedLabelBkGround, CPLabelBkGround, TotalPIPsOfferedLabel,
                       CPLabel})
        c->ShowHint = selected == nullptr;
    for (int r = 0; r < RowCount; ++r) {
        const int position = firstRow + r;
        if (position < 0 || position >= static_cast<int>(scoreLists.size()))
            continue;
        const TNumberList<int>& scores = scoreLists[static_cast<size_t>(position)];
        for (int c = 0; c < ColumnCount; ++c) {
            const int j = firstColumn + c;
            if (j < 0 || j >= scores.Count())
                continue;
            const auto* leader = static_cast<const TLeader*>(scores.GetTag(j));
            // A leader without a usable player number draws no picture.
            const int number = leader ? playerNumber(leader->owner) : -1;
            if (number >= 0 && number < playerPictures.Count())
                playerPictures.Draw(canvas, playerImages[r][c]->Left, playerImages[r][c]->Top, number, true);
        }
    }
}
