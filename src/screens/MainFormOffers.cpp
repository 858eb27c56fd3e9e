// The questions that open a turn when offers, public funding or the primaries' outcome wait for
// the player. Not built yet: each records its name; the primaries' outcome lets the turn go on.

#include "screens/MainForm.h"

void TmainForm::AnswerCoalitionOffers() { recordPending("AnswerCoalitionOffers"); }
void TmainForm::ShowOfferResults() { recordPending("ShowOfferResults"); }
void TmainForm::AnswerOffers() { recordPending("AnswerOffers"); }
bool TmainForm::OfferPublicFunding(TPlayer*)
{
    recordPending("OfferPublicFunding");
    return false;
}
bool TmainForm::HandlePrimariesOutcome()
{
    recordPending("HandlePrimariesOutcome");
    return true;
}
