#pragma once
// The errors the engine raises to its callers. Each carries a message a player can read; where a
// file is involved the message names it.

#include <stdexcept>
#include <string>

// A text that is not the number or date it should be.
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened or read.
struct FileOpenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that cannot be written.
struct FileWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A path from a file's contents that would leave the folder it belongs to.
struct PathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A saved record that cannot be read back: a bad number, a count beyond the lines left, a
// required link that names nothing.
struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
