#pragma once

// The colour override of one space or group as a theme binds to it. Writes
// go through the override's hold-off protocol; the wrapper only relays the
// override's own change signals. Without an override (or once it is gone)
// it reads intensity -1 and an invalid colour and ignores writes.

#include <QColor>
#include <QObject>
#include <QPointer>

namespace Touch {
class RemoteColourOverride;
}

namespace Touch::V1 {

class QmlColourOverride : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)

public:
    explicit QmlColourOverride(RemoteColourOverride* source, QObject* parent = nullptr);
    ~QmlColourOverride() override;

    double intensity() const;
    void setIntensity(double intensity);
    QColor colour() const;
    void setColour(const QColor& colour);

signals:
    void intensityChanged(double value);
    void colourChanged(const QColor& value);

private:
    QPointer<RemoteColourOverride> m_source;
};

} // namespace Touch::V1
