// The main screen's two list pickers, a player and an issue, which the policy speech and the
// advertising and theme screens use, and the one way the main screen shows a list picker.

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"
#include "util/Numbers.h"

// Returns the chosen index, or -1 when the picker ends with a result other than 1 or its index is
// outside the list. The index is read before the form is deleted, and update() repaints the main
// screen afterwards.
int TmainForm::ShowListPicker(const std::string& title, const std::string& prompt, const StringList& items,
                              bool allowCancel)
{
    auto* picker = new TloadForm(*this, this);
    picker->SetUp(title, prompt, &items, allowCancel);
    const int result = Opener().ShowModal(*picker);
    const int index = picker->SelectedIndex();
    platform::Form::DeleteForm(picker);
    update();
    // OK on an empty list selects nothing.
    if (result != 1 || index < 0 || index >= static_cast<int>(items.size()))
        return -1;
    return index;
}

// One line per player in getPlayer order, so the chosen index is also the player's index; the line
// is the party's nameNoun, empty when the player has no leader or party.
TPlayer* TmainForm::PickPlayer(const std::string& prompt)
{
    if (!game)
        return nullptr;
    StringList lines;
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        const TPlayer* player = game->getPlayer(i);
        const TParty* party = player && player->leader ? player->leader->party : nullptr;
        lines.push_back(party ? party->nameNoun : std::string());
    }
    const int chosen = ShowListPicker("Pick a Player", prompt, lines, true);
    return chosen < 0 ? nullptr : game->getPlayer(chosen);
}

// Local issues are skipped, and with speechesOnly so is any issue without an available speech;
// shown keeps the list index mapped to its issue.
TIssue* TmainForm::PickIssue(const std::string& prompt, bool details, TPoliticalUnit* unit, TPlayer* player,
                             bool speechesOnly)
{
    if (!game)
        return nullptr;
    // Without a given player the score is the current player's own.
    TPlayer* subject = player ? player : currentPlayer;
    const PolicySpeechesBox* speeches = currentPlayer ? currentPlayer->GetPolicySpeeches() : nullptr;
    const Theme* theme = currentPlayer ? currentPlayer->GetTheme() : nullptr;
    StringList lines;
    std::vector<TIssue*> shown;
    for (int i = 0; i < game->getIssueCount(); ++i) {
        TIssue* issue = game->getIssue(i);
        if (!issue || issue->localIssue)
            continue;
        if (speechesOnly && !(speeches && speeches->IsAvailable(issue->key)))
            continue;
        std::string line = issue->name;
        if (details) {
            const TPoliticalUnitIssues* unitIssues = unit ? unit->GetIssues() : nullptr;
            const TIssue* local = unitIssues ? unitIssues->FindIssueByName(issue->key) : nullptr;
            // The detail score is the current player's theme bonus, plus the general issue effect,
            // plus the subject's leader bonus, which is subtracted when the subject is another
            // player. Example: theme 2, effect 1 and a rival's bonus of 3 give 0.
            int score = theme ? theme->GetIssueBonus(issue->key) : 0;
            score += game->getGeneralIssueEffect(unit, currentPlayer, subject, issue);
            if (subject && subject->leader) {
                const int bonus = subject->leader->GetIssueBonus(issue->key);
                score += subject == currentPlayer ? bonus : -bonus;
            }
            // The level comes from the unit's own copy of the issue, or level 0 when the unit
            // lacks it.
            line += ", " + TIssue::GetLevelText(local ? static_cast<int>(local->profile) : 0) + ", " +
                    FormatSignedNumber(score, false, "");
        }
        lines.push_back(line);
        shown.push_back(issue);
    }
    if (lines.empty()) {
        Opener().ShowMessage("No issues left!", *this);
        return nullptr;
    }
    const int chosen = ShowListPicker("Pick an Issue", prompt, lines, true);
    return chosen < 0 ? nullptr : shown[static_cast<size_t>(chosen)];
}
