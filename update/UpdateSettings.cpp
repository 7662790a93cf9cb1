/*
 * Reads the stored [update] group over the struct's defaults; each of the three keys read keeps
 * its default when absent, and the other fields always keep theirs.
 */
#include "update/UpdateSettings.h"

#include "platform/UserSettings.h"

#include <QSettings>

UpdateSettings UpdateSettings::Load()
{
    UpdateSettings settings;
    QSettings stored(UserSettings::kOrganization, UserSettings::kApplication);
    stored.beginGroup(QStringLiteral("update"));
    settings.InfoFileURL = stored.value(QStringLiteral("InfoFileURL"), settings.InfoFileURL).toString();
    settings.AllowPlainHttp = stored.value(QStringLiteral("AllowPlainHttp"), settings.AllowPlainHttp).toBool();
    settings.CAFile = stored.value(QStringLiteral("CAFile"), settings.CAFile).toString();
    return settings;
}
