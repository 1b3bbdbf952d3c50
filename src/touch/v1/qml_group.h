#pragma once

// A fixture group as a theme sees it (QML type "Group"): identity, the page
// templates it offers, its intensity override (written by the theme, sent to
// the controller) and its colour and colour-temperature override objects.
// Shares the runtime group with the group model; a wrapper a theme creates
// itself reads ids 4294967295, an empty name, no override, and ignores
// writes.

#include "touch/v1/qml_colour_override.h"
#include "touch/v1/qml_colour_temperature_override.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

namespace Touch {
class Group;
class RemoteColourOverride;
class RemoteColourTemperatureOverride;
class RemoteIntensityOverride;
} // namespace Touch

namespace Touch::V1 {

class QmlGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint groupId READ groupId CONSTANT)
    Q_PROPERTY(uint userNumber READ userNumber CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(uint parentSpace READ parentSpace CONSTANT)
    Q_PROPERTY(bool intensityOverrideAvailable READ isIntensityOverrideAvailable CONSTANT)
    Q_PROPERTY(bool colourTemperatureOverrideAvailable READ isColourTemperatureOverrideAvailable CONSTANT)
    Q_PROPERTY(bool colourOverrideAvailable READ isColourOverrideAvailable CONSTANT)
    Q_PROPERTY(bool hasAnyPageTemplate READ hasAnyPageTemplate CONSTANT)
    Q_PROPERTY(double intensityOverride READ intensityOverride WRITE setIntensityOverride NOTIFY
                   intensityOverrideChanged)
    Q_PROPERTY(Touch::V1::QmlColourOverride* colourOverride READ colourOverride CONSTANT)
    Q_PROPERTY(Touch::V1::QmlColourTemperatureOverride* colourTemperatureOverride READ colourTemperatureOverride
                   CONSTANT)

public:
    explicit QmlGroup(QObject* parent = nullptr);
    QmlGroup(std::shared_ptr<Touch::Group> group, Touch::RemoteIntensityOverride* intensityOverride,
             Touch::RemoteColourOverride* colourOverride,
             Touch::RemoteColourTemperatureOverride* colourTemperatureOverride, QObject* parent);
    ~QmlGroup() override;

    uint groupId() const;
    uint userNumber() const;
    QString name() const;
    uint parentSpace() const;
    bool isIntensityOverrideAvailable() const;
    bool isColourTemperatureOverrideAvailable() const;
    bool isColourOverrideAvailable() const;
    bool hasAnyPageTemplate() const;
    double intensityOverride() const;
    // A local change, held against the controller's reports for a while;
    // the same value again changes nothing, NaN always counts as a change.
    void setIntensityOverride(double value);
    QmlColourOverride* colourOverride() { return &m_colourOverride; }
    QmlColourTemperatureOverride* colourTemperatureOverride() { return &m_colourTemperatureOverride; }

    Touch::Group* group() const { return m_group.get(); }

signals:
    void intensityOverrideChanged(double value);
    // Part of what themes bind to, but colour changes reach them through the
    // override objects' own signals: these two are never emitted.
    void colourOverrideChanged(QColor colour);
    void colourTemperatureOverrideChanged(double value);

private:
    std::shared_ptr<Touch::Group> m_group;
    Touch::RemoteIntensityOverride* m_intensityOverride = nullptr;
    QmlColourOverride m_colourOverride;
    QmlColourTemperatureOverride m_colourTemperatureOverride;
};

} // namespace Touch::V1
