#pragma once

// The drag of a station model from the device library's buttons. It never
// leaves the program: it answers only its own format name and offers no
// data by format, so another application receives nothing, and a receiver
// reads the model key from the object itself.

#include <QMimeData>
#include <QUuid>

class StationModelKeyMimeData : public QMimeData
{
    Q_OBJECT

public:
    static const QString Format;

    explicit StationModelKeyMimeData(const QUuid& key)
        : m_key(key)
    {
    }

    bool hasFormat(const QString& mimeType) const override { return mimeType == Format; }
    const QUuid& key() const { return m_key; }

    // The drag data when it was made in this program; null for a drop from
    // elsewhere, whatever formats it names.
    static const StationModelKeyMimeData* fromDrop(const QMimeData* data)
    {
        return qobject_cast<const StationModelKeyMimeData*>(data);
    }

private:
    QUuid m_key;
};
