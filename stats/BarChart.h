// A two-dimensional bar chart: red bars on a fixed bottom axis, an automatic
// value axis, the value above every bar, walls and a white-to-blue background.
#pragma once
#include <QWidget>

#include <vector>

class BarChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        double x = 0;
        double y = 0;
    };

    explicit BarChart(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    const QString &title() const { return m_title; }
    // The bottom axis runs from first to last; only the whole numbers between
    // them are labelled, each followed by the suffix ("1月" ... "12月").
    void setBottomAxis(int first, int last, const QString &labelSuffix);
    QString bottomLabel(int value) const;
    QStringList bottomLabels() const;

    // Replaces the bars; they are kept in ascending x.
    void setBars(std::vector<Bar> bars);
    const std::vector<Bar> &bars() const { return m_bars; }
    // The mark shown above bar i.
    QString markText(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct ValueAxis {
        double low = 0;
        double high = 1;
        double step = 0;
    };
    ValueAxis valueAxis(double plotHeight, double markRoom) const;
    double xToPixel(double x, const QRectF &plot) const;

    QString m_title;
    int m_first = 0;
    int m_last = 1;
    QString m_labelSuffix;
    std::vector<Bar> m_bars;
};
