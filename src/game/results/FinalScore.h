#pragma once
// The verdict words of a final score, shared by election night, the verdict screen and the
// high-score table.

#include <string>

class TLeader;
class TPoliticalUnit;
class TSeats;

// The unit's general-election result: its votes and, once the election is decided, the seats each
// candidate won there. The final score reads it, and election night ends on the seat-level units'.
const TSeats* GetGeneralElectionSeats(const TPoliticalUnit* unit);

// The general election under a unit as its seats decide it: every seat-level unit below it (or the
// unit itself when it is one) counted by its own result. A nation or region over seats of both
// methods keeps one result per method, and only the first of them is decided on election day, so
// nothing that scores, judges or shows the whole election reads those.
// The candidate's seats, or with no candidate the unit's seat total.
int GetDecidedSeats(TPoliticalUnit* unit, const TLeader* candidate);
// The candidate's share of the unit's total vote (committed and leaning, first preferences), in
// percent, unrounded; 0 where nobody voted.
double GetDecidedShare(TPoliticalUnit* unit, const TLeader* candidate);

// The grade of a whole-number score: 0 for 110 or more down to 11 below 15.
int GetRatingGrade(int score);
// The word of a grade ("Glorious" .. "Disasterous"); "Unknown" outside 0..11.
std::string GetRatingWord(int grade);
// The word, after "the " when withArticle is set.
std::string GetRatingText(int grade, bool withArticle);
