// The data module and the windows that live for the whole run of the program,
// created in start-up order.
#pragma once
#include <QString>
#include <memory>

class TForm4;
class TMainForm;
class Tdmfm;
class Tloginfm;

class Session {
public:
    // Opens the database and creates the windows. When the database cannot be
    // opened, shows the engine's text and returns nothing; no window is shown.
    static std::unique_ptr<Session> Open(const QString &databasePath);
    ~Session();

    // Shows the main window; its first activation asks for the login.
    void show();

    Tdmfm &dmfm() const { return *m_dmfm; }
    TMainForm &mainForm() const { return *m_mainForm; }
    Tloginfm &loginfm() const { return *m_loginfm; }
    TForm4 &form4() const { return *m_form4; }

private:
    Session() = default;

    std::unique_ptr<Tdmfm> m_dmfm;
    std::unique_ptr<TMainForm> m_mainForm;
    Tloginfm *m_loginfm = nullptr; // owned by the main window
    TForm4 *m_form4 = nullptr;     // owned by the main window
};
