// The entry panel that floats over the ledger grid: where a sale is typed and
// where a listed sale is changed. It works out the sales total and the profit as
// the prices and the quantity are typed, walks the fields on Enter, and can be
// dragged aside by its background.
#pragma once
#include "store/SaleRecord.h"

#include <QFrame>

class DateField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class EntryPanel : public QFrame {
    Q_OBJECT
public:
    explicit EntryPanel(QWidget *parent = nullptr);

    QLineEdit *Edit12; // 商品类别
    QLineEdit *Edit13; // 商品名称
    QLineEdit *Edit10; // 商品编码
    QLineEdit *Edit14; // 规格型号
    QLineEdit *Edit15; // 进货单价
    QLineEdit *Edit9;  // 销售单价
    QLineEdit *Edit21; // 销售数量
    QLineEdit *Edit16; // 销售合计, computed
    QLineEdit *Edit17; // 欠款金额
    QLineEdit *Edit27; // 利润, computed
    QLineEdit *Edit28; // 客户名称
    QLineEdit *Edit11; // 手机
    QLineEdit *Edit8;  // 单位
    QLineEdit *Edit22; // 备注
    DateField *DBDateTimeEdit1; // 销售日期
    QLabel *CostLabel;
    QLabel *ProfitLabel;
    QCheckBox *CheckBox8; // 隐藏进货单价和利润
    QPushButton *Button1; // 新  增
    QPushButton *Button3; // 修  改
    QPushButton *Button9; // 清空, hidden
    QToolButton *Image1;  // close icon

    // How the numbers of a sale read from the panel come: as typed (a new sale),
    // or without the blanks around them (a changed sale). Texts always lose theirs.
    enum class NumberBlanks { Kept, Trimmed };
    // The sale the fields hold; the date as shown, "" while none is.
    Sale sale(NumberBlanks numbers) const;
    // Shows a stored sale: its texts as they are, and its date, or no date when
    // it holds no readable one. The flag is not shown.
    void showSale(const Sale &sale);
    // True when the name, category, cost, price and quantity are filled in;
    // otherwise the warning about the first that is not, in that order.
    bool requiredFieldsFilled() const;

    // Sets the fields to a fresh sale: quantity 1, purchase price and amount owed
    // 0, everything else empty; the sale date stays (today's when none is shown).
    void Button9Click();
    void Image1Click();    // hides and clears the panel
    void CheckBox8Click(); // hides or shows the panel's cost and profit

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLineEdit *addField(const char *name, const QString &caption, int x, int y, int width, QLabel **label = nullptr);
    // Which field's change the sales total and the profit are worked out after.
    enum class Changed { PriceOrQuantity, Cost };
    void recompute(Changed changed);
    QWidget *nextInChain(QObject *field) const;

    bool m_dragging = false;
    QPoint m_grabOffset;
};
