// The skin chosen by this user, kept in the per-user settings store
// (platform/UserSettings.h) as the value "skin" = "0" ... "4".
#pragma once

class SkinData;
class SkinStore;

namespace SkinSetting {
// Puts the skin on every window and remembers it for this user. A store that
// cannot be written throws AppError; the skin stays in use for this run.
void Choose(SkinData &engine, const SkinStore &store, int index);
// Puts the remembered skin on every window; with none remembered, or a value
// that names no skin, the current look stays.
void Restore(SkinData &engine, const SkinStore &store);
} // namespace SkinSetting
