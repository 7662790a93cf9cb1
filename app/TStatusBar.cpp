/*
 * Builds a fixed-height strip of four sunken label panels in a row, and reads or replaces each
 * panel's text by its index, 0 to 3 from the left.
 */
#include "app/TStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

TStatusBar::TStatusBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(kHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const struct {
        int width;
        Qt::Alignment alignment;
    } panels[4] = {{250, Qt::AlignLeft}, {100, Qt::AlignHCenter}, {120, Qt::AlignHCenter}, {300, Qt::AlignRight}};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setFixedWidth(panels[i].width);
        m_panels[i]->setAlignment(panels[i].alignment | Qt::AlignVCenter);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        layout->addWidget(m_panels[i]);
    }
    // The stretch takes up any extra width, so the panels keep their widths and stay packed at the
    // left.
    layout->addStretch(1);
}

// The index must be 0 to 3; it picks straight from the array, with no range check.
QString TStatusBar::panelText(int index) const { return m_panels[index]->text(); }
void TStatusBar::setPanelText(int index, const QString &text) { m_panels[index]->setText(text); }
