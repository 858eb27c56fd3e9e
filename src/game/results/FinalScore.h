#pragma once
// The verdict words of a final score, shared by election night, the verdict screen and the
// high-score table.

#include <string>

class TPoliticalUnit;
class TSeats;

// The unit's general-election result: its votes and, once the election is decided, the seats each
// candidate won there. The final score reads it, and election night ends on the seat-level units'.
const TSeats* GetGeneralElectionSeats(const TPoliticalUnit* unit);

// The grade of a whole-number score: 0 for 110 or more down to 11 below 15.
int GetRatingGrade(int score);
// The word of a grade ("Glorious" .. "Disasterous"); "Unknown" outside 0..11.
std::string GetRatingWord(int grade);
// The word, after "the " when withArticle is set.
std::string GetRatingText(int grade, bool withArticle);
