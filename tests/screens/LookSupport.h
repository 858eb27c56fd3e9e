#pragma once
// What the look tests share. They are not checks: run by hand under a display, they open screens
// in real windows and save pictures of the whole display for a person to look at, into the folder
// named by QUORVANE_LOOK_OUT.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Lets the windows handle their events for a while, so that what is shown is painted.
inline void SettleEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The whole display, once settled, saved as <QUORVANE_LOOK_OUT>/<name>.png.
inline void SaveLookShot(const std::string& name)
{
    SettleEvents(400);
    const char* out = std::getenv("QUORVANE_LOOK_OUT");
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString(std::string(out ? out : ".") + "/" + name + ".png"));
}

// The text of every <tag> element of a document, in document order: the look tests fill the
// main screen's picture lists from the shipped scenario's documents.
inline std::vector<std::string> Tagged(const std::string& file, const std::string& tag)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> found;
    const std::string open = "<" + tag + ">";
    for (std::size_t at = all.find(open); at != std::string::npos; at = all.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        found.push_back(all.substr(start, all.find('<', start) - start));
    }
    return found;
}
