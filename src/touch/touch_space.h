#pragma once

// A space on a touch panel: what the theme reads of it (the property
// interface: identity, page templates, place in the space tree, scenes) and
// the overrides it sends with its own id (the fixture container), with its
// remote intensity master and intensity, colour and colour-temperature
// overrides. Children hold their parent weakly, so the tree never keeps a
// space alive.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_template_entry.h"
#include "touch/touch_project_data.h"
#endif
#include "touch/fixture_container.h"
#include "touch/touch_ids.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Touch {

class AbstractCommsInterface;
class RemoteColourOverride;
class RemoteColourTemperatureOverride;
class RemoteIntensityMaster;
class RemoteIntensityOverride;

class SpacePropertiesInterface : public QObject
{
    Q_OBJECT

public:
    explicit SpacePropertiesInterface(QObject* parent = nullptr);
    ~SpacePropertiesInterface() override;

    virtual SpaceId getSpaceId() const = 0;
    virtual std::uint32_t getUserNumber() const = 0;
    virtual std::uint32_t getSortNumber() const = 0;
    virtual const QString& getName() const = 0;
    virtual const QColor& getColour() const = 0;
    virtual bool isSceneRecallAvailable() const = 0;
    virtual PageTemplateOptionFlags getSceneRecallOptions() const = 0;
    virtual bool isIntensityMasterAvailable() const = 0;
    virtual PageTemplateOptionFlags getIntensityMasterOptions() const = 0;
    virtual bool isIntensityOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags getIntensityOverrideOptions() const = 0;
    virtual bool isColourTemperatureOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags getColourTemperatureOverrideOptions() const = 0;
    virtual bool isColourOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags getColourOverrideOptions() const = 0;
    virtual bool hasAnyPageTemplate() const = 0;
    virtual bool hasParent() const = 0;
    // NoId without a parent, or once the parent is gone.
    virtual SpaceId getParentSpaceId() const = 0;
    virtual const std::vector<int>& getChildSpaces() const = 0;
    // The parent's children, this space among them; only itself for a root.
    virtual std::vector<int> getSiblingSpaces() const = 0;
    virtual const std::vector<int>& getSceneIds() const = 0;
};

class Space : public SpacePropertiesInterface, public FixtureContainer
{
    // Its own meta-object, so QML and type lookups see a Touch::Space rather
    // than the interface it implements.
    Q_OBJECT

public:
    Space(SpaceId spaceId, const ProjectData::Space& record, std::vector<PageTemplateEntry> pageTemplates,
          std::weak_ptr<Space> parentSpace, QObject* parent = nullptr);
    ~Space() override;

    SpaceId getSpaceId() const override { return static_cast<SpaceId>(m_spaceId); }
    std::uint32_t getUserNumber() const override { return m_userNumber; }
    std::uint32_t getSortNumber() const override { return m_sortNumber; }
    const QString& getName() const override { return m_name; }
    const QColor& getColour() const override { return m_colour; }
    bool isSceneRecallAvailable() const override;
    PageTemplateOptionFlags getSceneRecallOptions() const override;
    bool isIntensityMasterAvailable() const override;
    PageTemplateOptionFlags getIntensityMasterOptions() const override;
    bool isIntensityOverrideAvailable() const override;
    PageTemplateOptionFlags getIntensityOverrideOptions() const override;
    bool isColourTemperatureOverrideAvailable() const override;
    PageTemplateOptionFlags getColourTemperatureOverrideOptions() const override;
    bool isColourOverrideAvailable() const override;
    PageTemplateOptionFlags getColourOverrideOptions() const override;
    bool hasAnyPageTemplate() const override;
    bool hasParent() const override;
    SpaceId getParentSpaceId() const override;
    const std::vector<int>& getChildSpaces() const override { return m_childSpaces; }
    std::vector<int> getSiblingSpaces() const override;
    const std::vector<int>& getSceneIds() const override { return m_sceneIds; }

    void setIntensityMaster(double level) override;
    void setIntensityOverride(double intensity) override;
    void setColourOverride(double intensity, const QColor& colour) override;
    void setColourTemperatureOverride(double intensity, double temperature) override;

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms) { m_comms = std::move(comms); }

    RemoteIntensityMaster& getIntensityMaster() { return *m_intensityMaster; }
    RemoteIntensityOverride& getIntensityOverride() { return *m_intensityOverride; }
    RemoteColourOverride& getColourOverride() { return *m_colourOverride; }
    RemoteColourTemperatureOverride& getColourTemperatureOverride() { return *m_colourTemperatureOverride; }
    // The controller's override reports forgotten; the master stays unless asked.
    void resetOverrides(bool includingMaster);

private:
    const PageTemplateEntry* firstOfKind(PageTemplateType type) const;
    // The options of the first entry of the kind; 0 when there is none.
    PageTemplateOptionFlags optionsOf(PageTemplateType type) const;

    std::int32_t m_spaceId;
    std::uint32_t m_userNumber;
    std::uint32_t m_sortNumber;
    QString m_name;
    QColor m_colour;
    std::vector<PageTemplateEntry> m_pageTemplates;
    std::weak_ptr<Space> m_parent;
    std::vector<int> m_sceneIds;
    std::vector<int> m_childSpaces;
    std::unique_ptr<RemoteIntensityMaster> m_intensityMaster;
    std::unique_ptr<RemoteIntensityOverride> m_intensityOverride;
    std::unique_ptr<RemoteColourOverride> m_colourOverride;
    std::unique_ptr<RemoteColourTemperatureOverride> m_colourTemperatureOverride;
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
