// The print settings dialog ("打印设置"): the four margins, fitting the grid to
// the page width and how, optimal column widths, stretched rows, colours, the
// print face and the printer's own setup. Nothing changes until OK, and OK
// takes only settings that can be laid out.
#pragma once
#include "gridsvc/print/PrintSettings.h"

#include <QDialog>
#include <QPageLayout>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class TPrintDBGrid;

class TfPrnDBGridSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfPrnDBGridSetupDialog(QWidget *parent = nullptr);

    QGroupBox *gbPrintFields;         // 页边距
    QLineEdit *seUpMargin;            // 上
    QLineEdit *seLowMargin;           // 下
    QLineEdit *seLeftMargin;          // 左
    QLineEdit *seRightMargin;         // 右
    QCheckBox *cbFitWidthToPage;      // 表格宽度适应页面宽度
    QGroupBox *rgFitingType;          // scale the whole grid, or narrow the columns
    QRadioButton *rbScaleGrid;        // 缩放整个表格
    QRadioButton *rbColumnWidths;     // 改变列宽
    QCheckBox *cbOptimalColWidths;    // 自动调整列宽到合适尺寸
    QCheckBox *cbAutoStretch;         // 延长表格线
    QCheckBox *cbColored;             // 彩色
    QLineEdit *ePrintFont;            // 字体
    QPushButton *bPrintFont;          // "...": the font dialog
    QPushButton *bPrinterSetupDialog; // 打印机设置
    QPushButton *bOk;                 // 确定
    QPushButton *bCancel;             // 取消

    // Shows the component's settings and, on OK, makes the dialog's its own (the
    // printer's page setup included). True when the user confirmed.
    bool ShowSetupDialog(TPrintDBGrid &print, QPrinter &printer);

    void cbFitWidthToPageClick();
    void bPrintFontClick();
    void bPrinterSetupDialogClick();
    void bOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLineEdit *, 4> marginFields() const;
    // The field's margin in ten-thousandths, or the error box and the focus back
    // in the field (now, or once it has gone where it was going).
    std::optional<qint64> marginOf(QLineEdit *field, bool focusNow);
    PrintSettings settings(const TPageParams &margins) const;
    // Refuses, with the layout's own message, settings that cannot be laid out.
    bool canLayOut(const PrintSettings &settings);

    TPrintDBGrid *m_print = nullptr;
    QPrinter *m_printer = nullptr;
    std::optional<QPageLayout> m_pageSetup; // the printer's, once set up here
    TPageParams m_margins;
    bool m_checking = false;
};
