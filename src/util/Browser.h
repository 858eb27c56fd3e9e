#pragma once
// Opening a web address in the user's default browser. The platform layer installs the opener
// (the desktop's open-URL facility, given the address as one argument; no command line is ever
// built from text). The call returns at once, reports nothing and never fails the caller.

#include <functional>
#include <string>

using BrowserOpener = std::function<void(const std::string& url)>;

// Installs the opener and returns the previous one. Without one, nothing happens.
BrowserOpener SetBrowserOpener(BrowserOpener opener);
void OpenUrlInBrowser(const std::string& url);
