#pragma once
// Paths. Files and scenarios name paths in a stored form (backslashes, mixed case such as
// "Party_images\Candidates\"); these helpers turn them into paths that exist on this file system.
// A path taken from a file's contents may only name something inside the folder it belongs to.

#include <string>

// Backslashes become slashes and doubled separators collapse to one.
std::string NormalizePath(const std::string& stored);

// The path with each component matched without regard to case against what exists; components
// that match nothing are kept as given. Absolute and relative paths both work.
std::string ResolvePathCase(const std::string& path);

// A path named by a file's contents, resolved inside folder (which is trusted): the normalised,
// case-resolved folder + "/" + name. Throws PathError naming the path when it is absolute or has
// a ".." component.
std::string ResolveInside(const std::string& folder, const std::string& name);

// True when name is one path component: not empty, no separator, not "." or "..".
bool IsSinglePathComponent(const std::string& name);

// Case-insensitive comparison of ASCII texts.
bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// The program's folder, inside which the engine finds the program's own pictures ("graphics/...").
// "." (the working folder) until set; the platform sets it with its data root, tests to their
// test program folder.
void SetProgramFolder(const std::string& folder);
const std::string& GetProgramFolder();
