// How the program checks for releases: what the main window gives its update
// check, overridable in the settings file (group [update] of pelvo.conf).
#pragma once
#include "update/InfoFile.h"

#include <QString>

struct UpdateSettings {
    // The information file's address; "http://" (no host) checks nothing.
    QString InfoFileURL = QStringLiteral("http://");
    VersionControl versionControl = VersionControl::ByDate;
    // This release's date, month/day/year.
    QString VersionDate = QStringLiteral("12/19/2011");
    QString VersionNumber;
    bool AutoCheck = false;
    // Plain http lets anyone on the way swap the program: off unless a
    // deployment sets it.
    bool AllowPlainHttp = false;
    // Extra certificates to trust, e.g. a company's own authority.
    QString CAFile;

    // The defaults above with InfoFileURL, AllowPlainHttp and CAFile of the
    // [update] group of the user's settings file, where given.
    static UpdateSettings Load();
};
