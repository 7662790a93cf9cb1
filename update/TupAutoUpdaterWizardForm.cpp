/*
 * Builds and updates the upgrade run's progress window. The constructor places every widget at
 * fixed coordinates. While downloading, ShowFile, ShowSize and ShowProgress fill in the
 * current-file group and the all-files group. ShowFinished then hides both groups, shows the
 * completion note and turns the Next button into an enabled OK. The close box and Escape both go
 * through askToLeave, which emits abortConfirmed only on Yes; the run itself closes the window
 * with CloseQuietly. ShowOver parents the window to an active modal window and hands it back to
 * the owner once that window hides.
 */
#include "update/TupAutoUpdaterWizardForm.h"

#include "update/UpgradeText.h"

#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using WindowLayout::place;

namespace {

constexpr int kGroupWidth = 314;
// Lines inside a group box start at x 8 and keep the same margin on the right: 314 - 16 = 298
// pixels.
constexpr int kLineWidth = kGroupWidth - 16;
const QString kAboutText = QStringLiteral(" Tallywick Updater ");

// The built-in side picture: a box receiving a download, on a blue ground.
QPixmap sidePicture(QSize size)
{
    // A new QPixmap's contents are undefined, so the gradient fills the whole rectangle before
    // anything is drawn on it.
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    ground.setColorAt(1, QColor(0x8f, 0xb8, 0xe6));
    painter.fillRect(picture.rect(), ground);

    // The arrow hangs on the centre line from 28% of the height. Its shaft is 20 wide and 34 long,
    // and its head is 48 wide and ends 60 below the top. For the 116 x 215 label, top is 60.2 and
    // the tip is at 120.2.
    const qreal x = size.width() / 2.0;
    const qreal top = size.height() * 0.28;
    QPainterPath arrow;
    arrow.moveTo(x - 10, top);
    arrow.lineTo(x + 10, top);
    arrow.lineTo(x + 10, top + 34);
    arrow.lineTo(x + 24, top + 34);
    arrow.lineTo(x, top + 60);
    arrow.lineTo(x - 24, top + 34);
    arrow.lineTo(x - 10, top + 34);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(255, 255, 255, 230));

    // The tray starts 10 pixels below the arrow's tip and is 72 wide and 40 tall. It is stroked on
    // three sides, leaving the top open.
    const QRectF box(x - 36, top + 70, 72, 40);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tray;
    tray.moveTo(box.topLeft());
    tray.lineTo(box.bottomLeft());
    tray.lineTo(box.bottomRight());
    tray.lineTo(box.topRight());
    painter.drawPath(tray);
    return picture;
}

// Makes a 16-pixel-high label across a group's inner width. It is set to plain text, so nothing
// placed in it is interpreted as rich text.
QLabel *line(QWidget *parent, const char *name, int y, const QString &text = QString())
{
    auto *label = place(new QLabel(text, parent), name, 8, y, kLineWidth, 16);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Makes a progress bar on a 0 to 100 scale, so callers pass whole percents. It starts empty and
// shows no text.
QProgressBar *bar(QWidget *parent, const char *name, int y, int height)
{
    auto *progress = place(new QProgressBar(parent), name, 8, y, kLineWidth, height);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);
    return progress;
}

// Puts a space on each side of a group box caption, which separates the caption from the frame
// line.
QString groupCaption(int slot) { return u' ' + UpgradeText(slot) + u' '; }

} // namespace

TupAutoUpdaterWizardForm::TupAutoUpdaterWizardForm(const QPixmap &picture, bool stayOnTop, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TupAutoUpdaterWizardForm"));
    // An accepted close deletes the window. askToLeave therefore guards itself with a QPointer,
    // and any other holder of a pointer must expect it to go away.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is not modal, so the program's other windows stay usable while files download.
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    setFixedSize(kClientWidth, kClientHeight);
    setWindowTitle(UpgradeText(UpgradeSlot::WizardCaption));

    Panel1 = place(new QFrame(this), "Panel1", 8, 8, 118, 217);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = place(new QLabel(Panel1), "Image1", 1, 1, 116, 215);
    Image1->setScaledContents(true);
    // Image1 scales its contents, so a supplied picture of any size is stretched to 116 x 215. The
    // built-in picture is drawn at exactly the label's size.
    Image1->setPixmap(picture.isNull() ? sidePicture(Image1->size()) : picture);

    WizardTitle = place(new QLabel(UpgradeText(UpgradeSlot::DownloadingTitle), this), "WizardTitle", 134, 6, kGroupWidth, 28);
    QFont titleFont(QStringLiteral("serif"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    WizardTitle->setFont(titleFont);

    LCurrentFile = place(new QGroupBox(groupCaption(UpgradeSlot::CurrentFile), this), "LCurrentFile", 134, 36, kGroupWidth, 123);
    LDownloadingFileFrom = line(LCurrentFile, "LDownloadingFileFrom", 18, UpgradeText(UpgradeSlot::DownloadingFrom));
    FileURL = place(new QLineEdit(LCurrentFile), "FileURL", 8, 34, kLineWidth, 16);
    FileURL->setFrame(false);
    FileURL->setReadOnly(true);
    FileURL->setFocusPolicy(Qt::ClickFocus);
    QPalette urlColours = FileURL->palette();
    urlColours.setColor(QPalette::Base, urlColours.color(QPalette::Button));
    urlColours.setColor(QPalette::Text, urlColours.color(QPalette::Highlight));
    FileURL->setPalette(urlColours);
    FileSizeLab = line(LCurrentFile, "FileSizeLab", 52);
    TransferRateLab = line(LCurrentFile, "TransferRateLab", 68);
    EstimatedTimeLeftLab = line(LCurrentFile, "EstimatedTimeLeftLab", 84, UpgradeText(UpgradeSlot::Preparing));
    ProgressCurrentFile = bar(LCurrentFile, "ProgressCurrentFile", 103, 12);

    LAllFiles = place(new QGroupBox(groupCaption(UpgradeSlot::AllFiles), this), "LAllFiles", 134, 163, kGroupWidth, 66);
    AllDownloading = line(LAllFiles, "AllDownloading", 18);
    ProgressAllFiles = bar(LAllFiles, "ProgressAllFiles", 40, 14);

    // AfterNote starts at zero height and is stacked under the group boxes. It only gets a height
    // in ShowFinished, after both groups are hidden.
    AfterNote = place(new QLabel(this), "AfterNote", 134, 44, kGroupWidth, 0);
    AfterNote->setTextFormat(Qt::PlainText);
    AfterNote->setWordWrap(true);
    AfterNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AfterNote->lower();

    Bevel1 = place(new QFrame(this), "Bevel1", 8, 233, kClientWidth - 16, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    // The same text twice, the light copy one pixel down and right: engraved.
    AboutShadow = place(new QLabel(kAboutText, this), "AboutShadow", 9, 248, 160, 16);
    AboutLabel = place(new QLabel(kAboutText, this), "AboutLabel", 8, 247, 160, 16);
    QPalette shadow = AboutShadow->palette();
    shadow.setColor(QPalette::WindowText, shadow.color(QPalette::Light));
    AboutShadow->setPalette(shadow);
    QPalette engraved = AboutLabel->palette();
    engraved.setColor(QPalette::WindowText, engraved.color(QPalette::Dark));
    AboutLabel->setPalette(engraved);
    // The dark copy is created second, so it lies on top. Its translucent background lets the
    // light copy, one pixel lower and to the right, show around its edges.
    AboutLabel->setAttribute(Qt::WA_TranslucentBackground);

    // The button stays disabled until ShowFinished. The click handler also checks m_finished, so a
    // click before then does nothing.
    FinishBtn = place(new QPushButton(UpgradeText(UpgradeSlot::NextButton), this), "FinishBtn", 290, 243, 74, 25);
    FinishBtn->setEnabled(false);
    CancelBtn = place(new QPushButton(UpgradeText(UpgradeSlot::CancelButton), this), "CancelBtn", 372, 243, 74, 25);
    CancelBtn->setDefault(true);
    // Cancel goes through close(), so closeEvent puts the abort question before anything ends.
    connect(CancelBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(FinishBtn, &QPushButton::clicked, this, [this] {
        if (!m_finished)
            return;
        // The window closes quietly first, so closeEvent does not ask the abort question; the
        // signal then tells the run to install.
        CloseQuietly();
        emit finishClicked();
    });

    // The window is centred on the primary screen's available area. With no primary screen, it
    // keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TupAutoUpdaterWizardForm::ShowOver(QWidget *owner)
{
    m_owner = owner;
    QWidget *modal = QApplication::activeModalWidget();
    // setParent replaces the window flags, so the current flags are passed back in. This keeps the
    // dialog hints and the stay-on-top choice.
    setParent(modal ? modal : owner, windowFlags());
    // Watching the modal window lets eventFilter hand this window back to the owner when the modal
    // window hides.
    if (modal)
        modal->installEventFilter(this);
    show();
}

bool TupAutoUpdaterWizardForm::eventFilter(QObject *watched, QEvent *event)
{
    // Before the modal window may go away, and this window with it.
    if (event->type() == QEvent::Hide && watched == parent()) {
        watched->removeEventFilter(this);
        // Reparenting hides the window, so its position is saved first. It is then restored, and
        // the window is shown again under the owner.
        const QPoint at = pos();
        setParent(m_owner, windowFlags());
        move(at);
        show();
    }
    // The event is passed on unchanged, so the modal window still hides normally.
    return QDialog::eventFilter(watched, event);
}

void TupAutoUpdaterWizardForm::ShowFile(const QString &url, int number, int count)
{
    FileURL->setText(url);
    // Puts the cursor at the start, so a long URL shows its beginning rather than its end.
    FileURL->setCursorPosition(0);
    // For the second of three files, FileOfFiles gets 2 and 3. The previous file's size and rate
    // are cleared, and the time left goes back to Preparing until new figures arrive.
    AllDownloading->setText(FormatUpgradeText(UpgradeSlot::FileOfFiles, {number, count}));
    FileSizeLab->clear();
    TransferRateLab->clear();
    EstimatedTimeLeftLab->setText(UpgradeText(UpgradeSlot::Preparing));
    ProgressCurrentFile->setValue(0);
}

void TupAutoUpdaterWizardForm::ShowSize(qint64 contentLength)
{
    if (contentLength < 0)
        FileSizeLab->clear();
    else
        FileSizeLab->setText(FormatUpgradeText(UpgradeSlot::FileSize, {double(contentLength) / 1024}));
}

void TupAutoUpdaterWizardForm::ShowProgress(const TransferProgress &progress, int totalPercent)
{
    ProgressCurrentFile->setValue(progress.percentsDone);
    ProgressAllFiles->setValue(totalPercent);
    TransferRateLab->setText(FormatUpgradeText(UpgradeSlot::TransferRate, {progress.transferRate}));
    // Without an estimate, the time-left line keeps its last text. An estimate is split into
    // hours, minutes and seconds: 3725 seconds gives 1, 2 and 5.
    if (const auto left = progress.estimatedTimeLeft) {
        EstimatedTimeLeftLab->setText(
            FormatUpgradeText(UpgradeSlot::TimeLeft, {*left / 3600, (*left / 60) % 60, *left % 60}));
    }
}

void TupAutoUpdaterWizardForm::ShowFinished()
{
    m_finished = true;
    WizardTitle->setText(UpgradeText(UpgradeSlot::CompletedTitle));
    AfterNote->setText(FormatUpgradeText(UpgradeSlot::Completed, {MessageBoxes::kAppTitle}));
    // The wrapped note is given the height its text needs at the group width, since it was created
    // with zero height.
    AfterNote->setFixedHeight(AfterNote->heightForWidth(kGroupWidth));
    LCurrentFile->hide();
    LAllFiles->hide();
    // Only the button is disabled; Escape and the close box still go through askToLeave.
    CancelBtn->setEnabled(false);
    CancelBtn->setDefault(false);
    FinishBtn->setText(UpgradeText(UpgradeSlot::OkButton));
    FinishBtn->setEnabled(true);
    FinishBtn->setDefault(true);
    FinishBtn->setFocus();
}

void TupAutoUpdaterWizardForm::CloseQuietly()
{
    // m_quiet is set before close(), so closeEvent accepts without asking. It stays set, so any
    // later close goes through directly and askToLeave emits nothing.
    m_quiet = true;
    close();
}

void TupAutoUpdaterWizardForm::closeEvent(QCloseEvent *event)
{
    if (!m_quiet)
        askToLeave();
    // Yes ends the run, which closes this window quietly from within the
    // question: that close is this one.
    event->setAccepted(m_quiet);
}

void TupAutoUpdaterWizardForm::reject() { askToLeave(); }

void TupAutoUpdaterWizardForm::askToLeave()
{
    // m_asking stops a second question while one is open, for example Escape or the close box used
    // again during the question's event loop.
    if (m_asking)
        return;
    m_asking = true;
    // The question runs its own event loop. If the window is deleted meanwhile, the method returns
    // without touching any member.
    QPointer<TupAutoUpdaterWizardForm> alive(this);
    const bool leave = MessageBoxes::Ask({MessageBoxes::kAppTitle, UpgradeText(UpgradeSlot::AbortQuestion),
                                          QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
    if (!alive)
        return;
    m_asking = false;
    // If the run closed the window quietly while the question was open, a late Yes is not
    // reported.
    if (leave && !m_quiet)
        emit abortConfirmed();
}
