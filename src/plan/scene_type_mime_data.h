#pragma once

// The drag of a scene type from the scene library's type buttons. It never
// leaves the program: it answers only its own format name and offers no
// data by format, so another application receives nothing, and a receiver
// reads the type from the object itself.

#include <QMimeData>

#include <cstdint>

class SceneTypeMimeData : public QMimeData
{
    Q_OBJECT

public:
    static const QString Format;

    explicit SceneTypeMimeData(std::uint8_t sceneType)
        : m_sceneType(sceneType)
    {
    }

    bool hasFormat(const QString& mimeType) const override { return mimeType == Format; }
    std::uint8_t sceneType() const { return m_sceneType; }

    // The drag data when it was made in this program; null for a drop from
    // elsewhere, whatever formats it names.
    static const SceneTypeMimeData* fromDrop(const QMimeData* data) { return qobject_cast<const SceneTypeMimeData*>(data); }

private:
    std::uint8_t m_sceneType;
};
