#include "platform/CharacterFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {
// Where the user's edit put new text into the field: [begin, end) of the new text.
// An edit inserts at the cursor and leaves the cursor after what it inserted, so
// the text after the cursor is the old text's end; the common start comes before.
std::pair<qsizetype, qsizetype> insertedRange(const QString &before, const QString &after, qsizetype cursor)
{
    cursor = std::clamp<qsizetype>(cursor, 0, after.size());
    qsizetype tail = after.size() - cursor;
    if (tail > before.size() || !after.endsWith(QStringView(before).right(tail)))
        tail = 0; // not an insertion at the cursor: compare from both ends instead
    qsizetype head = 0;
    const qsizetype headLimit = std::min(before.size() - tail, after.size() - tail);
    while (head < headLimit && before[head] == after[head])
        ++head;
    if (tail == 0)
        while (tail < std::min(before.size(), after.size()) - head
               && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
    return {head, after.size() - tail};
}
} // namespace

CharacterFilter::CharacterFilter(QLineEdit *field, Allowed allowed)
    : QValidator(field), m_field(field), m_allowed(allowed), m_accepted(field->text())
{
}

void CharacterFilter::Install(QLineEdit *field, Allowed allowed)
{
    auto *filter = new CharacterFilter(field, allowed);
    field->setValidator(filter);
    field->installEventFilter(filter);
}

QValidator::State CharacterFilter::validate(QString &input, int &position) const
{
    // The toolkit counts an edit as the user's (modified) and text set by the
    // program as not; the program's text is taken whole.
    if (m_field->isModified()) {
        const auto [begin, end] = insertedRange(m_accepted, input, position);
        QString kept = input.left(begin);
        int cursor = position;
        for (qsizetype i = begin; i < end; ++i) {
            if (m_allowed(input[i]))
                kept += input[i];
            else if (i < position)
                --cursor;
        }
        kept += QStringView(input).mid(end);
        input = kept;
        position = cursor;
    }
    m_accepted = input;
    return Acceptable;
}

bool CharacterFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        const bool refused = !shortcut && !text.isEmpty() && std::all_of(text.begin(), text.end(), [this](QChar c) {
            return c.isPrint() && !m_allowed(c);
        });
        if (refused)
            return true;
    }
    return QValidator::eventFilter(watched, event);
}
