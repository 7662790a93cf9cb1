/*
 * Sends each address to the installed opener, or to QDesktopServices::openUrl when none is
 * installed.
 */
#include "DesktopLinks.h"

#include <QDesktopServices>

namespace DesktopLinks {
namespace {
Opener &opener()
{
    static Opener instance;
    return instance;
}
} // namespace

void SetOpener(Opener o) { opener() = std::move(o); }

void Open(const QUrl &address)
{
    if (opener())
        opener()(address);
    else
        QDesktopServices::openUrl(address);
}

} // namespace DesktopLinks
