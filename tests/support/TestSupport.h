#pragma once
// Seams for engine tests: scripted chance and a recorder of internal errors.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/Chance.h"
#include "util/ErrorReporter.h"

// Installs a random source that yields the given raw values in order, for as long as it lives.
// RandomInt(n) returns value % n, so scripting r < n makes RandomInt(n) return r exactly.
// Running out of values fails the current test.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> values = {});
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void Push(int value);
    // How many values have been drawn so far.
    int Draws() const;
    // How many scripted values are still waiting.
    int Left() const;

private:
    struct Source;
    std::shared_ptr<Source> source_;
    std::shared_ptr<RandomSource> previous_;
};

// Raw draws that make a PercentChance succeed or fail whatever its (positive, below 100) percent:
// PercentChance(p) succeeds for a raw value below p x 100.
inline constexpr int kYes = 0;
inline constexpr int kNo = 9999;

// Records every internal error reported while it lives, instead of printing it.
class InternalErrorRecorder {
public:
    InternalErrorRecorder();
    ~InternalErrorRecorder();
    InternalErrorRecorder(const InternalErrorRecorder&) = delete;
    InternalErrorRecorder& operator=(const InternalErrorRecorder&) = delete;

    struct Report {
        std::string caption;
        std::string text;
    };
    const std::vector<Report>& Reports() const { return *reports_; }
    size_t Count() const { return reports_->size(); }
    void Clear() { reports_->clear(); }

private:
    std::shared_ptr<std::vector<Report>> reports_;
    InternalErrorHandler previous_;
};

// A fresh empty folder under the system's temporary folder, removed with everything in it when
// the object goes.
// What may stand where a file is expected: each, and the words a refusal uses for it.
enum class NotAFile { NamedPipe, Folder, Device };
struct NotAFileCase {
    NotAFile kind;
    const char* words;
};
inline constexpr NotAFileCase kNotFiles[] = {
    {NotAFile::NamedPipe, "a named pipe"}, {NotAFile::Folder, "a folder"}, {NotAFile::Device, "a device"}};
// Puts one at path in place of whatever is there (making its folders) and returns the path. The
// named pipe has no writer, so opening it to read waits for ever; the device is a link to the
// system's source of zeros, which never ends.
std::string PutNotAFile(const std::string& path, NotAFile kind);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Writes a file (making its folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& contents) const;
    // Makes a folder (and its parents) and returns its full path.
    std::string MakeFolder(const std::string& relative) const;

private:
    std::string path_;
};
