/*
 * Draws the campaign map onto a bitmap: region fills coloured from poll results, candidate routes,
 * leader and crusader flags, region labels, ballot marks, ad pins and momentum arrows. main_map
 * reads the current player, primaries view, primary party and polls through host_, and treats the
 * root unit's direct children as the regions. Draw picks the overlays from the viewing mode and
 * the hovered help hint, painting routes and the selection disc first. fillToBorder and UnitAnchor
 * turn outline points into filled areas and marker positions. The file also holds
 * MainGraphics::SetMap.
 */
#include "screens/main/MainMap.h"

#include <QImage>
#include <cmath>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/Activity.h"
#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/CanvasSurface.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "util/NumberList.h"
#include "util/Numbers.h"

using platform::BrushStyle;
using platform::Canvas;

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor LabelOutline = 0xC0C0C0;
constexpr TColor SelectionFill = 0xFF0000;
constexpr TColor SelectionPen = 0xFFFF80;
constexpr int GraphicLeaderFlag = 0;
constexpr int GraphicRunningMateFlag = 4;
const char* const LockPicture = "graphics/general/english/main/lock2.bmp";
const char* const BallotXPicture = "graphics/general/english/main/BallotX.bmp";
const char* const BallotCheckPicture = "graphics/general/english/main/BallotCheckmark.bmp";

// A unit named by a location: a region of the nation first, else any unit of that name.
TPoliticalUnit* unitNamed(TGameXml& game, const std::string& name)
{
    // Returns nullptr for an empty name, a missing root, or a name neither search finds. A direct
    // child of the root is tried first, so a region wins over another unit with the same name.
    TPoliticalUnit* root = game.getRootUnit();
    if (!root || name.empty())
        return nullptr;
    if (TPoliticalUnit* unit = root->FindChildByName(name))
        return unit;
    return root->FindUnitByName(name);
}

std::vector<TPoliticalUnit*> regionsOf(TGameXml& game)
{
    // Holds the root's direct children in child order. Without a root it is empty, so every
    // per-region drawer then draws nothing.
    std::vector<TPoliticalUnit*> regions;
    if (TPoliticalUnit* root = game.getRootUnit())
        for (int i = 0; i < root->getChildCount(); ++i)
            regions.push_back(root->GetChild(i));
    return regions;
}

TPlayer* playerOf(TGameXml& game, const TLeader* candidate)
{
    // Players are found by their leader's name; a null candidate gives no player.
    return candidate ? game.getPlayerByLeaderName(candidate->name) : nullptr;
}

// A picture of the program's own, loaded once per drawing; none when it cannot be read.
std::unique_ptr<platform::Bitmap> loadMark(const char* name)
{
    auto picture = std::make_unique<platform::Bitmap>();
    try {
        picture->LoadFromFile(name);
    } catch (const std::exception&) {
        return nullptr;
    }
    picture->Transparent = true;
    return picture;
}

// Raises the unit's marker counter by one and returns it, so markers in one unit stack.
int bump(TNumberList<int>& counters, const TPoliticalUnit* unit)
{
    // Counters are tagged by unit pointer, and the first marker in a unit gets 1, the next 2.
    // Callers shift 2 left and 4 down per step, so n = 1 draws at anchor + (−14, −21) and n = 2 at
    // anchor + (−16, −17).
    const int i = counters.IndexOfTag(unit);
    if (i < 0) {
        counters.Add(1, const_cast<TPoliticalUnit*>(unit));
        return 1;
    }
    counters.SetValue(i, counters.GetValue(i) + 1);
    return counters.GetValue(i);
}

// Paints the 4-connected area of non-black pixels around (x, y), up to the black borders: every
// pixel, or with hatch only those on the canvas's forward-diagonal hatch lines. A black start or
// one outside the picture paints nothing. Works on the picture's rows directly: the map is filled
// once per listed point on every redraw.
void fillToBorder(platform::Bitmap& bitmap, int x, int y, TColor colour, bool hatch, std::vector<unsigned char>& seen,
                  std::vector<int>& stack)
{
    QImage& image = bitmap.Image();
    const int width = image.width();
    const int height = image.height();
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const auto isBlack = [&](int px, int py) {
        // Only the RGB bits are tested, so alpha never makes a pixel count as non-black.
        return (reinterpret_cast<const QRgb*>(image.constScanLine(py))[px] & 0xFFFFFF) == 0;
    };
    if (isBlack(x, y))
        return;
    // seen is reset to cover the whole picture on each call. FillUnits passes the same buffers in,
    // so their storage is kept across the many fills of one redraw.
    seen.assign(static_cast<size_t>(width) * height, 0);
    std::vector<int>& area = stack;
    area.clear();
    // The search is iterative over an explicit stack. Each pixel is marked seen when it is pushed,
    // so it is queued at most once.
    std::vector<int> pending{y * width + x};
    seen[static_cast<size_t>(y) * width + x] = 1;
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        area.push_back(at);
        // Indices are row-major (at = y × width + x), so 805 in a 100-wide picture is (5, 8).
        const int px = at % width;
        const int py = at / width;
        const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                continue;
            const size_t index = static_cast<size_t>(n[1]) * width + n[0];
            if (seen[index] || isBlack(n[0], n[1]))
                continue;
            seen[index] = 1;
            pending.push_back(static_cast<int>(index));
        }
    }
    const QRgb paint = ToQRgb(colour);
    for (const int at : area) {
        const int px = at % width;
        const int py = at / width;
        // Hatching keeps pixels where x − y is a multiple of 8, such as (8, 0), (9, 1) and (0, 8);
        // negative differences also qualify, since −8 & 7 is 0.
        if (hatch && ((px - py) & 7) != 0)
            continue;
        reinterpret_cast<QRgb*>(image.scanLine(py))[px] = paint;
    }
}

}  // namespace

bool UnitAnchor(const TPoliticalUnit* unit, TIntPoint& anchor)
{
    const TPoliticalUnitDescription* description = unit ? unit->GetDescription() : nullptr;
    if (!description)
        return false;
    // Points with x == −1 are passed over, and the first other point becomes the anchor. Returns
    // false for a null unit, no description, or no such point.
    for (const TIntPoint& point : description->outline) {
        if (point.x != -1) {
            anchor = point;
            return true;
        }
    }
    return false;
}

void FillToBorder(platform::Bitmap& bitmap, int x, int y, TColor colour)
{
    // Uses fresh buffers on each call and no hatching; the per-map loop calls the inner function
    // directly so it can reuse its buffers.
    std::vector<unsigned char> seen;
    std::vector<int> area;
    fillToBorder(bitmap, x, y, colour, false, seen, area);
}

int GetOutlinePointCount(const TPoliticalUnitDescription* description)
{
    return description ? description->GetPointCount() : 0;
}

bool main_map::IsDecided(const TPoliticalUnit* region)
{
    // A region without units of its own is decided by its own election; a child without a general
    // election counts as not resolved.
    if (region->getChildCount() == 0) {
        const TElectionEvent* own = region->GetElectionEventForParty(nullptr);
        return own && own->resolved;
    }
    // With children, the region is decided only once every child's election exists and is
    // resolved; one open child keeps the whole region undecided.
    for (int i = 0; i < region->getChildCount(); ++i) {
        const TElectionEvent* election = region->GetChild(i)->GetElectionEventForParty(nullptr);
        if (!election || !election->resolved)
            return false;
    }
    return true;
}

TParty* main_map::partyOfInterest(TGameXml& game) const
{
    // In primaries view 1 this is the primary being shown; otherwise it is the current player's
    // leader's party, or null when either is missing.
    if (host_.MapPrimariesView() == 1)
        return host_.MapPrimaryParty();
    TPlayer* current = game.getCurrentPlayer();
    return current && current->leader ? current->leader->party : nullptr;
}

bool main_map::partyRunning(TGameXml& game, TPoliticalUnit* region) const
{
    TParty* party = partyOfInterest(game);
    if (!party)
        return false;
    // In primaries view the party's own primary is checked, otherwise the general election (null
    // party). A missing election, ballot or ballot entry counts as not running.
    const TElectionEvent* election =
        region->GetElectionEventForParty(host_.MapPrimariesView() == 1 ? party : nullptr);
    const TPartyOnBallot* entry = election && election->ballot ? election->ballot->GetPartyOnBallot(party) : nullptr;
    return entry && entry->running;
}

TColor main_map::RegionColor(TGameXml& game, TPoliticalUnit* region, int viewingMode, TPollData* poll,
                             int byCandidate, int* raceClass, const TParty** leading) const
{
    // Without a poll, the class is 0 and no party leads.
    const int status = poll ? poll->GetRaceStatus(region, byCandidate, nullptr) : 0;
    const TParty* party = nullptr;
    if (poll) {
        if (byCandidate == 1) {
            const TLeader* leader = poll->GetLeader(region);
            party = leader ? leader->party : nullptr;
        } else {
            party = poll->GetPartyAtRank(1, region);
        }
    }
    // The out values are set before any early return, so FillUnits gets the class and leader even
    // for a region painted grey.
    if (raceClass)
        *raceClass = status;
    if (leading)
        *leading = party;
    // Decided regions are grey in every mode; this test comes ahead of the mode 5 test.
    if (IsDecided(region))
        return Grey;
    if (viewingMode == 5) {
        TParty* interest = partyOfInterest(game);
        // partyRunning is true only when there is a party of interest, so interest is non-null
        // here.
        return partyRunning(game, region) ? interest->mediumColour : Grey;
    }
    // A record without a leader has no colour to show, whatever its class.
    if (!party)
        return Grey;
    // Without a poll the status is 0 but there is no party, so the region is grey, not white. With
    // a leader, class 0 gives white, 1 to 3 the medium colour, 4 the dark colour, and anything
    // else grey.
    if (status == 0)
        return White;
    if (status >= 1 && status <= 3)
        return party->mediumColour;
    if (status == 4)
        return party->darkColour;
    return Grey;
}

void main_map::FillUnits(platform::Bitmap& bitmap, TGameXml& game, int viewingMode, TPollData* poll, int byCandidate)
{
    // One pair of buffers serves every fill of the redraw.
    std::vector<unsigned char> seen;
    std::vector<int> area;
    for (TPoliticalUnit* region : regionsOf(game)) {
        int status = 0;
        const TParty* leading = nullptr;
        const TColor colour = RegionColor(game, region, viewingMode, poll, byCandidate, &status, &leading);
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        // Every usable outline point seeds its own fill, so each separate piece of a region gets
        // coloured.
        for (const TIntPoint& point : description->outline)
            if (point.x != -1)
                fillToBorder(bitmap, point.x, point.y, colour, false, seen, area);
        // A narrow lead: the second colour's hatch over the first.
        if (viewingMode == 0 && status == 1 && leading && !IsDecided(region)) {
            // Only in viewing mode 0, for class 1 with a leader and an undecided region: the
            // leader's light colour is laid on one pixel in eight over the fill just drawn.
            for (const TIntPoint& point : description->outline)
                if (point.x != -1)
                    fillToBorder(bitmap, point.x, point.y, leading->lightColour, true, seen, area);
        }
    }
}

bool main_map::passesFilter(const TPlayer* player) const
{
    // View 0 shows every player, view 1 only those whose leader is in the shown primary party, and
    // any other view none, so leader and crusader markers then draw nothing.
    const int view = host_.MapPrimariesView();
    if (view == 0)
        return true;
    if (view != 1)
        return false;
    return player && player->leader && player->leader->party == host_.MapPrimaryParty();
}

void main_map::routeSegment(platform::Bitmap& bitmap, const TPoliticalUnit* from, const TPoliticalUnit* to)
{
    TIntPoint a;
    TIntPoint b;
    // Both ends need an anchor, so a null unit or one without an outline draws no segment.
    if (!UnitAnchor(from, a) || !UnitAnchor(to, b))
        return;
    Canvas& canvas = bitmap.canvas();
    const platform::Pen oldPen = canvas.pen;
    // A 2-pixel shadow offset by (1, 1) is drawn first, with the route colour over it.
    canvas.pen = platform::Pen{RouteShadow, 2, platform::PenStyle::Solid};
    canvas.MoveTo(a.x + 1, a.y + 1);
    canvas.LineTo(b.x + 1, b.y + 1);
    canvas.pen.color = RouteColor;
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
    // The old pen is restored, then its width is forced to 1 whatever it was.
    canvas.pen = oldPen;
    canvas.pen.width = 1;
}

void main_map::DrawRoutes(platform::Bitmap& bitmap, TGameXml& game)
{
    TPlayer* player = host_.MapCurrentPlayer();
    TPoliticalUnit* root = game.getRootUnit();
    if (!player || !root)
        return;
    // With the leader palette, only the leader's route is drawn before returning, so no
    // running-mate route or flags appear.
    if (host_.MapPaletteForLeader()) {
        TLeader* leader = player->leader.get();
        if (!leader)
            return;
        TPoliticalUnit* stop = unitNamed(game, leader->currentUnit);
        for (int i = 0; i < leader->getActivityCount(); ++i) {
            const TActivity* activity = leader->GetActivity(i);
            TPoliticalUnit* unit = activity ? activity->unit : nullptr;
            // A stop is a region: a seat stands for its region, the nation or no unit keeps
            // the current stop.
            if (!unit || unit == root)
                continue;
            // A seat is mapped to its region, and consecutive activities in one region add no
            // segment. Example: current stop A, then activities in a seat of A, B, B give A→B,
            // then B→home.
            TPoliticalUnit* next = unit->GetParent() == root ? unit : unit->GetParent();
            if (next != stop) {
                routeSegment(bitmap, stop, next);
                stop = next;
            }
        }
        // The route ends at the leader's home unit unless the last stop already is that unit.
        TPoliticalUnit* destination = unitNamed(game, leader->homeUnit);
        if (destination && destination != stop)
            routeSegment(bitmap, stop, destination);
        return;
    }
    if (TViceLeader* mate = player->GetViceLeader()) {
        TPoliticalUnit* stop = unitNamed(game, mate->currentUnit);
        for (int i = 0; i < mate->getActivityCount(); ++i) {
            const TActivity* activity = mate->GetActivity(i);
            // The mate's activity units are used as they are, without mapping them to their
            // region.
            TPoliticalUnit* next = activity ? activity->unit : nullptr;
            if (!next || next == root)
                continue;
            if (next != stop) {
                // No segment starts from the root, but the stop still moves on.
                if (stop != root)
                    routeSegment(bitmap, stop, next);
                stop = next;
            }
        }
    }
    platform::CanvasSurface surface(bitmap);
    // Every player's running mate gets a flag at its current unit, offset by (1, 1), not only the
    // current player's.
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        TPlayer* other = game.getPlayer(i);
        TViceLeader* mate = other ? other->GetViceLeader() : nullptr;
        TIntPoint anchor;
        if (mate && UnitAnchor(unitNamed(game, mate->currentUnit), anchor))
            game.drawPlayerGraphic(GraphicRunningMateFlag, other, surface, anchor.x + 1, anchor.y + 1, true, false,
                                   true);
    }
}

void main_map::DrawLeaderMarkers(platform::Bitmap& bitmap, TGameXml& game)
{
    TNumberList<int> counters;
    platform::CanvasSurface surface(bitmap);
    // Players run from last to first, so the first player's flag is drawn last and lies on top
    // where flags stack.
    for (int i = game.getPlayerCount() - 1; i >= 0; --i) {
        TPlayer* player = game.getPlayer(i);
        if (!player || !player->leader || !passesFilter(player))
            continue;
        TPoliticalUnit* unit = unitNamed(game, player->leader->currentUnit);
        TIntPoint anchor;
        if (!UnitAnchor(unit, anchor))
            continue;
        const int n = bump(counters, unit);
        game.drawPlayerGraphic(GraphicLeaderFlag, player, surface, anchor.x - 12 - 2 * n, anchor.y - 25 + 4 * n, true,
                               false, false);
    }
}

void main_map::DrawCrusaderMarkers(platform::Bitmap& bitmap, TGameXml& game)
{
    TNumberList<int> counters;
    TPoliticalUnit* root = game.getRootUnit();
    platform::CanvasSurface surface(bitmap);
    for (int i = game.getPlayerCount() - 1; i >= 0; --i) {
        TPlayer* player = game.getPlayer(i);
        if (!player || !passesFilter(player) || !player->GetHQ() || !player->GetHQ()->GetCrusaders())
            continue;
        const TCrusadersBox* box = player->GetHQ()->GetCrusaders();
        for (int c = 0; c < box->getCount(); ++c) {
            const TCrusader* crusader = box->GetCrusader(c);
            TPoliticalUnit* unit = crusader ? crusader->unit : nullptr;
            if (!unit)
                continue;
            // A seat under a region is counted at that region, so markers stack per region. A
            // childless unit directly under the root stays as it is.
            if (unit->getChildCount() == 0 && unit->GetParent() && unit->GetParent() != root)
                unit = unit->GetParent();
            TIntPoint anchor;
            if (!UnitAnchor(unit, anchor))
                continue;
            const int n = bump(counters, unit);
            game.drawPlayerGraphic(GraphicRunningMateFlag, player, surface, anchor.x - 12 - 2 * n,
                                   anchor.y - 25 + 4 * n, true, false, false);
        }
    }
}

void main_map::DrawTextBox(Canvas& canvas, TColor textColor, TColor outlineColor, const std::string& fontName,
                           int fontSize, int x, int y, bool shadowOnly, const std::string& text)
{
    // Passes its arguments straight through; shadowOnly moves after text in DrawOutlinedText's
    // argument order.
    DrawOutlinedText(canvas, textColor, outlineColor, fontName, fontSize, x, y, text, shadowOnly);
}

void main_map::DrawUnitLabels(platform::Bitmap& bitmap, TGameXml& game, TPoliticalUnit* selectedUnit, bool showChanges)
{
    Canvas& canvas = bitmap.canvas();
    const int view = host_.MapPrimariesView();
    TPlayer* player = host_.MapCurrentPlayer();
    TParty* primaryParty = host_.MapPrimaryParty();
    TPollData* latest = host_.MapDisplayedPoll();
    TPollData* previous = host_.MapPreviousPoll();
    std::unique_ptr<platform::Bitmap> lock;
    for (TPoliticalUnit* region : regionsOf(game)) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        // Primaries view reads the race class by candidate (1), other views by party (0).
        const int status = latest ? latest->GetRaceStatus(region, view == 1 ? 1 : 0, nullptr) : 0;
        // Regions with a race class or the selection get white text with a black outline; others
        // get black text with a light grey outline.
        const bool light = status != 0 || region == selectedUnit;
        const TColor textColor = light ? White : Black;
        const TColor outline = light ? Black : LabelOutline;
        std::string text = description->abbreviation;
        int x = description->abbreviationPosition.x;
        const int y = description->abbreviationPosition.y;
        const TElectionEvent* primary =
            view == 1 && primaryParty ? region->GetElectionEventForParty(primaryParty) : nullptr;
        const bool primaryResolved = primary && primary->resolved;
        bool targeted = false;
        // In primaries view, only an unresolved primary can be targeted, through the second
        // strategy; other views use the first strategy.
        if (player && view == 1)
            targeted = primary && !primaryResolved && player->GetStrategy2() &&
                       player->GetStrategy2()->IsTargeted(region);
        else if (player)
            targeted = player->GetStrategy1() && player->GetStrategy1()->IsTargeted(region);
        if (targeted) {
            text = ">" + text + "<";
            // Shifted left by the width of "<" plus 1, so the abbreviation itself stays near its
            // usual place.
            x -= canvas.TextWidth("<") + 1;
        }
        DrawTextBox(canvas, textColor, outline, canvas.font.name, canvas.font.size, x, y, false, text);
        if (view == 1 && primaryResolved) {
            // The lock picture is loaded only when a resolved primary needs it, at most once per
            // call if it succeeds. A failed load leaves lock null and is retried at the next such
            // region.
            if (!lock)
                lock = loadMark(LockPicture);
            if (lock)
                canvas.Draw(x + canvas.TextWidth(text) + 1, y, *lock);
        }
        const bool ownParty = player && player->leader && player->leader->party == primaryParty;
        // Changes show outside primaries view, or inside it only when the player's leader belongs
        // to the shown primary party.
        if (showChanges && (view != 1 || ownParty) && player && player->leader) {
            const double now = latest ? latest->GetPercent(player->leader.get(), region, 4, -1) : 0.0;
            const double before = previous ? previous->GetPercent(player->leader.get(), region, 4, -1) : 0.0;
            // The change is the leader's percent in the displayed poll minus the previous one,
            // rounded to one decimal; a missing poll counts as 0.
            const std::string change = FormatSignedNumber(RoundToDecimals(now - before, 1), false, "");
            if (change != "+-") {
                // Placed left of the unshifted abbreviation position, 4 pixels clear, and half a
                // text height lower.
                DrawTextBox(canvas, textColor, outline, canvas.font.name, canvas.font.size,
                            description->abbreviationPosition.x - 4 - canvas.TextWidth(change),
                            y + canvas.TextHeight(change) / 2, false, change);
            }
        }
    }
}

void main_map::DrawBallotMarks(platform::Bitmap& bitmap, TGameXml& game)
{
    std::unique_ptr<platform::Bitmap> cross = loadMark(BallotXPicture);
    std::unique_ptr<platform::Bitmap> check = loadMark(BallotCheckPicture);
    // Two areas of the check picture, each bounded by black, are painted white. The picture is a
    // fresh load on each call, so the change does not outlast the call.
    if (check) {
        Canvas& marks = check->canvas();
        marks.brush.style = BrushStyle::Solid;
        marks.brush.color = White;
        marks.FloodFill(6, 7, Black, platform::FillMode::Border);
        marks.FloodFill(8, 12, Black, platform::FillMode::Border);
    }
    for (TPoliticalUnit* region : regionsOf(game)) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        // A region gets a check where the party of interest is running, otherwise a cross, drawn
        // 12 pixels above the abbreviation position. A mark that failed to load is skipped.
        platform::Bitmap* mark = partyRunning(game, region) ? check.get() : cross.get();
        if (description && mark)
            bitmap.canvas().Draw(description->abbreviationPosition.x, description->abbreviationPosition.y - 12, *mark);
    }
}

bool main_map::slot(TGameXml& game, int k, const TParty*& party, TPlayer*& player) const
{
    // Both outputs are reset first, so a false return or a skipped slot leaves them null.
    party = nullptr;
    player = nullptr;
    if (host_.MapPrimariesView() == 1) {
        TParty* primary = host_.MapPrimaryParty();
        // In primaries view, k indexes the primary party's leaders; the player may be null when no
        // player has that leader.
        if (!primary || k < 0 || k >= static_cast<int>(primary->leaders.size()))
            return false;
        party = primary;
        player = playerOf(game, primary->leaders[k]);
        return true;
    }
    TParties* parties = game.getParties();
    // An index out of range returns false, which ends the caller's row of four.
    if (!parties || k < 0 || k >= parties->GetCount())
        return false;
    TParty* candidate = parties->GetParty(k);
    if (candidate && candidate->leaders.size() > 1)
        return true;  // skipped: the slot is used, x stays
    party = candidate;
    player = candidate ? playerOf(game, candidate->GetLeader()) : nullptr;
    return true;
}

void main_map::DrawAdPins(platform::Bitmap& bitmap, TGameXml& game, int firstRow)
{
    Canvas& canvas = bitmap.canvas();
    const platform::Pen oldPen = canvas.pen;
    const platform::Brush oldBrush = canvas.brush;
    for (TPoliticalUnit* region : regionsOf(game)) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        int x = description->abbreviationPosition.x;
        const int y = description->abbreviationPosition.y;
        // Covers up to four slots from firstRow. Each slot with a party takes 7 pixels, so one
        // region's pins form a row to the right.
        for (int k = firstRow; k < firstRow + 4; ++k) {
            const TParty* party = nullptr;
            TPlayer* player = nullptr;
            if (!slot(game, k, party, player))
                break;
            if (!party)
                continue;
            const AdBox* ads = player ? player->GetAdBox() : nullptr;
            if (ads && ads->CountAdsRunningInUnit(region) > 0) {
                int power = 0;
                for (int a = 0; a < ads->getCount(); ++a) {
                    const TAdCampaign* campaign = ads->GetAd(a);
                    // Power sums the effect of each campaign that is not halted and targets this
                    // region.
                    if (campaign && !campaign->halted && campaign->IsTargetUnit(region))
                        power += campaign->GetEffect(player, region);
                }
                // Each point of power raises the pin 2 pixels. Power 3 gives top 6: a stem from y
                // up to y − 9, a head up to y − 15, and a black dot at y − 13.
                const int top = 2 * power;
                canvas.pen = platform::Pen{Black, 1, platform::PenStyle::Solid};
                canvas.brush.style = BrushStyle::Solid;
                canvas.brush.color = party->mediumColour;
                canvas.Polygon({{x, y},
                                {x, y - 3 - top},
                                {x - 2, y - 5 - top},
                                {x - 2, y - 7 - top},
                                {x, y - 9 - top},
                                {x + 3, y - 9 - top},
                                {x + 5, y - 7 - top},
                                {x + 5, y - 5 - top},
                                {x + 3, y - 3 - top},
                                {x + 3, y}});
                canvas.SetPixel(x, y - 7 - top, Black);
            }
            x += 7;
        }
    }
    // Pen and brush are restored for later drawing on this canvas.
    canvas.pen = oldPen;
    canvas.brush = oldBrush;
}

void main_map::DrawMomentumArrows(platform::Bitmap& bitmap, TGameXml& game, int firstRow)
{
    Canvas& canvas = bitmap.canvas();
    const platform::Pen oldPen = canvas.pen;
    const platform::Brush oldBrush = canvas.brush;
    for (TPoliticalUnit* region : regionsOf(game)) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        int x = description->abbreviationPosition.x;
        const int y = description->abbreviationPosition.y;
        for (int k = firstRow; k < firstRow + 4; ++k) {
            const TParty* party = nullptr;
            TPlayer* player = nullptr;
            if (!slot(game, k, party, player))
                break;
            if (!party)
                continue;
            canvas.pen = platform::Pen{Black, 1, platform::PenStyle::Solid};
            canvas.brush.style = BrushStyle::Solid;
            canvas.brush.color = party->mediumColour;
            // Every slot with a party gets its coloured base box, whatever the momentum.
            canvas.Rectangle(x, y, x + 7, y + 4);
            const TLeader* candidate = player ? player->leader.get() : nullptr;
            // The candidate's issue score is truncated toward zero, so 1.7 gives 1 and −0.5 gives
            // 0, which draws no arrow.
            const int m = candidate && region->GetIssues()
                              ? static_cast<int>(region->GetIssues()->GetScore(candidate))
                              : 0;
            // The arrow rises 2 pixels per point plus a 3-pixel tip, so m = 2 reaches y − 7. A
            // negative score hangs below from y + 3, so m = −2 reaches y + 10.
            if (m > 0)
                canvas.Polygon({{x, y}, {x, y - 2 * m}, {x + 3, y - 2 * m - 3}, {x + 6, y - 2 * m}, {x + 6, y}});
            else if (m < 0)
                canvas.Polygon({{x, y + 3},
                                {x, y + 3 - 2 * m},
                                {x + 3, y + 6 - 2 * m},
                                {x + 6, y + 3 - 2 * m},
                                {x + 6, y + 3}});
            // Slots advance 6 pixels here, against 7 for ad pins.
            x += 6;
        }
    }
    canvas.pen = oldPen;
    canvas.brush = oldBrush;
}

void main_map::Draw(platform::Bitmap& bitmap, TPoliticalUnit* selectedUnit, TGameXml& game, const std::string& helpText,
                    const ViewingModeHints& hints, bool showChanges, int viewingMode, int firstRow, bool drawCrusaders)
{
    // An empty hint never matches, so unset hints never select a step.
    const auto hovered = [&](const std::string& hint) { return !hint.empty() && helpText == hint; };
    const bool anyHovered = hovered(hints.fs) || hovered(hints.ad) || hovered(hints.targeted) ||
                            hovered(hints.momentum) || hovered(hints.ballot);
    // Mode 0 draws labels, plus leader flags unless a hint is hovered. Mode 2 draws ad pins, mode
    // 4 momentum and mode 5 ballot marks. Mode 3 draws leader flags unless the ad hint is hovered,
    // plus ads or momentum under their hint. A hovered targeted hint adds leader flags in every
    // mode.
    const bool namesStep = viewingMode == 0;
    const bool ballotStep = viewingMode == 5;
    const bool adStep = viewingMode == 2 || (viewingMode == 3 && hovered(hints.ad));
    const bool momentumStep = viewingMode == 4 || (viewingMode == 3 && hovered(hints.momentum));
    const bool leaderStep = (viewingMode == 0 && !anyHovered) || (viewingMode == 3 && !hovered(hints.ad)) ||
                            hovered(hints.targeted);

    // Routes are drawn first, so the selection disc, markers and labels all lie over them.
    DrawRoutes(bitmap, game);
    TPoliticalUnit* root = game.getRootUnit();
    if (selectedUnit && selectedUnit != root && selectedUnit->GetDescription()) {
        Canvas& canvas = bitmap.canvas();
        const TPoliticalUnitDescription* description = selectedUnit->GetDescription();
        // The disc is centred on the middle of the abbreviation's text. It is skipped for the root
        // and for units without a description.
        const int cx = description->abbreviationPosition.x + canvas.TextWidth(description->abbreviation) / 2;
        const int cy = description->abbreviationPosition.y + canvas.TextHeight(description->abbreviation) / 2;
        const platform::Pen oldPen = canvas.pen;
        const platform::Brush oldBrush = canvas.brush;
        canvas.pen = platform::Pen{SelectionPen, 1, platform::PenStyle::Solid};
        canvas.brush.style = BrushStyle::Solid;
        canvas.brush.color = SelectionFill;
        // A corner radius equal to the 24-pixel size makes a circle 24 pixels across.
        canvas.RoundRect(cx - 12, cy - 12, cx + 12, cy + 12, 24, 24);
        canvas.pen = oldPen;
        canvas.brush = oldBrush;
    }
    if (leaderStep)
        DrawLeaderMarkers(bitmap, game);
    if (namesStep)
        DrawUnitLabels(bitmap, game, selectedUnit, showChanges);
    if (ballotStep)
        DrawBallotMarks(bitmap, game);
    if (adStep)
        DrawAdPins(bitmap, game, firstRow);
    if (momentumStep)
        DrawMomentumArrows(bitmap, game, firstRow);
    // Crusaders are drawn last, on top of every other overlay.
    if (drawCrusaders)
        DrawCrusaderMarkers(bitmap, game);
}

void MainGraphics::SetMap(std::unique_ptr<MapHost> host, std::unique_ptr<main_map> map)
{
    // The new map is moved in first, which destroys the old map while its old host still exists;
    // the old host goes on the next line.
    map_ = std::move(map);
    mapHost_ = std::move(host);
}
