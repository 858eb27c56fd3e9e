// The shipped scenario passes its completeness check, and damaged copies of it fail naming the
// file and the element at fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "scenario/ScenarioCompleteness.h"
#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "xml/ScenarioCheck.h"

namespace {

const std::string kGame = QUORVANE_GAME_DIR;
const std::string kScenario = QUORVANE_DEFAULT_SCENARIO;

// Reads the whole file in binary, so line endings come back unchanged; a file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Only the first occurrence of from is replaced. If from is absent, the fatal assertion returns
// from this helper alone: the test is marked failed but goes on, with the file left as it was.
void replaceOnce(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = readFile(path);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The edited text replaces the old contents because the file is truncated first.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the program folder's scenario and backgrounds to damage.
struct ScenarioCopy {
    TempFolder temp;
    std::string folder;
    ScenarioCopy() {
        namespace fs = std::filesystem;
        folder = temp.Path() + "/scenarios/" + kScenario;
        // The parents are made first: a recursive fs::copy of a directory creates the target
        // folder itself but not the folders above it.
        fs::create_directories(temp.Path() + "/graphics/scenario-specific");
        fs::create_directories(temp.Path() + "/scenarios");
        fs::copy(kGame + "/scenarios/" + kScenario, folder, fs::copy_options::recursive);
        fs::copy(kGame + "/graphics/scenario-specific/default", temp.Path() + "/graphics/scenario-specific/default",
                 fs::copy_options::recursive);
    }
};

}  // namespace

// A ScenarioError becomes a failure that shows its file, path and problem; other exception types
// are not caught here.
TEST(ScenarioCompleteness, ShippedScenarioPasses) {
    try {
        CheckScenarioCompleteness(kGame, kScenario, "default");
    } catch (const ScenarioError& error) {
        FAIL() << error.File() << " " << error.Path() << ": " << error.Problem();
    }
}

TEST(ScenarioCompleteness, DamagedCopiesFailNamingFileAndElement) {
    struct Damage {
        const char* what;
        std::function<void(const std::string& folder)> apply;
        const char* file;
        const char* path;  // the element path the error must name (a prefix is enough)
    };
    // Each case makes one small edit. For the shares case only the first starting_percentage gains
    // a leading 1, so a value such as 30 becomes 130 and that unit's shares no longer total 100.
    // The picture case overwrites the issue picture with a 16 by 16 bitmap.
    const Damage damages[] = {
        {"a seat's percentages dropped",
         [](const std::string& f) { replaceOnce(f + "/percentages.xml", "<political_unit id=\"NTV-03\">", "<political_unit id=\"gone\">"); },
         "percentages.xml", "percentages/political_units"},
        {"MED quality removed",
         [](const std::string& f) { replaceOnce(f + "/ads.xml", "<name>MED</name>", "<name>MEDIUM</name>"); },
         "ads.xml", "ads/ad[id=pos]/ad_qualities"},
        {"Barnstorming renamed",
         [](const std::string& f) { replaceOnce(f + "/activities.xml", "<name>Barnstorming</name>", "<name>Barn Storm</name>"); },
         "activities.xml", "activities/leaders/activity[id=barn_storming]/name"},
        {"a portrait deleted",
         [](const std::string& f) { std::filesystem::remove(f + "/party_images/candidates/ht2_large.bmp"); },
         "parties.xml", "parties/party[id=hth]/leaders/leader[id=ht2]/image_large"},
        {"an issue picture of the wrong size",
         [](const std::string& f) { Bitmap(16, 16).SaveToFile(f + "/issue_images/cnl.bmp"); },
         "issues.xml", "issues/issue[id=cnl]"},
        {"a ballot naming no party",
         [](const std::string& f) { replaceOnce(f + "/political_units.xml", "<party id=\"grv\"", "<party id=\"grx\""); },
         "political_units.xml", "political_units/political_unit[id=Tessarine]/political_units/political_unit[id=Northvane]"},
        {"shares that do not sum to 100",
         [](const std::string& f) { replaceOnce(f + "/percentages.xml", "<starting_percentage>", "<starting_percentage>1"); },
         "percentages.xml", "percentages/political_units/region[id=Northvane]/political_unit[id=NTV-01]/parties"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Built inside the loop, so each damage is applied to an undamaged copy.
        ScenarioCopy copy;
        damage.apply(copy.folder);
        try {
            CheckScenarioCompleteness(copy.temp.Path(), kScenario, "default");
            // Reached only when the check returned without throwing, which means the damage went
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ScenarioError& error) {
            // The file only has to contain the expected name, so a full path ending in
            // percentages.xml matches.
            EXPECT_NE(error.File().find(damage.file), std::string::npos) << error.File();
            // rfind with position 0 tests "starts with", so a deeper path that begins with the
            // expected one also passes.
            EXPECT_EQ(error.Path().rfind(damage.path, 0), 0u) << error.Path() << ": " << error.Problem();
        }
    }
}
