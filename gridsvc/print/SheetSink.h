// Page sinks that paint each page on a paged device as it comes: a printer, or
// a PDF file of the layout's own sheet and resolution (so that it has the
// preview's pages).
#pragma once
#include "gridsvc/print/PageSink.h"

#include <QPageLayout>
#include <QPainter>
#include <QSaveFile>
#include <QTransform>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class SheetSink : public PageSink {
public:
    void page(PrintLayout &layout, int index) override;
    void end(PrintLayout *layout, PrintOutcome outcome) override;

    // Where a page laid out for `sheet` goes on a device of dpiX × dpiY dots per
    // inch whose origin lies `origin` (in its own dots) from the paper's corner:
    // at that device's resolution, its printable area where it is on the paper.
    static QTransform Placement(const PageDevice &sheet, int dpiX, int dpiY, QPoint origin);

protected:
    // The device to paint on, and how the layout's dots map onto it.
    void open(QPagedPaintDevice &device, const QTransform &placement);
    // The device has been told that the job is over.
    virtual void finish(bool complete) { (void)complete; }

private:
    QPagedPaintDevice *m_device = nullptr;
    QTransform m_placement;
    QPainter m_painter;
};

// A PDF file, written whole or not at all: a run that does not complete leaves
// any earlier file of that name as it was.
class PdfSink : public SheetSink {
public:
    explicit PdfSink(QString path, PageDevice device = PageDevice::NoPrinter());
    ~PdfSink() override;
    PageDevice device() const override { return m_device; }
    void begin(PrintLayout &layout) override;

protected:
    void finish(bool complete) override;

private:
    QString m_path;
    PageDevice m_device;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

// A printer. One that only writes PDF files gets the layout's sheet, as a PDF sink.
class PrinterSink : public SheetSink {
public:
    explicit PrinterSink(QPrinter &printer);
    PageDevice device() const override;
    void begin(PrintLayout &layout) override;

private:
    QPrinter &m_printer;
};

namespace SheetSinks {
// The print job's name, as printer queues and PDF readers show it.
inline const QString kJobTitle = QStringLiteral("列表信息");
inline const QString kCannotWrite = QStringLiteral("无法写入文件“%1”！");
inline const QString kCannotPrint = QStringLiteral("无法开始打印！");
// The whole sheet (printable area and the border around it) as a page size.
QPageLayout PageLayoutOf(const PageDevice &device);
} // namespace SheetSinks
