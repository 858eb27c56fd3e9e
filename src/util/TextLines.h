#pragma once
// Lists of text lines: the saved-game records, hand-edited option and text files, and the
// helpers that clean them.

#include <string>
#include <vector>

using StringList = std::vector<std::string>;

// Reads a text file into lines (line breaks "\n" or "\r\n"; a final empty line is not added).
// Throws FileOpenError naming the file when it cannot be opened.
StringList LoadTextFile(const std::string& fileName);

// Writes the lines, each followed by a line break, to a temporary file beside the target and
// renames it over the target, so a failed write never leaves half a file. Throws FileWriteError
// naming the file when any step fails; the old file is then untouched.
void SaveTextFile(const std::string& fileName, const StringList& lines);

// Drops lines that are empty or begin with "//" once their leading blanks are set aside.
void DropBlankAndCommentLines(StringList& lines);
// Removes the characters with codes 0 to 32 at both ends of every line.
void TrimLines(StringList& lines);
// DropBlankAndCommentLines, then TrimLines.
void CleanTextLines(StringList& lines);
// Removes and returns line 0. The caller checks that the list is not empty; an empty list throws
// std::out_of_range.
std::string PopFirstLine(StringList& lines);

// Trims the characters with codes 0 to 32 at both ends.
std::string TrimBlanks(const std::string& text);
