#include "app/Session.h"

#include "app/ClosingBackup.h"
#include "app/TMainForm.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupSettings.h"
#include "platform/MessageBoxes.h"
#include "stats/TForm4.h"
#include "store/DatabaseError.h"
#include "store/Tdmfm.h"
#include "users/Tloginfm.h"

std::unique_ptr<Session> Session::Open(const QString &databasePath)
{
    return Open(databasePath, BackupSettings::Load(databasePath));
}

std::unique_ptr<Session> Session::Open(const QString &databasePath, const BackupSettings &backups)
{
    std::unique_ptr<Session> session(new Session);
    // The windows work on the data module, so it comes first; nothing is on
    // screen before the database is open.
    try {
        session->m_dmfm = std::make_unique<Tdmfm>(databasePath);
    } catch (const DatabaseError &error) {
        MessageBoxes::ShowError(error.text());
        return nullptr;
    }
    session->m_backup = std::make_unique<AutomaticBackup>(databasePath, backups);
    QObject::connect(session->m_backup.get(), &AutomaticBackup::failed, &MessageBoxes::ShowError);
    session->m_mainForm = std::make_unique<TMainForm>(*session->m_dmfm);
    session->m_loginfm = new Tloginfm(*session->m_dmfm, *session->m_mainForm, session->m_mainForm.get());
    session->m_mainForm->setLoginWindow(session->m_loginfm);
    // A window of the main window's, so that closing the main window ends the program.
    session->m_form4 = new TForm4(*session->m_dmfm, session->m_mainForm.get());
    session->m_mainForm->setStatisticsWindow(session->m_form4);
    return session;
}

Session::~Session() = default;

void Session::show()
{
    m_mainForm->show();
    m_mainForm->activateWindow();
    m_backup->startIfDue();
}

void Session::finish() { ClosingBackup::Run(*m_backup); }
