#pragma once
// Small scenario folders for the game object's tests: valid settings and issues documents that a
// test edits by replacing one fragment of text, and the smallest documents the other readers
// accept beside them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TScenarioData;
class TempFolder;

// Text replacements applied in order; each "from" must occur in the document.
using TextEdits = std::vector<std::pair<std::string, std::string>>;

// A settings document with every required element; primaries and the other switches off.
std::string ValidScenarioXml();
// Three policy issues (the first with scandals) and the leadership attribute.
std::string ValidIssuesXml();
// A nation with one seat-level region whose issue centres cover every issue of the issues
// document (each at the centre, medium profile); a general election with an empty ballot.
std::string MinimalPoliticalUnitsXml(const std::string& issuesXml);
std::string ApplyEdits(std::string text, const TextEdits& edits);

// Writes the eleven documents into the folder and loads them: the two given, the political units
// of MinimalPoliticalUnitsXml, no parties, and of the others the least each reader accepts (with
// the activities' one picture).
std::unique_ptr<TScenarioData> WriteScenario(const TempFolder& folder, const std::string& scenarioXml,
                                             const std::string& issuesXml);

// Builds a game from the two documents and expects it refused with a scenario error at the given
// element path in the named file (e.g. "issues.xml").
void ExpectScenarioRefused(const std::string& scenarioXml, const std::string& issuesXml,
                           const std::string& path, const std::string& fileName);
