// The strip of player pictures and the drawing of one player's picture: cells by kind and
// position, the rebuild after a player leaves, the painted flags, and pictures that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MiniGame.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "util/Numbers.h"
#include "util/Paths.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

constexpr int kStripGreen = 0x00FF00;

// One colour per portrait, by candidate: large, small.
struct Portrait {
    const char* leader;
    int large;
    int small;
};
const Portrait kPortraits[] = {
    {"la1", 0x0000A0, 0x0000C0},
    {"lb1", 0x00A000, 0x00C000},
    {"lc1", 0xA00000, 0xC00000},
};

// Mini with parties a, b and c played, primaries off, each portrait a plain square of its colour.
struct StripGame {
    StripGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        scenario = LoadMini(folder, {}, choices);
        for (const Portrait& p : kPortraits) {
            writePicture(std::string(p.leader) + "-large.bmp", Bitmap(75, 87, p.large));
            writePicture(std::string(p.leader) + "-small.bmp", Bitmap(32, 32, p.small));
        }
        game = std::make_unique<TGameXml>(scenario.get(), false);
    }
    void writePicture(const std::string& name, const Bitmap& picture) const
    {
        picture.SaveToFile(folder.MakeFolder("party_images/candidates") + "/" + name);
    }
    TPlayer* player(int i) const { return game->getPlayer(i); }
    // The player's picture of the kind drawn alone onto a green picture.
    Bitmap drawn(int kind, const TPlayer* who, bool transparent = false, bool painted = false,
                 bool smallSize = false) const
    {
        Bitmap target(110, 110, kStripGreen);
        game->drawPlayerGraphic(kind, who, target, 0, 0, transparent, painted, smallSize);
        return target;
    }
    TempFolder folder;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
};

Bitmap programFlag(const std::string& name)
{
    return Bitmap::LoadFromFile(ResolveInside(GetProgramFolder(), "graphics/map_icons/" + name));
}

}  // namespace

TEST(PlayerGraphics, TheStripHoldsFiveColumnsOfCellsInPlayerOrder)
{
    StripGame strip;
    const Bitmap& picture = strip.game->getPlayerGraphics();
    ASSERT_EQ(picture.Width(), 726);
    ASSERT_EQ(picture.Height(), 101);

    const Bitmap leaderFlag = programFlag("flag_president_blue.bmp");
    const Bitmap mateFlag = programFlag("flag_veep_red.bmp");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TParty* party = strip.player(i)->leader->party;
        struct Cell {
            int left;
            int width;
            int height;
            int colour;  // the picture's colour at the probe, or -1 to take it from the source
            const Bitmap* source;
        };
        const Cell cells[] = {
            {17 * i, 17, 25, -1, &leaderFlag},
            {51 + 75 * i, 75, 87, kPortraits[i].large, nullptr},
            {276 + 32 * i, 32, 32, kPortraits[i].small, nullptr},
            {372 + 101 * i, 101, 101, -1, &party->picture},
            {675 + 17 * i, 17, 25, -1, &mateFlag},
        };
        for (const Cell& cell : cells) {
            SCOPED_TRACE(cell.left);
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{cell.width - 1, cell.height - 1}, std::pair{5, 9}}) {
                const int expected = cell.source ? cell.source->GetPixel(x, y) : cell.colour;
                EXPECT_EQ(picture.GetPixel(cell.left + x, y), expected) << x << "," << y;
            }
            // Below a short cell the strip stays white.
            if (cell.height < 101) {
                EXPECT_EQ(picture.GetPixel(cell.left, cell.height), Bitmap::White);
            }
        }
    }
    // The third player's small portrait starts at 3 x 92 + 2 x 32.
    EXPECT_EQ(picture.GetPixel(340, 0), kPortraits[2].small);
    EXPECT_EQ(picture.GetPixel(339, 0), kPortraits[1].small);
}

TEST(PlayerGraphics, EachPlayerDrawsItsOwnCellAlsoAfterAPlayerLeaves)
{
    StripGame strip;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip.drawn(2, strip.player(i)).GetPixel(0, 0), kPortraits[i].small);
        EXPECT_EQ(strip.drawn(1, strip.player(i)).GetPixel(74, 86), kPortraits[i].large);
        // Only the cell is copied.
        EXPECT_EQ(strip.drawn(2, strip.player(i)).GetPixel(32, 0), kStripGreen);
    }

    InternalErrorRecorder errors;
    strip.game->removePlayer(strip.player(0));
    ASSERT_EQ(strip.game->getPlayerCount(), 2);
    EXPECT_EQ(strip.game->getPlayerGraphics().Width(), 2 * 242);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip.drawn(2, strip.player(i)).GetPixel(10, 10), kPortraits[i + 1].small);
        EXPECT_EQ(strip.drawn(1, strip.player(i)).GetPixel(10, 10), kPortraits[i + 1].large);
    }
    EXPECT_EQ(errors.Count(), 0u);

    // The last players gone: an empty strip.
    strip.game->removePlayer(strip.player(0));
    strip.game->removePlayer(strip.player(0));
    EXPECT_TRUE(strip.game->getPlayerGraphics().IsEmpty());
    EXPECT_EQ(errors.Count(), 0u);
}

TEST(PlayerGraphics, TheKeyedCopyLeavesTheTargetWhereThePictureIsWhite)
{
    StripGame strip;
    const Bitmap flag = programFlag("flag_president_blue.bmp");
    // A white and a coloured pixel of the flag.
    int whiteX = -1, whiteY = -1, inkX = -1, inkY = -1;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 17; ++x) {
            if (flag.GetPixel(x, y) == Bitmap::White && whiteX < 0) {
                whiteX = x;
                whiteY = y;
            } else if (flag.GetPixel(x, y) != Bitmap::White && inkX < 0) {
                inkX = x;
                inkY = y;
            }
        }
    ASSERT_GE(whiteX, 0);
    ASSERT_GE(inkX, 0);
    const Bitmap keyed = strip.drawn(0, strip.player(1), true);
    const Bitmap plain = strip.drawn(0, strip.player(1), false);
    EXPECT_EQ(keyed.GetPixel(whiteX, whiteY), kStripGreen);
    EXPECT_EQ(plain.GetPixel(whiteX, whiteY), Bitmap::White);
    EXPECT_EQ(keyed.GetPixel(inkX, inkY), flag.GetPixel(inkX, inkY));
    EXPECT_EQ(plain.GetPixel(inkX, inkY), flag.GetPixel(inkX, inkY));
    // The small size of a flag copies the first four fifths of the leader's flag cell.
    const Bitmap small = strip.drawn(4, strip.player(1), false, false, true);
    EXPECT_EQ(small.GetPixel(12, 19), flag.GetPixel(12, 19));
    EXPECT_EQ(small.GetPixel(13, 0), kStripGreen);
    EXPECT_EQ(small.GetPixel(0, 20), kStripGreen);
}

TEST(PlayerGraphics, PaintedFlagsUseThePartyColours)
{
    StripGame strip;
    TPlayer* who = strip.player(1);
    who->leader->party->mediumColour = 0x4080C0;
    const int c = 0x4080C0;
    const int fill = AdjustColorBrightness(c, false, 25);
    const int line = AdjustColorBrightness(c, false, 100);
    const int grey = 0x808080;

    // The candidate's flag, 17 x 25: two side pieces, a middle piece and the pole.
    const Bitmap flag = strip.drawn(0, who, false, true);
    struct Probe {
        int x;
        int y;
        int colour;
    };
    const Probe flagProbes[] = {
        {0, 0, kStripGreen},   {0, 1, line},   {1, 2, fill},   {4, 12, line}, {5, 13, kStripGreen},
        {4, 0, line},     {6, 5, c},      {11, 11, line}, {12, 0, kStripGreen}, {11, 2, line},
        {12, 2, fill},    {16, 12, line}, {16, 13, kStripGreen},
        {17, 0, kStripGreen},  {17, 1, grey},  {17, 21, grey}, {17, 22, kStripGreen}, {18, 1, Bitmap::White},
        {18, 21, Bitmap::White}, {19, 5, kStripGreen},
    };
    for (const Probe& p : flagProbes)
        EXPECT_EQ(flag.GetPixel(p.x, p.y), p.colour) << "flag " << p.x << "," << p.y;

    // The running mate's pennant, small: the pole at x + 13 from y + 1 to y + 16.
    const Bitmap pennant = strip.drawn(4, who, false, true, true);
    const Probe pennantProbes[] = {
        {16, 2, line},  {4, 10, line},  {4, 12, line}, {10, 12, line}, {16, 8, line},
        {8, 8, c},      {11, 11, c},    {5, 11, c},
        {8, 4, kStripGreen}, {3, 11, kStripGreen}, {8, 13, kStripGreen}, {17, 8, kStripGreen},
        {13, 0, kStripGreen}, {13, 1, grey}, {13, 16, grey}, {13, 17, kStripGreen}, {14, 1, Bitmap::White},
        {14, 16, Bitmap::White}, {14, 17, kStripGreen},
    };
    for (const Probe& p : pennantProbes)
        EXPECT_EQ(pennant.GetPixel(p.x, p.y), p.colour) << "pennant " << p.x << "," << p.y;
}

TEST(PlayerGraphics, AnUnknownKindIsReportedAndDrawsNothing)
{
    StripGame strip;
    for (const auto& [kind, smallSize] : {std::pair{5, false}, std::pair{-1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(kind);
        InternalErrorRecorder errors;
        EXPECT_TRUE(strip.drawn(kind, strip.player(0), false, false, smallSize) == Bitmap(110, 110, kStripGreen));
        ASSERT_EQ(errors.Count(), 1u);
        EXPECT_EQ(errors.Reports()[0].caption, "error");
        EXPECT_EQ(errors.Reports()[0].text, "error in TGameXml::drawPlayerGraphic");
    }
}

TEST(PlayerGraphics, AnUnreadablePortraitRefusesTheScenario)
{
    const std::string leader = "parties/party[id=pa]/leaders/leader[id=la1]";
    ExpectMiniRefused({{"parties.xml", {{"<image_small>la1-small.bmp</image_small>",
                                         "<image_small>missing.bmp</image_small>"}}}},
                      leader + "/image_small", "parties.xml");
    ExpectMiniRefused({{"parties.xml", {{"<image_large>la1-large.bmp</image_large>",
                                         "<image_large>../scenario.xml</image_large>"}}}},
                      leader + "/image_large", "parties.xml");

    TempFolder folder;
    const auto scenario = LoadMini(folder);
    folder.Write("party_images/candidates/la1-large.bmp", "not a picture");
    try {
        TGameXml game(scenario.get(), false);
        ADD_FAILURE() << "the game was built";
    } catch (const ScenarioError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("la1-large.bmp"), std::string::npos) << message;
        EXPECT_NE(message.find("'la1'"), std::string::npos) << message;
    }
}

TEST(PlayerGraphics, ARebuildLeavesUnreadablePicturesWhiteAndReportsEachFileOnce)
{
    StripGame strip;
    // The third player's portrait goes missing after the game was built.
    std::filesystem::remove(strip.folder.Path() + "/party_images/candidates/lc1-small.bmp");
    {
        InternalErrorRecorder errors;
        strip.game->removePlayer(strip.player(0));
        ASSERT_EQ(errors.Count(), 1u);
        EXPECT_EQ(errors.Reports()[0].caption, "TGameXml::buildPlayerGraphics");
        EXPECT_NE(errors.Reports()[0].text.find("lc1-small.bmp"), std::string::npos);
        EXPECT_EQ(strip.drawn(2, strip.player(1)).GetPixel(10, 10), Bitmap::White);
        // A white cell copied with the key leaves the target as it was.
        EXPECT_EQ(strip.drawn(2, strip.player(1), true).GetPixel(10, 10), kStripGreen);
        EXPECT_EQ(strip.drawn(2, strip.player(0)).GetPixel(10, 10), kPortraits[1].small);
    }

    // Without the program's flags every player's flag cell is white, each file reported once.
    const std::string programFolder = GetProgramFolder();
    TempFolder empty;
    SetProgramFolder(empty.Path());
    InternalErrorRecorder errors;
    strip.game->removePlayer(strip.player(0));
    SetProgramFolder(programFolder);
    EXPECT_EQ(errors.Count(), 3u);  // the two flags and the damaged portrait
    EXPECT_EQ(strip.drawn(0, strip.player(0)).GetPixel(3, 3), Bitmap::White);
}
