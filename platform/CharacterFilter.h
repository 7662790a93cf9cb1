// Keeps a line edit to a set of characters, however the user brings text in:
// typed, pasted, dropped or committed by an input method. Each character that is
// not allowed is dropped and the rest arrive ("1a2.5" pasted into a number field
// gives "12.5"). Text the program sets is kept as it is, so a stored value still
// shows, and what the user types around it is filtered again.
#pragma once
#include <QValidator>

class QLineEdit;

class CharacterFilter : public QValidator {
    Q_OBJECT
public:
    using Allowed = bool (*)(QChar);

    // Filters the field from now on; the filter belongs to the field.
    static void Install(QLineEdit *field, Allowed allowed);

    State validate(QString &input, int &position) const override;

protected:
    // A typed key none of whose characters is allowed never reaches the field, so
    // it cannot replace a selection with nothing.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CharacterFilter(QLineEdit *field, Allowed allowed);

    QLineEdit *m_field;
    Allowed m_allowed;
    // The field's text as last accepted: what is new in an edit is what differs from it.
    mutable QString m_accepted;
};
