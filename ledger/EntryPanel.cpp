/*
 * Builds the floating sale-entry frame in code and runs its behaviour. The constructor lays out
 * fourteen captioned line edits, the date field, the buttons and a close icon, then connects the
 * price, quantity and cost edits to recompute. Sales go in and out through kSaleFields, which
 * pairs each record field with its line edit by member pointer, so sale() and showSale() walk the
 * same list. The panel filters the keys of each field so that Enter follows nextInChain rather
 * than the Tab order. A left-button press on the frame itself starts a drag, and mouseMoveEvent
 * clamps it to the parent's rectangle.
 */
#include "ledger/EntryPanel.h"

#include "input/InputRoutines.h"
#include "ledger/DateField.h"
#include "ledger/LedgerLook.h"
#include "platform/AppFonts.h"
#include "platform/CharacterFilter.h"
#include "platform/Clock.h"
#include "platform/ErrorReport.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"
#include "store/mylib.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <limits>

using WindowLayout::place;

namespace {
// Grey behind the two fields the panel fills in itself, the total and the profit.
const QColor kComputedBackground(240, 240, 240);
// Shared by every line edit and the date field; with rows 29 pixels apart this leaves a 7-pixel
// gap.
constexpr int kFieldHeight = 22;

// The fields that hold a sale's values, in the order of the record: the prices
// come before the total and the profit, so showing a sale leaves the stored
// total and profit in view, not the ones worked out from the prices.
const std::pair<SaleField, QLineEdit *EntryPanel::*> kSaleFields[] = {
    {SaleField::Category, &EntryPanel::Edit12}, {SaleField::Name, &EntryPanel::Edit13},
    {SaleField::Code, &EntryPanel::Edit10},     {SaleField::Model, &EntryPanel::Edit14},
    {SaleField::Cost, &EntryPanel::Edit15},     {SaleField::Price, &EntryPanel::Edit9},
    {SaleField::Quantity, &EntryPanel::Edit21}, {SaleField::Total, &EntryPanel::Edit16},
    {SaleField::Profit, &EntryPanel::Edit27},   {SaleField::Owed, &EntryPanel::Edit17},
    {SaleField::Customer, &EntryPanel::Edit28}, {SaleField::Mobile, &EntryPanel::Edit11},
    {SaleField::Remark, &EntryPanel::Edit22},   {SaleField::Unit, &EntryPanel::Edit8},
};

// Both the main Return key and the keypad's Enter key move along the chain.
bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The sale price and the quantity take digits and the point only.
bool digitOrPoint(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); }

// A red disc with a white cross, 17 pixels square to match the close button's icon size.
QIcon closeIcon()
{
    QPixmap picture(17, 17);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 60, 60));
    painter.setPen(Qt::NoPen);
    // The half-pixel offset keeps the edge of the antialiased 16-pixel circle inside the 17-pixel
    // picture.
    painter.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(QPointF(5, 5), QPointF(12, 12));
    painter.drawLine(QPointF(12, 5), QPointF(5, 12));
    return QIcon(picture);
}
} // namespace

EntryPanel::EntryPanel(QWidget *parent) : QFrame(parent)
{
    place(this, "Panel3", 208, 177, 569, 216);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The fields and buttons set their own cursors, so the move cursor shows only on the
    // background and the captions.
    setCursor(Qt::SizeAllCursor);
    setFont(AppFonts::SongTi(14));
    QPalette look = palette();
    look.setColor(QPalette::WindowText, LedgerLook::kTeal);
    look.setColor(QPalette::Text, LedgerLook::kTeal);
    look.setColor(QPalette::Base, Qt::white);
    setPalette(look);

    // Each caption is 76 pixels wide and sits left of its field, whose left edge is the x given;
    // for example, 88 puts the caption at 12.
    Edit12 = addField("Edit12", QStringLiteral("商品类别："), 88, 21, 88);
    Edit13 = addField("Edit13", QStringLiteral("商品名称："), 88, 50, 88);
    Edit10 = addField("Edit10", QStringLiteral("商品编码："), 88, 79, 88);
    Edit14 = addField("Edit14", QStringLiteral("规格型号："), 88, 108, 88);
    // Only the cost and profit captions are kept, through the last argument, so that
    // CheckBox8Click can hide them with their fields.
    Edit15 = addField("Edit15", QStringLiteral("进货单价："), 88, 137, 88, &CostLabel);
    Edit9 = addField("Edit9", QStringLiteral("销售单价："), 264, 21, 75);
    Edit21 = addField("Edit21", QStringLiteral("销售数量："), 264, 50, 75);
    Edit16 = addField("Edit16", QStringLiteral("销售合计："), 264, 79, 75);
    Edit17 = addField("Edit17", QStringLiteral("欠款金额："), 264, 108, 75);
    Edit27 = addField("Edit27", QStringLiteral("利  润："), 264, 137, 75, &ProfitLabel);
    Edit28 = addField("Edit28", QStringLiteral("客户名称："), 423, 21, 78);
    Edit11 = addField("Edit11", QStringLiteral("手  机："), 423, 50, 112);
    Edit8 = addField("Edit8", QStringLiteral("单  位："), 423, 79, 112);
    Edit22 = addField("Edit22", QStringLiteral("备  注："), 423, 108, 112);

    auto *dateLabel = place(new QLabel(QStringLiteral("销售日期："), this), 422 - 74, 137 + 3, 74, 18);
    dateLabel->setCursor(Qt::SizeAllCursor);
    DBDateTimeEdit1 = place(new DateField(this), "DBDateTimeEdit1", 422, 137, 99 + 12, kFieldHeight);
    // The date field joins the Enter chain just as the line edits do.
    DBDateTimeEdit1->installEventFilter(this);
    DBDateTimeEdit1->setCursor(Qt::IBeamCursor);

    // Only the price and the quantity are filtered; the cost, which also feeds recompute, takes
    // any character.
    CharacterFilter::Install(Edit9, digitOrPoint);
    CharacterFilter::Install(Edit21, digitOrPoint);
    // The total and the profit stay in the Tab order, but only code writes them.
    for (QLineEdit *computed : {Edit16, Edit27}) {
        computed->setReadOnly(true);
        QPalette grey = computed->palette();
        grey.setColor(QPalette::Base, kComputedBackground);
        computed->setPalette(grey);
    }

    // Its text is set back to black over the panel's teal.
    CheckBox8 = place(new QCheckBox(QStringLiteral("隐藏进货单价和利润"), this), "CheckBox8", 32, 175, 150, 20);
    CheckBox8->setFont(AppFonts::SongTi(12));
    QPalette black = CheckBox8->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    CheckBox8->setPalette(black);
    Button1 = place(new QPushButton(QStringLiteral("新  增"), this), "Button1", 192, 173, 90, 26);
    Button3 = place(new QPushButton(QStringLiteral("修  改"), this), "Button3", 320, 173, 90, 26);
    Button9 = place(new QPushButton(QStringLiteral("清空"), this), "Button9", 448, 168, 75, 25);
    // It stays hidden; Image1Click still calls its handler directly.
    Button9->hide();
    for (QPushButton *button : {Button1, Button3}) {
        button->setAutoDefault(true); // Enter on the focused button presses it
        button->setCursor(Qt::ArrowCursor);
    }
    CheckBox8->setCursor(Qt::ArrowCursor);
    Image1 = place(new QToolButton(this), "Image1", 536, 11, 17, 17);
    Image1->setIcon(closeIcon());
    Image1->setIconSize(QSize(17, 17));
    Image1->setAutoRaise(true);
    // NoFocus keeps the close button out of the Tab order and out of reach of Enter.
    Image1->setFocusPolicy(Qt::NoFocus);
    Image1->setCursor(Qt::PointingHandCursor);

    // Tab passes through the read-only total and profit and through both buttons; the Enter chain
    // skips the total and ends at 新增.
    setTabOrder(Edit12, Edit13);
    for (auto pair : {std::pair<QWidget *, QWidget *>{Edit13, Edit14}, {Edit14, Edit15}, {Edit15, Edit9},
                      {Edit9, Edit10}, {Edit10, Edit11}, {Edit11, Edit16}, {Edit16, Edit17}, {Edit17, Button1},
                      {Button1, Edit21}, {Edit21, Edit22}, {Edit22, Edit27}, {Edit27, Edit28}, {Edit28, Edit8},
                      {Edit8, DBDateTimeEdit1}, {DBDateTimeEdit1, Button3}, {Button3, CheckBox8}})
        setTabOrder(pair.first, pair.second);

    // Makes one slot for each kind of change; each runs recompute under ErrorReport::Run, so an
    // exception from parsing a number goes there.
    auto recomputeOnChange = [this](Changed changed) {
        return [this, changed] { ErrorReport::Run([&] { recompute(changed); }); };
    };
    connect(Edit9, &QLineEdit::textChanged, this, recomputeOnChange(Changed::PriceOrQuantity));
    connect(Edit21, &QLineEdit::textChanged, this, recomputeOnChange(Changed::PriceOrQuantity));
    // A change to the cost passes Changed::Cost, which lets recompute tell a cleared cost from one
    // that was merely left empty.
    connect(Edit15, &QLineEdit::textChanged, this, recomputeOnChange(Changed::Cost));
    connect(Button9, &QPushButton::clicked, this, ErrorReport::Guarded(this, &EntryPanel::Button9Click));
    connect(Image1, &QToolButton::clicked, this, ErrorReport::Guarded(this, &EntryPanel::Image1Click));
    connect(CheckBox8, &QCheckBox::toggled, this, ErrorReport::Guarded(this, &EntryPanel::CheckBox8Click));
}

QLineEdit *EntryPanel::addField(const char *name, const QString &caption, int x, int y, int width, QLabel **label)
{
    // Placed 3 pixels lower, the 18-pixel caption lines up inside the 22-pixel field.
    auto *text = place(new QLabel(caption, this), x - 76, y + 3, 76, 18);
    auto *field = place(new QLineEdit(this), name, x, y, width, kFieldHeight);
    field->setCursor(Qt::IBeamCursor);
    field->setMaxLength(std::numeric_limits<int>::max()); // a remark is kept however long
    // Each field's key presses pass through eventFilter first, and that is how Enter moves on.
    field->installEventFilter(this);
    if (label)
        *label = text;
    return field;
}

// For example, price 12.5, quantity 4 and cost 10 give a total of 50 and a profit of (12.5 - 10) ×
// 4 = 10. Because setText fires textChanged, this also runs whenever code fills these fields.
void EntryPanel::recompute(Changed changed)
{
    // While the price or the quantity is empty, the total and the profit keep whatever they held.
    if (Edit9->text().isEmpty() || Edit21->text().isEmpty())
        return;
    // Both are parsed before anything is written, so a bad price or quantity leaves the total as
    // it was; a bad cost throws only after the new total is written.
    const double price = NumberText::ToDoubleOrThrow(Edit9->text());
    const double quantity = NumberText::ToDoubleOrThrow(Edit21->text());
    Edit16->setText(NumberText::FromDouble(price * quantity));
    // With no cost, the profit becomes "0" only when the cost itself was just cleared; a change to
    // the price or quantity leaves it as it is.
    if (Edit15->text().isEmpty()) {
        if (changed == Changed::Cost)
            Edit27->setText(QStringLiteral("0"));
        return;
    }
    const double cost = NumberText::ToDoubleOrThrow(Edit15->text());
    Edit27->setText(NumberText::FromDouble((price - cost) * quantity));
    Edit16->setText(NumberText::FromDouble(price * quantity));
}

Sale EntryPanel::sale(NumberBlanks numbers) const
{
    Sale sale;
    for (const auto &[field, edit] : kSaleFields) {
        const QString text = (this->*edit)->text();
        // Only the float-kind fields of a new sale keep the blanks around them.
        const bool asTyped = numbers == NumberBlanks::Kept && SaleRecord::Column(field).kind == FieldKind::Float;
        sale.setValue(field, asTyped ? text : TrimBlanks(text));
    }
    // Taken from the date field rather than the table; it is "" while no date is shown.
    sale.date = DBDateTimeEdit1->shownText();
    return sale;
}

void EntryPanel::showSale(const Sale &sale)
{
    // Where the text differs, setText fires textChanged, so setting the cost, price and quantity
    // reruns recompute before the stored total and profit are set.
    for (const auto &[field, edit] : kSaleFields)
        (this->*edit)->setText(sale.value(field).toString());
    DBDateTimeEdit1->showStoredDate(sale.date);
}

bool EntryPanel::requiredFieldsFilled() const
{
    // The && stops at the first failure, and RequireText puts the focus on that field.
    return RequireText(Edit13, QStringLiteral("商品名称必须输入！"))
        && RequireText(Edit12, QStringLiteral("客户类型必须输入！"))
        && RequireText(Edit15, QStringLiteral("进货单价必须输入！"))
        && RequireText(Edit9, QStringLiteral("销售单价必须输入！"))
        && RequireText(Edit21, QStringLiteral("销售数量必须输入！"));
}

void EntryPanel::Button9Click()
{
    // Clearing the cost while the price and quantity still hold text recomputes the total and sets
    // the profit to "0"; once the price is cleared, later changes stop early.
    for (QLineEdit *field : {Edit12, Edit13, Edit10, Edit14, Edit15, Edit9})
        field->clear();
    Edit21->setText(QStringLiteral("1"));
    // The total and the profit are cleared only after every input to recompute has been set, which
    // overwrites what those setText calls produced.
    Edit16->clear();
    Edit27->clear();
    Edit17->setText(QStringLiteral("0"));
    // Setting the cost to "0" recomputes nothing, because the price is already empty.
    Edit15->setText(QStringLiteral("0"));
    for (QLineEdit *field : {Edit28, Edit11, Edit8, Edit22})
        field->clear();
    if (DBDateTimeEdit1->isBlank()) // left so by a sale stored without a date; a new one needs one
        DBDateTimeEdit1->setDate(Clock::Today());
}

void EntryPanel::Image1Click()
{
    hide();
    Button9Click();
    // After clearing, the panel no longer shows a listed sale, and 修改 is left disabled.
    Button3->setEnabled(false);
}

void EntryPanel::CheckBox8Click()
{
    // Checked means hidden; the state is read from the box itself.
    const bool shown = !CheckBox8->isChecked();
    for (QWidget *part : {static_cast<QWidget *>(CostLabel), static_cast<QWidget *>(Edit15),
                          static_cast<QWidget *>(ProfitLabel), static_cast<QWidget *>(Edit27)})
        part->setVisible(shown);
}

// Gives nullptr for any object that is not in the chain.
QWidget *EntryPanel::nextInChain(QObject *field) const
{
    // Nothing chains into the read-only total; from it, Enter goes to the profit and then to the
    // amount owed.
    const std::pair<QObject *, QWidget *> chain[] = {
        {Edit12, Edit13}, {Edit13, Edit10}, {Edit10, Edit14}, {Edit14, Edit15}, {Edit15, Edit9},
        {Edit9, Edit21},  {Edit21, Edit17}, {Edit17, Edit28}, {Edit28, Edit11}, {Edit11, Edit8},
        {Edit8, Edit22},  {Edit22, DBDateTimeEdit1}, {DBDateTimeEdit1, Button1}, {Edit16, Edit27},
        {Edit27, Edit17},
    };
    for (const auto &[from, to] : chain)
        if (from == field)
            return to;
    return nullptr;
}

bool EntryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Every Enter on a filtered field is consumed, even with nowhere to go, so the line edits
        // never see it; the buttons have no filter, so auto-default still lets Enter press them.
        if (isEnter(key)) {
            // A hidden field cannot take the focus: it stays where it is.
            if (QWidget *next = nextInChain(watched); next && next->isVisible())
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void EntryPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // Presses reach the frame only where no child takes them; the grab point is kept in the
    // panel's own coordinates so the panel does not jump.
    m_dragging = true;
    m_grabOffset = event->position().toPoint();
    event->accept();
}

void EntryPanel::mouseMoveEvent(QMouseEvent *event)
{
    // A move with no left press before it, or with no parent to move within, is ignored.
    if (!m_dragging || !parentWidget())
        return;
    // Moved like a window by its caption, kept inside the main window.
    const QPoint wanted = mapToParent(event->position().toPoint()) - m_grabOffset;
    const QRect area = parentWidget()->rect();
    // At least 20 pixels stay inside horizontally, and the top stays between the parent's top and
    // 20 pixels above its bottom; with a parent 800 wide and a panel 569 wide, x is held between
    // -549 and 779.
    move(std::clamp(wanted.x(), area.left() - width() + 20, area.right() - 20),
         std::clamp(wanted.y(), area.top(), area.bottom() - 20));
}

void EntryPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button ends the drag, just as only the left button starts one.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}
