#include "util/Browser.h"

#include <utility>

namespace {
BrowserOpener& currentOpener()
{
    static BrowserOpener opener;
    return opener;
}
}  // namespace

BrowserOpener SetBrowserOpener(BrowserOpener opener) { return std::exchange(currentOpener(), std::move(opener)); }

void OpenUrlInBrowser(const std::string& url)
{
    if (!currentOpener())
        return;
    try {
        currentOpener()(url);
    } catch (...) {
        // Opening a page is a convenience; a failure never reaches the screen that asked.
    }
}
