// A contact sheet of every generated picture: one PNG with the pictures of each folder in a row,
// keyed colours shown as the screens show them (the dark backdrop; a map green under the flags).
// Usage: artwork_contact_sheet <program folder> <sheet.png> [scale]

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "artwork/ArtworkTable.h"
#include "util/Bitmap.h"

namespace {

// Builds the sheet in two passes over artwork::Pictures(), taken in table order. The first pass
// turns each picture into a QImage through AsShown and records where it goes and where each folder
// heading sits. The second pass sizes the sheet from the final cursor and paints the headings and
// pictures. A new folder starts a new band only when it differs from the previous picture's
// folder, so a folder whose pictures are not adjacent in the table gets a second heading.
constexpr int kSheetWidth = 1280;
constexpr int kGap = 6;

QImage AsShown(const artwork::PictureRow& row, const std::string& folder)
{
    const std::string file = folder + "/" + row.path;
    if (row.look == artwork::Look::Cursor) {
        // The canvas takes the row's declared size, not the file's, so a larger file is cropped
        // and a smaller one leaves the fill showing.
        QImage shown(row.width, row.height, QImage::Format_RGB32);
        shown.fill(QColor(0x30, 0x30, 0x38));
        QPainter painter(&shown);
        painter.drawImage(0, 0, QImage(QString::fromStdString(file)));
        return shown;
    }
    const Bitmap picture = Bitmap::LoadFromFile(file);
    const bool keyed = artwork::IsKeyed(row.look);
    const bool flag = row.look == artwork::Look::MapFlag;
    QImage shown(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            int color = picture.GetPixel(x, y);
            if (keyed && color == artwork::KeyColor)
                color = artwork::BackdropColor;
            if (flag && color == artwork::FlagKeyColor)
                color = 0x58A060;
            // Bitmap pixels keep red in the low byte, so 0x58A060 unpacks to red 0x60, green 0xA0,
            // blue 0x58.
            shown.setPixel(x, y, qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
        }
    }
    return shown;
}

// The trailing slash is kept, so "a/b.png" gives "a/". A path without a slash gives "", because
// npos + 1 wraps to 0.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: artwork_contact_sheet <program folder> <sheet.png> [scale]\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    // A non-numeric scale makes atoi return 0, which is clamped to 1.
    const int scale = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    try {
        struct Placed {
            QImage image;
            int x;
            int y;
        };
        std::vector<Placed> placed;
        std::vector<std::pair<std::string, int>> headings;
        int x = kGap;
        int y = kGap;
        int rowHeight = 0;
        std::string folder;
        for (const artwork::PictureRow& row : artwork::Pictures()) {
            const QImage image = AsShown(row, argv[1]);
            if (FolderOf(row.path) != folder) {
                folder = FolderOf(row.path);
                // The first heading sits at kGap. Later headings skip the previous row's height
                // plus a double gap.
                y += rowHeight + (placed.empty() ? 0 : kGap * 2);
                headings.emplace_back(folder, y);
                // This reserves 14 px for the heading, whose baseline is drawn at top + 11.
                y += 14;
                x = kGap;
                rowHeight = 0;
            }
            // A picture wider than the whole sheet still starts at kGap and is clipped.
            if (x + image.width() > kSheetWidth - kGap) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            placed.push_back({image, x, y});
            x += image.width() + kGap;
            rowHeight = std::max(rowHeight, image.height());
        }
        QImage sheet(kSheetWidth, y + rowHeight + kGap, QImage::Format_RGB32);
        sheet.fill(QColor(0x20, 0x20, 0x24));
        QPainter painter(&sheet);
        QFont font("Liberation Sans");
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(QColor(0xC0, 0xC0, 0xC8));
        for (const auto& [name, top] : headings)
            painter.drawText(kGap, top + 11, QString::fromStdString(name));
        for (const Placed& item : placed)
            painter.drawImage(item.x, item.y, item.image);
        painter.end();
        // Qt's default fast transformation keeps the enlarged pixels sharp.
        const QImage out = scale == 1 ? sheet : sheet.scaled(sheet.width() * scale, sheet.height() * scale);
        if (!out.save(argv[2], "PNG")) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "artwork_contact_sheet: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
