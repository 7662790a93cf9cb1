// What the login window needs of the main window.
#pragma once
#include <QString>

class LoginHost {
public:
    virtual ~LoginHost() = default;
    // The id of the login record just written; 0 while nobody is logged in.
    virtual void setLoginRecordId(int id) = 0;
    virtual void setOperatorName(const QString &name) = 0;
    virtual void listAllRecords() = 0;
    virtual void focusMainWindow() = 0;
    // Ends the program.
    virtual void closeMainWindow() = 0;
};
