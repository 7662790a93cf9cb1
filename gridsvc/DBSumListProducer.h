// Keeps the totals of a dataset's records: a full recount whenever the dataset
// opens, then one step per total for each record that is changed or deleted
// through it, and zero while it is closed.
#pragma once
#include "gridsvc/DBSum.h"
#include "store/Dataset.h"

#include <QObject>
#include <QPointer>
#include <vector>


class DBSumListProducer : public QObject {
    Q_OBJECT
public:
    explicit DBSumListProducer(QObject *parent = nullptr);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }
    // Off, the dataset is not followed and every total is 0.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // Replacing the items recounts them.
    void setSumCollection(std::vector<DBSum> items);
    const std::vector<DBSum> &sumCollection() const { return m_items; }

    // The first item of that operation on that field (letter case ignored; an
    // empty name finds the record count); nullptr when there is none.
    const DBSum *FindTotal(GroupOperation operation, const QString &fieldName) const;

    // Counts every listed record again, in the order shown.
    void RecomputeTotals();

signals:
    // A full recount has cleared the totals and is about to count.
    void recalcAll();
    void afterRecalcAll();
    // Any total changed (or may have): the footer repaints.
    void sumListChanged();

private:
    struct Reading {
        bool null = true;
        double value = 0;
    };
    Reading currentValue(const DBSum &item) const;
    bool counts(const DBSum &item, const Reading &reading) const;

    void hookEvents();
    void unhookEvents();
    void clearTotals();
    void datasetAfterClose();
    void datasetAfterEdit();
    void datasetAfterPost();
    void datasetBeforeDelete();

    QPointer<Dataset> m_dataset;
    bool m_active = false;
    std::vector<DBSum> m_items;
    std::vector<QMetaObject::Connection> m_hooks;
};
