#pragma once

// The signals of an object cache, shaped like an item model's: the owner
// forwards them to its own begin/end notifications. A template cannot carry
// signals itself, so every cache derives from this one class.

#include <QObject>

namespace Archive {

class ObjectCacheSignals : public QObject
{
    Q_OBJECT

public:
    explicit ObjectCacheSignals(QObject* parent = nullptr);
    ~ObjectCacheSignals() override;

signals:
    void dataChanged(int firstRow, int lastRow);
    void rowsAboutToBeInserted(int firstRow, int lastRow);
    void rowsAboutToBeRemoved(int firstRow, int lastRow);
    void rowsInserted(int firstRow, int lastRow);
    void rowsRemoved(int firstRow, int lastRow);
    void cacheAboutToBeReset();
    void cacheReset();
};

} // namespace Archive
