// The artwork generator: draws every picture and sound of the table into a program folder.
// Usage: artwork <program folder>

#include <QGuiApplication>
#include <QImage>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "artwork/ArtworkTable.h"
#include "artwork/Glyphs.h"
#include "artwork/Pictures.h"
#include "artwork/Sounds.h"
#include "util/Errors.h"

namespace {

// Writes the PNG to a ".tmp" file beside the target and renames it over the target, so a failed
// save leaves any earlier file at the target as it was. A failed save throws FileWriteError; a
// failed rename throws std::filesystem::filesystem_error.
void SavePng(const QImage& image, const std::string& fileName)
{
    const std::string temporary = fileName + ".tmp";
    if (!image.save(QString::fromStdString(temporary), "PNG"))
        throw FileWriteError("Cannot write " + fileName + ".");
    std::filesystem::rename(temporary, fileName);
}

// All pictures are written first, then all sounds, and each file's folder is created before its
// write. Cursor rows are saved through SavePng; every other picture is saved through its own
// SaveToFile.
void Generate(const std::filesystem::path& folder)
{
    for (const artwork::PictureRow& row : artwork::Pictures()) {
        const std::filesystem::path file = folder / row.path;
        std::filesystem::create_directories(file.parent_path());
        if (row.look == artwork::Look::Cursor)
            SavePng(artwork::DrawCursor(row), file.string());
        else
            artwork::DrawPicture(row).SaveToFile(file.string());
    }
    for (const artwork::SoundRow& row : artwork::Sounds()) {
        const std::filesystem::path file = folder / row.path;
        std::filesystem::create_directories(file.parent_path());
        artwork::WriteFileBytes(file.string(),
                                artwork::EncodeWav(artwork::SynthesizeSound(row.kind), artwork::SampleRate));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: artwork <program folder>\n";
        return 2;
    }
    // The application object is created before any drawing and lives until main returns, because
    // Qt's painting of fonts and images needs it.
    QGuiApplication application(argc, argv);
    try {
        // The font folder comes from a build-time macro and is set before any picture is drawn.
        artwork::SetFontFolder(QUORVANE_FONT_FOLDER);
        Generate(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "artwork: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
