// Interviews: on the first day of a turn an interview accepted last turn takes place and makes
// the news, and a campaign may be offered the next one.
#include <cmath>
#include <string>
#include <vector>

#include "data/events/Interviewer.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "util/Chance.h"

void TGameXml::runInterviews()
{
    if (!isFirstDayOfTurn())
        return;
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        const TLeader* candidate = player->leader;
        if (player->withdrawn || !candidate)
            continue;
        if (player->interviewOffered) {
            player->interviewOffered = false;
            // A computer campaign never turns an interview down; a human who declined keeps the
            // interviewer until the next offer.
            if (player->type == 1 || player->interviewAnswered)
                holdInterview(player);
        }
        // Handled after the interview, so a campaign just interviewed may be asked again.
        const int standing = static_cast<int>(static_cast<int>(candidate->commandStrength) + candidate->spinStrength);
        const int chance = static_cast<int>(standing + 10.0 * getNationalMomentum(player));
        if (PercentChance(chance))
            offerInterview(player);
    }
}

void TGameXml::holdInterview(TPlayer* player)
{
    const TInterviewer* interviewer = player->GetInterviewer();
    if (!interviewer)
        return;
    const std::string host = interviewer->getName();
    const int days = interviewer->getVisibility();
    const std::string& name = player->leader->lastName;

    TIssue* issue = issues.empty() ? nullptr : getIssue(RandomInt(getIssueCount()));
    const bool bad = PercentChance(100.0 - getInterviewScore(player));
    const std::vector<std::string> headlines =
        bad ? std::vector<std::string>{name + " Looks Uncomfortable On " + host,
                                       name + " Unable To Answer Question On " + host, name + " Stumbles On " + host,
                                       name + " Lackluster On " + host, name + " Makes Mistake On " + host}
            : std::vector<std::string>{name + " Makes Good Impression On " + host,
                                       name + " Shines In " + host + " Appearance",
                                       name + " Tackles Questions On " + host};
    const std::string& headline = headlines[static_cast<size_t>(RandomInt(static_cast<int>(headlines.size())))];
    if (todaysNews)
        todaysNews->AddStory(player, issue, days, bad ? -1 : 1, headline, TNewsStory::kOrdinary);
    postMessage(player, std::string("You had a ") + (bad ? "negative" : "positive") + " interview with " + host +
                            ". (News story)",
                true);
    player->SetInterviewer(nullptr);
}

void TGameXml::offerInterview(TPlayer* player)
{
    if (!player || player->interviewOffered || interviewers.empty())
        return;
    player->interviewOffered = true;
    player->SetInterviewer(interviewers[static_cast<size_t>(RandomInt(static_cast<int>(interviewers.size())))].get());
    player->interviewAnswered = false;
    // Shown with the offer; the interview itself rolls its own chance.
    player->interviewChance = static_cast<int>(getInterviewScore(player));
}

double TGameXml::getInterviewScore(const TPlayer* player) const
{
    const TLeader* candidate = player ? player->leader.get() : nullptr;
    const TInterviewer* interviewer = player ? player->GetInterviewer() : nullptr;
    if (!candidate || !interviewer)
        return 0.0;
    // Half the progress toward the next point of issue familiarity and of debating is the chance
    // that the point already counts.
    const int familiarityPoint = PercentChance(candidate->issueFamiliarityProgress / 2) ? 1 : 0;
    const int debatingPoint = PercentChance(candidate->debatingSkillProgress / 2) ? 1 : 0;
    const double distance = std::fabs(candidate->AveragePosition() - interviewer->getStance());
    const double skill = candidate->issueFamiliarity + familiarityPoint + candidate->charisma + candidate->debating +
                         debatingPoint + candidate->experience;
    double risk = (20.0 - skill) * 0.2 * (interviewer->getContentiousness() + distance) * 5.0;
    if (risk > 100.0)
        risk = 100.0;
    if (risk < 0.0)
        risk = 0.0;
    return 100.0 - risk;
}
