#pragma once

// Consecutive whole numbers from `start` to `end` as texts, for a theme's
// pickers (hours, counts). Start never exceeds end, so there is always at
// least one row.

#include <QAbstractListModel>

namespace Touch::V1 {

class QmlNumericListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(int end READ end WRITE setEnd NOTIFY endChanged)

public:
    explicit QmlNumericListModel(QObject* parent = nullptr);

    int start() const { return m_start; }
    // Raises end to the new start when it was below.
    void setStart(int start);
    int end() const { return m_end; }
    // Lowers start to the new end when it was above.
    void setEnd(int end);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void startChanged(int start);
    void endChanged(int end);

private:
    int m_start = 0;
    int m_end = 0;
};

} // namespace Touch::V1
