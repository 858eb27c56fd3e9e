#pragma once
// Who makes the program and where its pages are: the one place for the maker's addresses, the
// credit lines and the copyright texts. There is no online service: the addresses are pages
// shipped in the program's help folder, opened as local files in the default browser.

#include <string>

#include "util/TextLines.h"

namespace maker {

inline constexpr const char* ProgramName = "Quorvane";
inline constexpr const char* ShortName = "QVNE";
inline constexpr const char* Version = "1.3.0";
inline constexpr const char* MakerName = "Veltrane";

// The pages, relative to the program's folder; shown as they stand on the screens.
inline constexpr const char* UpdatesPage = "help/updates.html";
inline constexpr const char* ContactPage = "help/contact.html";
inline constexpr const char* WebSitePage = "help/home.html";
// The online help: how to play, one anchor per help topic; every help request opens it.
inline constexpr const char* HelpPage = "help/index.html";

inline constexpr const char* StartCopyright = "Copyright (c) Veltrane. All rights reserved.";
inline constexpr const char* StartDesign = "Game design and programming by Veltrane";
inline constexpr const char* AboutCopyright = "(c) Veltrane, all rights reserved";

// The credit lines of the about screen, a role followed by names.
StringList CreditLines();

// The address the browser is given for one of the pages above: the page's file in the program's
// folder as a file address.
std::string PageAddress(const std::string& page);

}  // namespace maker
