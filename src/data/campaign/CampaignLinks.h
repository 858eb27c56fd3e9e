#pragma once
// Links of campaign records written as names and found again after a load: an issue by its key,
// a player by its candidate's id, a unit by its key from the root. A required link that names
// nothing makes the record unreadable; an optional one gives none.

#include <string>

class LineReader;
class TGameServices;
class TIssue;
class TPlayer;
class TPoliticalUnit;
class Theme;

// The names written for a link; empty (written "NULL") when the link is absent.
std::string IssueKeyOf(const TIssue* issue);
std::string LeaderNameOf(const TPlayer* player);
std::string UnitNameOf(const TPoliticalUnit* unit);

// Optional links: "NULL", an empty name or a name matching nothing give none.
TIssue* FindIssueLink(const TGameServices* game, const std::string& key);
TPlayer* FindPlayerLink(const TGameServices* game, const std::string& leaderName);
TPoliticalUnit* FindUnitLink(TPoliticalUnit* root, const std::string& unitName);

// Required links, read from the next line: "NULL" gives none only where allowNull is set; a
// name matching nothing throws RecordError.
TIssue* ReadIssueLink(LineReader& reader, const TGameServices* game, bool allowNull);
TPlayer* ReadPlayerLink(LineReader& reader, const TGameServices* game, bool allowNull);
TPoliticalUnit* ReadUnitLink(LineReader& reader, TPoliticalUnit* root, bool allowNull);

// The player's campaign theme; none for no player.
const Theme* ThemeOf(const TPlayer* player);
