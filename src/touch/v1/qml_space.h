#pragma once

// A space as a theme sees it (QML type "Space"): identity, its place in the
// space tree, its scenes, the page templates it offers with their options,
// its intensity master and intensity override (written by the theme, sent to
// the controller) and its colour and colour-temperature override objects.
// Shares the runtime space with the space model; a wrapper a theme creates
// itself reads id 4294967295, "Invalid Space", master 1.0, override -1.0,
// nothing available, and ignores writes.

#include "touch/v1/qml_colour_override.h"
#include "touch/v1/qml_colour_temperature_override.h"
#include "touch/v1/qml_enums.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Touch {
class RemoteColourOverride;
class RemoteColourTemperatureOverride;
class RemoteIntensityMaster;
class RemoteIntensityOverride;
class Space;
} // namespace Touch

namespace Touch::V1 {

class QmlSpace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint spaceId READ spaceId CONSTANT)
    Q_PROPERTY(uint userNumber READ userNumber CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QList<int> sceneIds READ sceneIds CONSTANT)
    Q_PROPERTY(QList<int> childSpaces READ childSpaces CONSTANT)
    Q_PROPERTY(bool hasParent READ hasParent CONSTANT)
    Q_PROPERTY(uint parentSpace READ parentSpace CONSTANT)
    Q_PROPERTY(QList<int> siblingSpaces READ siblingSpaces CONSTANT)
    Q_PROPERTY(bool sceneRecallAvailable READ isSceneRecallAvailable CONSTANT)
    Q_PROPERTY(bool intensityMasterAvailable READ isIntensityMasterAvailable CONSTANT)
    Q_PROPERTY(bool intensityOverrideAvailable READ isIntensityOverrideAvailable CONSTANT)
    Q_PROPERTY(bool colourTemperatureOverrideAvailable READ isColourTemperatureOverrideAvailable CONSTANT)
    Q_PROPERTY(bool colourOverrideAvailable READ isColourOverrideAvailable CONSTANT)
    Q_PROPERTY(bool hasAnyPageTemplate READ hasAnyPageTemplate CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags sceneRecallOptions READ sceneRecallOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags intensityMasterOptions READ intensityMasterOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags intensityOverrideOptions READ intensityOverrideOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags colourTemperatureOverrideOptions READ
                   colourTemperatureOverrideOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags colourOverrideOptions READ colourOverrideOptions CONSTANT)
    Q_PROPERTY(double intensityMaster READ intensityMaster WRITE setIntensityMaster NOTIFY intensityMasterChanged)
    Q_PROPERTY(double intensityOverride READ intensityOverride WRITE setIntensityOverride NOTIFY
                   intensityOverrideChanged)
    Q_PROPERTY(Touch::V1::QmlColourOverride* colourOverride READ colourOverride CONSTANT)
    Q_PROPERTY(Touch::V1::QmlColourTemperatureOverride* colourTemperatureOverride READ colourTemperatureOverride
                   CONSTANT)

public:
    explicit QmlSpace(QObject* parent = nullptr);
    QmlSpace(std::shared_ptr<Touch::Space> space, Touch::RemoteIntensityMaster* intensityMaster,
             Touch::RemoteIntensityOverride* intensityOverride, Touch::RemoteColourOverride* colourOverride,
             Touch::RemoteColourTemperatureOverride* colourTemperatureOverride, QObject* parent);
    ~QmlSpace() override;

    uint spaceId() const;
    uint userNumber() const;
    QString name() const;
    QList<int> sceneIds() const;
    QList<int> childSpaces() const;
    bool hasParent() const;
    uint parentSpace() const;
    QList<int> siblingSpaces() const;
    bool isSceneRecallAvailable() const;
    bool isIntensityMasterAvailable() const;
    bool isIntensityOverrideAvailable() const;
    bool isColourTemperatureOverrideAvailable() const;
    bool isColourOverrideAvailable() const;
    bool hasAnyPageTemplate() const;
    PageTemplateOptionFlags sceneRecallOptions() const;
    PageTemplateOptionFlags intensityMasterOptions() const;
    PageTemplateOptionFlags intensityOverrideOptions() const;
    PageTemplateOptionFlags colourTemperatureOverrideOptions() const;
    PageTemplateOptionFlags colourOverrideOptions() const;
    double intensityMaster() const;
    double intensityOverride() const;
    // Local changes, held against the controller's reports for a while; the
    // same value again changes nothing, NaN always counts as a change.
    void setIntensityMaster(double value);
    void setIntensityOverride(double value);
    QmlColourOverride* colourOverride() { return &m_colourOverride; }
    QmlColourTemperatureOverride* colourTemperatureOverride() { return &m_colourTemperatureOverride; }

    Touch::Space* space() const { return m_space.get(); }

signals:
    void intensityMasterChanged(double value);
    void intensityOverrideChanged(double value);

private:
    std::shared_ptr<Touch::Space> m_space;
    Touch::RemoteIntensityMaster* m_intensityMaster = nullptr;
    Touch::RemoteIntensityOverride* m_intensityOverride = nullptr;
    QmlColourOverride m_colourOverride;
    QmlColourTemperatureOverride m_colourTemperatureOverride;
};

} // namespace Touch::V1
