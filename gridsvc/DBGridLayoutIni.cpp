// The grid's layout in an INI file: one entry per column, seven numbers each
// (position, width, sort marker, visible, sort position, drop-down rows and
// width), and "(Default)" with the row height and lines per row.
#include "gridsvc/DBGrid.h"
#include "gridsvc/IniFile.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {
const QString kGridKey = QStringLiteral("(Default)");
// This grid has no drop-down lists; their fields keep a plain column's values.
constexpr int kDropDownRows = 7;
constexpr int kDropDownWidth = 0;

// A value read word by word: blanks and commas separate, and a word that is
// missing or not a whole number gives nothing.
class Words {
public:
    explicit Words(const QString &value)
        : m_words(value.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts))
    {
    }
    bool isEmpty() const { return m_words.isEmpty(); }
    std::optional<int> number(int word) const
    {
        bool ok = false;
        const int n = word <= m_words.size() ? m_words[word - 1].toInt(&ok) : 0;
        return ok ? std::optional<int>(n) : std::nullopt;
    }

private:
    QStringList m_words;
};
} // namespace

void DBGrid::WriteLayoutIni(const QString &fileName, const QString &section, SectionKeys others) const
{
    IniFile ini(fileName);
    if (others == SectionKeys::Erase)
        ini.eraseSection(section);
    for (int position = 0; position < columnCount(); ++position) {
        const int index = columnAt(position);
        const SortMarker marker = sortMarker(index);
        // The grid sorts by one column at most, so a marked column is the first sorted one.
        const int sortPosition = marker == SortMarker::smNone ? 0 : 1;
        ini.setValue(section, objectName() + u'.' + column(index).fieldName,
                     QString::asprintf("%d,%d,%d,%d,%d,%d,%d", position, columnWidth(index), int(marker),
                                       isColumnVisible(index) ? 1 : 0, sortPosition, kDropDownRows, kDropDownWidth));
    }
    ini.setValue(section, kGridKey, QString::asprintf("%d,%d", rowHeight(), rowLines()));
    ini.save();
}

void DBGrid::ReadLayoutIni(const QString &fileName, const QString &section, int options)
{
    const IniFile ini(fileName);
    setUpdatesEnabled(false);
    const bool fitted = autoFitColWidths();
    setAutoFitColWidths(false);

    struct Claim {
        int index;
        int position;
    };
    std::vector<Claim> claims;
    std::vector<int> order;
    for (int position = 0; position < columnCount(); ++position)
        order.push_back(columnAt(position));
    for (int position = 0; position < int(order.size()); ++position) {
        const int index = order[size_t(position)];
        const Words words(ini.value(section, objectName() + u'.' + column(index).fieldName));
        claims.push_back({index, words.number(1).value_or(position)});
        if (words.isEmpty())
            continue;
        if (options & rpColWidths)
            if (const auto width = words.number(2); width && *width > 0)
                setColumnWidth(index, *width);
        if (options & rpSortMarker)
            if (const auto marker = words.number(3); marker && *marker >= 0 && *marker <= 2)
                setSortMarker(index, SortMarker(*marker));
        if (options & rpColVisible)
            if (const auto visible = words.number(4); visible && (*visible == 0 || *visible == 1))
                setColumnVisible(index, *visible == 1);
        // The sort position follows the one marker, and there are no drop-down lists.
    }

    if (options & rpColIndex) {
        for (int position = 0; position < columnCount(); ++position) {
            const auto claim = std::find_if(claims.begin(), claims.end(),
                                            [position](const Claim &c) { return c.position == position; });
            if (claim != claims.end())
                moveColumn(claim->index, position);
        }
    }
    if (options & rpRowHeight) {
        const Words words(ini.value(section, kGridKey));
        setRowHeight(words.number(1).value_or(0));
        setRowLines(words.number(2).value_or(0));
    }

    setAutoFitColWidths(fitted);
    setUpdatesEnabled(true);
    update();
}
