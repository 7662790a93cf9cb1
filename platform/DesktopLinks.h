// Web addresses and documents are handed to the desktop's default program through
// here, so that tests record them instead of launching a browser.
#pragma once
#include <QUrl>
#include <functional>

namespace DesktopLinks {

// Asks the desktop to open the address and returns at once; the outcome is not
// waited for.
void Open(const QUrl &address);

// Test seam: while an opener is installed, addresses go to it instead of the
// desktop. Pass nullptr to use the desktop again.
using Opener = std::function<void(const QUrl &)>;
void SetOpener(Opener opener);

} // namespace DesktopLinks
