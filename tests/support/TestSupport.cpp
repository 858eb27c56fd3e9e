/*
 * Implements the test seams: ScriptedRandom and InternalErrorRecorder each install a process-wide
 * replacement and reinstall what they replaced when destroyed, while TempFolder and PutNotAFile
 * make file-system fixtures. Because each restores only its own previous value, overlapping seams
 * of one kind must be destroyed in the reverse order of their creation.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

struct ScriptedRandom::Source : RandomSource {
    std::deque<int> values;
    int draws = 0;
    int32_t Next() override
    {
        // The count includes a draw past the end, so the message is 1-based: with two values
        // scripted, the third draw reports draw 3 and yields 0. ADD_FAILURE lets the test keep
        // running.
        ++draws;
        if (values.empty()) {
            ADD_FAILURE() << "scripted random source ran out of values at draw " << draws;
            return 0;
        }
        int value = values.front();
        values.pop_front();
        return value;
    }
};

ScriptedRandom::ScriptedRandom(std::vector<int> values) : source_(std::make_shared<Source>())
{
    for (int v : values)
        source_->values.push_back(v);
    // The replaced source is kept in previous_ and put back by the destructor.
    previous_ = SetRandomSource(source_);
}

ScriptedRandom::~ScriptedRandom() { SetRandomSource(previous_); }

void ScriptedRandom::Push(int value) { source_->values.push_back(value); }
int ScriptedRandom::Draws() const { return source_->draws; }
int ScriptedRandom::Left() const { return static_cast<int>(source_->values.size()); }

InternalErrorRecorder::InternalErrorRecorder() : reports_(std::make_shared<std::vector<Report>>())
{
    // The handler captures its own copy of the shared pointer, so the vector lives as long as the
    // installed handler does.
    auto reports = reports_;
    previous_ = SetInternalErrorHandler(
        [reports](const std::string& caption, const std::string& text) { reports->push_back({caption, text}); });
}

InternalErrorRecorder::~InternalErrorRecorder() { SetInternalErrorHandler(previous_); }

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in place with a unique name and creates the folder;
    // pattern.data() gives the writable buffer it needs.
    std::string pattern = (fs::temp_directory_path() / "quorvane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, error);
}

std::string TempFolder::Write(const std::string& relative, const std::string& contents) const
{
    fs::path full = fs::path(path_) / relative;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
    return full.string();
}

std::string TempFolder::MakeFolder(const std::string& relative) const
{
    fs::path full = fs::path(path_) / relative;
    fs::create_directories(full);
    return full.string();
}

std::string PutNotAFile(const std::string& path, NotAFile kind)
{
    const fs::path full = path;
    fs::create_directories(full.parent_path());
    // Whatever stands at the path, a whole folder tree included, is removed first, so the creation
    // below does not meet an existing entry.
    fs::remove_all(full);
    switch (kind) {
    case NotAFile::NamedPipe:
        if (::mkfifo(full.c_str(), 0666) != 0)
            throw std::runtime_error("cannot make a named pipe");
        break;
    case NotAFile::Folder:
        fs::create_directory(full);
        break;
    case NotAFile::Device:
        // This is a symbolic link to /dev/zero, not a device node of its own.
        fs::create_symlink("/dev/zero", full);
        break;
    }
    return full.string();
}
