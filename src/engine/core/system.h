// The player's desktop as the game sees it: opening a web page in the browser, or a page that
// ships with the game.
#pragma once

#include <functional>
#include <string>

namespace kv {

// Opens `url` in the system's web browser and returns at once. Only http, https and file
// addresses (file:///...) without blanks or control characters are opened; anything else is
// refused with a log line. Every call is logged. How the page is opened is the run's choice
// (url_open_set_handler): a window run hands it to the desktop, a headless run only logs it.
// Returns whether the page was handed to an opener: false when it was refused, when the run has
// none, or when the opener could not be started.
bool url_open(const std::string& url);
// The file address (file:///...) of `path`, made absolute, with every byte of it but letters,
// digits and / - . _ ~ written as %XX.
std::string file_address(const std::string& path);
// How url_open opens a page, and whether it was handed over; an empty handler only logs.
void url_open_set_handler(std::function<bool(const std::string&)> handler);
// Hands the address to the desktop's opener (xdg-open, which opens a web page in the browser
// and a file with its program) as its one argument, without a shell, and without waiting for it.
// False when the opener cannot be started at all.
bool url_open_with_desktop(const std::string& url);
// Whether the opener that url_open_with_desktop last started has ended in failure since (it is
// not installed, or could not open the page): true once for that failure. Never waits.
bool url_open_failed();

} // namespace kv
