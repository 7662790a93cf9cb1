/*
 * Applies a skin from the store and keeps its index, as decimal text, under one per-user settings
 * value. Choose loads the skin before saving, so a failed save still leaves it on screen.
 */
#include "skins/SkinSetting.h"

#include "platform/AppError.h"
#include "platform/UserSettings.h"
#include "skins/SkinData.h"
#include "skins/SkinStore.h"

#include <QSettings>

namespace {
const QString kValueName = QStringLiteral("skin");
} // namespace

namespace SkinSetting {

void Choose(SkinData &engine, const SkinStore &store, int index)
{
    engine.loadFromStore(store, index);
    QSettings settings(UserSettings::kOrganization, UserSettings::kApplication);
    settings.setValue(kValueName, QString::number(index));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw AppError(QStringLiteral("无法保存皮肤设置：%1").arg(settings.fileName()));
}

void Restore(SkinData &engine, const SkinStore &store)
{
    const QSettings settings(UserSettings::kOrganization, UserSettings::kApplication);
    const QString stored = settings.value(kValueName).toString();
    // Only an exact decimal match of an index below count() loads a skin; "03", " 3" or an unknown
    // value change nothing.
    for (int index = 0; index < store.count(); ++index) {
        if (stored == QString::number(index)) {
            engine.loadFromStore(store, index);
            return;
        }
    }
}

} // namespace SkinSetting
