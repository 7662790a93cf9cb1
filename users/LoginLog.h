// The login log: one record per successful login, its end time written when the
// main window closes.
#pragma once
#include <QString>

class Dataset;

namespace LoginLog {
// Writes a record for the user with the login time; returns its id.
int WriteStart(Dataset &query, const QString &userName);
// Writes the end time of the record; nothing when the id is 0.
void WriteEnd(Dataset &query, int recordId);
} // namespace LoginLog
