// The strip of player pictures (every player's two flags, two portraits and party picture side by
// side) and the drawing of one player's picture from it, or of a flag painted in its colours.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "util/Errors.h"
#include "util/ErrorReporter.h"
#include "util/Numbers.h"
#include "util/Paths.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The kind numbers 0 to 4 below are also the order of the columns in the strip, so they index both
// pictureSizes and the strip's layout.
constexpr int kKindCount = TPlayer::kPictureCount;
constexpr int kLeaderFlag = 0;
constexpr int kLargePortrait = 1;
constexpr int kSmallPortrait = 2;
constexpr int kPartyPicture = 3;
constexpr int kRunningMateFlag = 4;

// Both flag files are resolved against the program's folder, not the scenario's, so every scenario
// shares them.
const char* const kLeaderFlagFile = "graphics/map_icons/flag_president_blue.bmp";
const char* const kRunningMateFlagFile = "graphics/map_icons/flag_veep_red.bmp";
// Portrait names from each candidate are resolved inside this folder under the scenario's folder.
const char* const kPortraitFolder = "party_images/candidates";

constexpr int kPoleGrey = 0x808080;
constexpr int kPoleWhite = 0xFFFFFF;

// pictureSizes holds a width and height pair per kind: kind k's width is at 2k and its height at
// 2k+1, so the party picture (kind 3) uses entries 6 and 7.
int pictureWidth(const TPlayer& player, int kind) { return player.pictureSizes[static_cast<size_t>(2 * kind)]; }
int pictureHeight(const TPlayer& player, int kind) { return player.pictureSizes[static_cast<size_t>(2 * kind + 1)]; }

// Where the kind's column starts in a strip of playerCount players: the widths of the kinds
// before it, once per player.
int columnStart(const TPlayer& player, int kind, int playerCount)
{
    // With widths 30, 60, 20, 40, 30 and 4 players, the small-portrait column (kind 2) starts at
    // (30 + 60) * 4 = 360, and player i's cell in it at 360 + 20 * i.
    int start = 0;
    for (int k = 0; k < kind; ++k)
        start += pictureWidth(player, k);
    return start * playerCount;
}

// A flag's pole beside its cell: a grey line and a white one, from one pixel below the top to
// four pixels above the bottom.
void drawPole(DrawingSurface& target, int x, int y, int w, int h)
{
    // The pole lies just right of the w-wide cell, at x+w and x+w+1; with h = 20 it covers rows
    // y+1 to y+16.
    target.DrawRectangle({x + w, y + 1, 1, h - 4}, kPoleGrey, kPoleGrey);
    target.DrawRectangle({x + w + 1, y + 1, 1, h - 4}, kPoleWhite, kPoleWhite);
}

// A rectangle given by its edges, right and bottom excluded.
PixelRect edges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

}  // namespace

// One picture that could not be read: the player and kind it was for, the path or plain name
// tried, and the reason. drawPlayerStrip gathers these and its callers report them.
struct TGameXml::UnreadablePicture {
    const TPlayer* player = nullptr;
    int kind = 0;
    std::string file;
    std::string problem;
};

std::string TGameXml::getScenarioFolder() const
{
    // Without a loaded scenario, the saved scenarioPath is resolved inside the program's folder;
    // drawPlayerStrip catches a PathError from this.
    if (scenario && scenario->IsLoaded())
        return scenario->GetFolder();
    return ResolveInside(GetProgramFolder(), scenarioPath);
}

void TGameXml::drawPlayerStrip(std::vector<UnreadablePicture>& unreadable)
{
    // The old strip is dropped first, so with no players the strip stays empty.
    playerGraphics = Bitmap();
    if (players.empty())
        return;
    const TPlayer& first = *players.front();
    const int count = static_cast<int>(players.size());
    int widthSum = 0;
    for (int kind = 0; kind < kKindCount; ++kind)
        widthSum += pictureWidth(first, kind);
    // Every cell is sized from the first player's pictureSizes, and the strip is as tall as the
    // party picture. With the widths above and 4 players it is 4 * 180 = 720 wide.
    playerGraphics = Bitmap(count * widthSum, pictureHeight(first, kPartyPicture));

    // Each file is read once per rebuild: the flags serve every player.
    struct Loaded {
        Bitmap picture;
        bool readable = false;
    };
    // Keys join folder and name with a newline, so one name in two folders is loaded twice. Failed
    // reads are cached too, so each bad file is listed only once per rebuild.
    std::map<std::string, Loaded> files;
    const auto load = [&](const TPlayer& player, int kind, const std::string& folder,
                          const std::string& name) -> const Bitmap* {
        const std::string key = folder + "\n" + name;
        auto found = files.find(key);
        if (found == files.end()) {
            Loaded loaded;
            std::string path = name;
            // The folder is empty only when the portrait folder could not be resolved. The plain
            // name is then recorded and cached as unreadable.
            if (folder.empty()) {
                unreadable.push_back({&player, kind, path, "the scenario's folder is not known"});
                files.emplace(key, std::move(loaded));
                return nullptr;
            }
            try {
                path = ResolveInside(folder, name);
                loaded.picture = Bitmap::LoadFromFile(path);
                loaded.readable = true;
            } catch (const FileOpenError& error) {
                unreadable.push_back({&player, kind, path, error.what()});
            } catch (const PathError& error) {
                unreadable.push_back({&player, kind, path, error.what()});
            }
            // Reached after a failed read as well; loaded.readable then stays false and later
            // lookups return null without a new entry.
            found = files.emplace(key, std::move(loaded)).first;
        }
        return found->second.readable ? &found->second.picture : nullptr;
    };

    const std::string programFolder = GetProgramFolder();
    std::string portraitFolder;
    try {
        // On a PathError portraitFolder stays empty, which load treats as an unknown folder.
        portraitFolder = ResolveInside(getScenarioFolder(), kPortraitFolder);
    } catch (const PathError&) {
        // A saved scenario path leading out of the program's folder: the portraits stay white
        // and each is listed below under its plain name.
    }
    // The outer loop walks the kinds and the inner loop the players, so each kind's column holds
    // every player's cell side by side.
    for (int kind = 0; kind < kKindCount; ++kind) {
        const int start = columnStart(first, kind, count);
        for (int i = 0; i < count; ++i) {
            const TPlayer& player = *players[static_cast<size_t>(i)];
            const TLeader* candidate = player.leader.get();
            const Bitmap* picture = nullptr;
            switch (kind) {
            case kLeaderFlag:
                picture = load(player, kind, programFolder, kLeaderFlagFile);
                break;
            case kLargePortrait:
                // A player without a leader gets no portrait and no entry in unreadable; the cell
                // is left as the fresh strip had it.
                picture = candidate ? load(player, kind, portraitFolder, candidate->largePicture) : nullptr;
                break;
            case kSmallPortrait:
                picture = candidate ? load(player, kind, portraitFolder, candidate->smallPicture) : nullptr;
                break;
            case kPartyPicture:
                // The party picture is already held by the party, so it is copied directly and can
                // never be listed as unreadable.
                picture = candidate && candidate->party ? &candidate->party->picture : nullptr;
                break;
            case kRunningMateFlag:
                picture = load(player, kind, programFolder, kRunningMateFlagFile);
                break;
            default:
                break;
            }
            if (!picture)
                continue;
            // At its own size, cut to the cell so that no picture spills into its neighbour's.
            const int width = std::min(picture->Width(), pictureWidth(first, kind));
            const int height = std::min(picture->Height(), pictureHeight(first, kind));
            playerGraphics.CopyPicture(*picture, {0, 0, width, height}, start + pictureWidth(first, kind) * i, 0);
        }
    }
}

void TGameXml::buildPlayerGraphics()
{
    // Every unreadable picture, flag or portrait, goes to the internal error report.
    std::vector<UnreadablePicture> unreadable;
    drawPlayerStrip(unreadable);
    for (const UnreadablePicture& picture : unreadable)
        ReportInternalError("TGameXml::buildPlayerGraphics",
                            "the picture " + picture.file + " cannot be read: " + picture.problem);
}

void TGameXml::buildFirstPlayerGraphics()
{
    std::vector<UnreadablePicture> unreadable;
    drawPlayerStrip(unreadable);
    // Portraits belong to the scenario, so each unreadable one is also failed on the candidate's
    // image_large or image_small element. The loop below then reports every entry, portraits
    // included.
    for (const UnreadablePicture& picture : unreadable) {
        const TLeader* candidate = picture.player->leader.get();
        if (candidate && (picture.kind == kLargePortrait || picture.kind == kSmallPortrait)) {
            const char* element = picture.kind == kLargePortrait ? "image_large" : "image_small";
            findLeaderElement(candidate->party, candidate)
                .Child(element)
                .Fail("the portrait '" + picture.file + "' of candidate '" + candidate->name +
                      "' cannot be read: " + picture.problem);
        }
    }
    // The program's own flags are no part of the scenario: a missing one only leaves its cells white.
    for (const UnreadablePicture& picture : unreadable)
        ReportInternalError("TGameXml::buildPlayerGraphics",
                            "the picture " + picture.file + " cannot be read: " + picture.problem);
}

void TGameXml::drawPlayerGraphic(int kind, const TPlayer* player, DrawingSurface& target, int x, int y,
                                 bool transparent, bool drawn, bool smallSize) const
{
    if (!player)
        return;
    int width = 0;
    int height = 0;
    int sourceX = 0;
    const int count = static_cast<int>(players.size());
    // Full size works for any kind. Small size is allowed only for the two flags, and both then
    // read from the leader flag's column.
    if (kind >= 0 && kind < kKindCount && !smallSize) {
        width = pictureWidth(*player, kind);
        height = pictureHeight(*player, kind);
        // player->index picks the player's cell within the kind's column, matching the order
        // drawPlayerStrip used.
        sourceX = columnStart(*player, kind, count) + width * player->index;
    } else if ((kind == kLeaderFlag || kind == kRunningMateFlag) && smallSize) {
        // Small size takes 4/5 of the leader flag's size: 30 by 20 becomes 24 by 16. The top-left
        // part of the cell is cut, not scaled.
        width = pictureWidth(*player, kLeaderFlag) * 4 / 5;
        height = pictureHeight(*player, kLeaderFlag) * 4 / 5;
        sourceX = columnStart(*player, kLeaderFlag, count) + pictureWidth(*player, kLeaderFlag) * player->index;
    } else {
        ReportInternalError("error", "error in TGameXml::drawPlayerGraphic");
        return;
    }

    const TParty* party = player->leader ? player->leader->party : nullptr;
    // A player without a party is drawn in colour 0.
    const int colour = party ? party->mediumColour : 0;
    const int fill = AdjustColorBrightness(colour, false, 25);
    const int line = AdjustColorBrightness(colour, false, 100);
    // The drawn leader flag is three boxes: the left and right thirds start one pixel down, and
    // the centre sits one pixel higher, one pixel wider on each side, filled with the party
    // colour. For w = 30 and h = 20 the left box spans x to x+10 and rows y+1 to y+11.
    if (drawn && kind == kLeaderFlag) {
        const int w = width;
        const int h = height;
        target.DrawRectangle(edges(x, y + 1, x + w / 3, y + 1 + h / 2), line, fill);
        target.DrawRectangle(edges(x + 2 * w / 3, y + 1, x + w, y + 1 + h / 2), line, fill);
        target.DrawRectangle(edges(x + w / 3 - 1, y, x + 2 * w / 3 + 1, y + h / 2), line, colour);
        drawPole(target, x, y, w, h);
        return;
    }
    if (drawn && kind == kRunningMateFlag) {
        // The running mate's flag is a four-sided outline at fixed offsets, independent of the
        // cell size. It is flood-filled from inside, at x+8, y+8, up to the line colour.
        target.DrawLine(x + 16, y + 2, x + 4, y + 10, line);
        target.DrawLine(x + 4, y + 10, x + 4, y + 12, line);
        target.DrawLine(x + 4, y + 12, x + 16, y + 12, line);
        target.DrawLine(x + 16, y + 12, x + 16, y + 2, line);
        target.FloodFillToBorder(x + 8, y + 8, line, colour);
        drawPole(target, x, y, width, height);
        return;
    }
    // Otherwise the player's cell is copied from the strip, with the keyed copy when transparency
    // is asked for.
    const PixelRect cell{sourceX, 0, width, height};
    if (transparent)
        target.CopyPictureKeyed(playerGraphics, cell, x, y);
    else
        target.CopyPicture(playerGraphics, cell, x, y);
}

void TGameXml::drawPlayerGraphicSimple(int kind, const TPlayer* player, DrawingSurface& target, int x, int y,
                                       bool transparent) const
{
    // Always copies the full-size picture from the strip: nothing is drawn and small size is off.
    drawPlayerGraphic(kind, player, target, x, y, transparent, false, false);
}
