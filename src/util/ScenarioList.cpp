#include "util/ScenarioList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/Errors.h"
#include "util/Paths.h"

namespace fs = std::filesystem;

namespace {
bool containsIgnoringCase(const StringList& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return EqualsIgnoreCase(entry, name); });
}
}  // namespace

std::string LoadScenarioList(StringList& lines, const std::string& fileName, const std::string& scenariosFolder)
{
    lines.clear();
    // One line per problem, each said once however often its entry is written.
    StringList problems;
    const auto report = [&problems](const std::string& problem) {
        if (std::find(problems.begin(), problems.end(), problem) == problems.end())
            problems.push_back(problem);
    };
    StringList listed;
    try {
        listed = LoadSmallTextFile(ResolvePathCase(fileName));
    } catch (const FileOpenError& error) {
        report(error.what());
    }
    CleanTextLines(listed);
    for (std::string& entry : listed) {
        if (!entry.empty() && (entry.back() == '/' || entry.back() == '\\'))
            entry.pop_back();
        // Each entry names one folder inside the scenarios folder, nothing else.
        if (!IsSinglePathComponent(entry)) {
            report(fileName + ": '" + entry + "' is not a scenario folder name.");
            continue;
        }
        std::error_code typeError;
        if (!fs::is_directory(ResolvePathCase(scenariosFolder + "/" + entry), typeError)) {
            report(fileName + ": there is no scenario folder '" + entry + "'.");
            continue;
        }
        lines.push_back(entry);
    }

    StringList further;
    std::error_code error;
    for (fs::directory_iterator it(ResolvePathCase(scenariosFolder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        if (!containsIgnoringCase(lines, name) && !containsIgnoringCase(further, name))
            further.push_back(name);
    }
    std::sort(further.begin(), further.end());
    lines.insert(lines.end(), further.begin(), further.end());

    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "\n") + problem;
    return text;
}
