// The data module and the windows that live for the whole run of the program,
// created in start-up order.
#pragma once
#include <QString>
#include <memory>

class AutomaticBackup;
struct BackupSettings;
class TForm4;
class TMainForm;
class Tdmfm;
class Tloginfm;

class Session {
public:
    // Opens the database and creates the windows. When the database cannot be
    // opened, shows the engine's text and returns nothing; no window is shown.
    // The backups follow the user's settings, or the ones given.
    static std::unique_ptr<Session> Open(const QString &databasePath);
    static std::unique_ptr<Session> Open(const QString &databasePath, const BackupSettings &backups);
    ~Session();

    // Shows the main window (its first activation asks for the login) and starts
    // a backup when one is due.
    void show();
    // After the main window has closed: a backup when one is due, waited for.
    void finish();

    Tdmfm &dmfm() const { return *m_dmfm; }
    AutomaticBackup &backup() const { return *m_backup; }
    TMainForm &mainForm() const { return *m_mainForm; }
    Tloginfm &loginfm() const { return *m_loginfm; }
    TForm4 &form4() const { return *m_form4; }

private:
    Session() = default;

    std::unique_ptr<Tdmfm> m_dmfm;
    // Ends before the data module: its worker's connection must close before
    // the data module gives up its lock on the file.
    std::unique_ptr<AutomaticBackup> m_backup;
    std::unique_ptr<TMainForm> m_mainForm;
    Tloginfm *m_loginfm = nullptr; // owned by the main window
    TForm4 *m_form4 = nullptr;     // owned by the main window
};
