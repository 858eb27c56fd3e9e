#pragma once
// The program's folder: every picture, sound and data file is named relative to it and resolved
// through the util path helper (separators and letter case as they exist on disk).

#include <string>

namespace platform {

// The folder itself; the application sets it to the executable's folder, tests to their own.
void SetDataRoot(const std::string& folder);
const std::string& DataRoot();
// A relative name resolved inside the data root; an absolute path is only normalised and
// case-resolved.
std::string ResolveDataPath(const std::string& name);

}  // namespace platform
