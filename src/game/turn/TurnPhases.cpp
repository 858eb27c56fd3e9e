// The small steps of a turn that belong to the calendar: the opening headline, the eve of the
// general election, the countdown of non-aggression pacts, and the name of the poll's weekday.
#include "game/GameXml.h"

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"

namespace {

// The same text goes to the day summary and to each player's pop-up.
const char* const kGeneralElectionEntered = "We have now entered the General Election. Turns take 1 day.";
const char* const kVisitsReset =
    "The number of times you have visited any given region has been reset to zero. You can campaign in any "
    "region without penalty until you reach the limit again.";

}  // namespace

void TGameXml::postInitialHeadline()
{
    // This runs only when the current date equals the start date exactly, so the headline appears
    // on the opening day alone.
    if (dates.current == dates.start && todaysNews)
        todaysNews->AddStory(nullptr, nullptr, 1, 0, initialHeadline, TNewsStory::kOrdinary);
}

void TGameXml::checkGeneralElectionEve()
{
    // This runs only with primaries switched on and on the exact day before the general election
    // starts, for example day 119 when it starts on day 120.
    if (!switches.primaries || dates.current != dates.generalElectionStart - 1.0)
        return;
    startGeneralElection();
    // Everyone starts the general campaign from the same fresh picture of the race.
    createPollData(nullptr);
    // The newest public poll, taken as the last in the list, is copied into every player's private
    // poll.
    const TPollData* latest = publicPolls.empty() ? nullptr : publicPolls.back().get();
    if (!latest)
        return;
    for (const auto& player : players)
        if (TPollData* own = player->GetPrivatePoll())
            own->Assign(*latest);
}

void TGameXml::startGeneralElection()
{
    postMessage(nullptr, kGeneralElectionEntered, false);
    if (todaysNews)
        todaysNews->AddStory(nullptr, nullptr, 3, 0, "General Election Begins!", TNewsStory::kOrdinary);
    // Visit counts are reset for leaders and vice leaders, and the unit values of every crusader
    // in each HQ are set to 0.
    for (const auto& player : players) {
        // Pop-ups reach human players only.
        player->AddMessage(kGeneralElectionEntered);
        if (player->leader)
            player->leader->SetAllUnitVisits(0);
        if (TViceLeader* mate = player->GetViceLeader())
            mate->SetAllUnitVisits(0);
        if (const HQ* hq = player->GetHQ())
            if (const TCrusadersBox* box = hq->GetCrusaders())
                for (int i = 0; i < box->getCount(); ++i)
                    box->GetCrusader(i)->SetAllUnitValues(0);
        player->AddMessage(kVisitsReset);
    }
    // processTurn's day loop rereads daysPerTurn on each pass, so the value recomputed here also
    // bounds the remaining days of the current turn.
    setDaysPerTurn();
    coefficients.intraParty = 1.0;
    coefficients.interParty = 1.0;
}

// This runs once a turn, from the after table, and only for players still in the race whose leader
// has relations.
void TGameXml::countDownPacts()
{
    for (const auto& player : players)
        if (!player->withdrawn && player->leader && player->leader->relations)
            player->leader->relations->CountDownPacts();
}

std::string TGameXml::getDayName() const
{
    // The table holds eight names, with Sunday at both 0 and 7, so weekdays 0 to 7 are named and
    // any other value gives "Unknown".
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                         "Thursday", "Friday", "Saturday", "Sunday"};
    const int day = polls.weekday;
    return day >= 0 && day <= 7 ? kNames[day] : "Unknown";
}
