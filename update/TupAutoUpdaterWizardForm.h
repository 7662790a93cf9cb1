// The progress window of an upgrade run: the file being downloaded with its
// size, rate and time left, the progress of the whole run, and the finished
// state whose OK button installs the release. Any other way of closing it
// asks first whether to give the upgrade up.
#pragma once
#include "update/TransferProgress.h"

#include <QDialog>
#include <QPointer>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TupAutoUpdaterWizardForm : public QDialog {
    Q_OBJECT
public:
    // 570 x 346 at 120 dots per inch.
    static constexpr int kClientWidth = 456;
    static constexpr int kClientHeight = 277;

    // An empty picture keeps the built-in side picture.
    TupAutoUpdaterWizardForm(const QPixmap &picture, bool stayOnTop, QWidget *parent = nullptr);

    // Shows the window, not modal, as a window of `owner`. While another
    // window is modal (the login at the first start), every window but that
    // one's own is blocked: this one then belongs to the modal window until
    // it hides, and to `owner` after.
    void ShowOver(QWidget *owner);

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *WizardTitle;
    QGroupBox *LCurrentFile;
    QLabel *LDownloadingFileFrom;
    QLineEdit *FileURL;
    QLabel *FileSizeLab;
    QLabel *TransferRateLab;
    QLabel *EstimatedTimeLeftLab;
    QProgressBar *ProgressCurrentFile;
    QGroupBox *LAllFiles;
    QLabel *AllDownloading;
    QProgressBar *ProgressAllFiles;
    QLabel *AfterNote;
    QFrame *Bevel1;
    QLabel *AboutShadow;
    QLabel *AboutLabel;
    QPushButton *FinishBtn;
    QPushButton *CancelBtn;

    // The file `number` of `count` (from 1) begins.
    void ShowFile(const QString &url, int number, int count);
    // Its size as the server announced it; unknown (-1) shows none.
    void ShowSize(qint64 contentLength);
    void ShowProgress(const TransferProgress &progress, int totalPercent);
    // Every file is in: the note, and OK to install.
    void ShowFinished();
    bool finished() const { return m_finished; }
    // Closes without asking: the run has ended.
    void CloseQuietly();

signals:
    // OK in the finished state.
    void finishClicked();
    // The user answered Yes to giving the upgrade up.
    void abortConfirmed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape: the same question as the close box.
    void reject() override;

private:
    void askToLeave();

    QPointer<QWidget> m_owner;
    bool m_finished = false;
    bool m_quiet = false;
    bool m_asking = false;
};
