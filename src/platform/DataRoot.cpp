#include "platform/DataRoot.h"

#include "util/Paths.h"

namespace platform {

namespace {
std::string& rootSlot()
{
    static std::string root = ".";
    return root;
}
}  // namespace

void SetDataRoot(const std::string& folder)
{
    rootSlot() = folder.empty() ? std::string(".") : folder;
    // The engine finds the program's own pictures in the same folder.
    SetProgramFolder(folder);
}

const std::string& DataRoot()
{
    return rootSlot();
}

std::string ResolveDataPath(const std::string& name)
{
    const std::string normal = NormalizePath(name);
    if (!normal.empty() && normal.front() == '/')
        return ResolvePathCase(normal);
    return ResolvePathCase(NormalizePath(rootSlot() + "/" + normal));
}

}  // namespace platform
