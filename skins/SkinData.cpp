#include "skins/SkinData.h"

#include "skins/SkinStore.h"

#include <QApplication>
#include <QWidget>

namespace {
void applyPalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    // Windows that exist already take the colours at once, also before the event
    // loop runs (the stored skin is restored while the main window is first shown).
    QEvent change(QEvent::ApplicationPaletteChange);
    for (QWidget *widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
}
} // namespace

SkinData::SkinData(QObject *parent) : QObject(parent) { applyPalette(QPalette()); }

void SkinData::loadFromStore(const SkinStore &store, int index)
{
    if (index < 0 || index >= store.count())
        return;
    applyPalette(store.item(index));
    m_index = index;
}
