#include "skins/SkinStore.h"

#include "skins/SkinLook.h"

namespace {
QColor rgb(const char *name) { return QColor(QLatin1String(name)); }
} // namespace

// The dark skins darken windows and buttons but keep fields and lists light, in
// keeping with the ledger's light rows.
SkinStore::SkinStore()
{
    // Blue fantasy: cool blue-grey windows, blue buttons.
    m_items.push_back(SkinLook::Palette({
        .window = rgb("#cfdff3"), .windowText = rgb("#0f2848"),
        .base = rgb("#ffffff"), .alternateBase = rgb("#edf3fb"), .text = rgb("#0b1f3a"),
        .button = rgb("#9dbfe9"), .buttonText = rgb("#0b2b55"),
        .accent = rgb("#2f6fc9"), .accentText = rgb("#ffffff"),
    }));
    // Black classic: graphite windows and black buttons with a gold accent.
    m_items.push_back(SkinLook::Palette({
        .window = rgb("#2b2b2b"), .windowText = rgb("#ececec"),
        .base = rgb("#f4f4f4"), .alternateBase = rgb("#e6e6e6"), .text = rgb("#111111"),
        .button = rgb("#3c3c3c"), .buttonText = rgb("#f2f2f2"),
        .accent = rgb("#d4a72c"), .accentText = rgb("#111111"),
    }));
    // Dreamy sky: pale aqua and white with a bright sky-blue accent.
    m_items.push_back(SkinLook::Palette({
        .window = rgb("#e3f6fc"), .windowText = rgb("#0f4a5b"),
        .base = rgb("#ffffff"), .alternateBase = rgb("#f0fafd"), .text = rgb("#123d4a"),
        .button = rgb("#bfeaf6"), .buttonText = rgb("#0e4a5c"),
        .accent = rgb("#1fb0e0"), .accentText = rgb("#ffffff"),
    }));
    // Black reverie: midnight violet with a lilac accent.
    m_items.push_back(SkinLook::Palette({
        .window = rgb("#221d36"), .windowText = rgb("#e2dbf7"),
        .base = rgb("#f3f0fb"), .alternateBase = rgb("#e7e2f5"), .text = rgb("#1d1830"),
        .button = rgb("#3f3566"), .buttonText = rgb("#f1ecff"),
        .accent = rgb("#9163f2"), .accentText = rgb("#ffffff"),
    }));
    // Dreams come true: warm cream with golden-orange buttons.
    m_items.push_back(SkinLook::Palette({
        .window = rgb("#fbeed6"), .windowText = rgb("#5a2d0c"),
        .base = rgb("#fffaf1"), .alternateBase = rgb("#fdf3e3"), .text = rgb("#4a2508"),
        .button = rgb("#f4bf6e"), .buttonText = rgb("#4a2000"),
        .accent = rgb("#e0702a"), .accentText = rgb("#ffffff"),
    }));
}
