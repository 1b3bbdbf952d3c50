#pragma once

// A fixture group on a touch panel: what the theme reads of it (the property
// interface) and the overrides it sends (the fixture container), with its
// remote intensity, colour and colour-temperature overrides. Groups have no
// intensity master.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_template_entry.h"
#endif
#include "touch/fixture_container.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif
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
class RemoteIntensityOverride;

class GroupPropertiesInterface : public QObject
{
    Q_OBJECT

public:
    explicit GroupPropertiesInterface(QObject* parent = nullptr);
    ~GroupPropertiesInterface() override;

    virtual GroupId getGroupId() const = 0;
    virtual const QString& getName() const = 0;
    virtual const QColor& getColour() const = 0;
    virtual std::uint32_t getUserNumber() const = 0;
    virtual bool isIntensityOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags getIntensityOverrideOptions() const = 0;
    virtual bool isColourTemperatureOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags getColourTemperatureOverrideOptions() const = 0;
    virtual bool isColourOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags getColourOverrideOptions() const = 0;
    virtual bool hasAnyPageTemplate() const = 0;
    virtual SpaceId getParentSpaceId() const = 0;
};

class Group : public GroupPropertiesInterface, public FixtureContainer
{
public:
    // The colour from the record's packed RGB value.
    Group(GroupId groupId, const ProjectData::Group& record, std::vector<PageTemplateEntry> pageTemplates,
          SpaceId spaceId, QObject* parent = nullptr);
    ~Group() override;

    GroupId getGroupId() const override { return m_groupId; }
    const QString& getName() const override { return m_name; }
    const QColor& getColour() const override { return m_colour; }
    std::uint32_t getUserNumber() const override { return m_userNumber; }
    bool isIntensityOverrideAvailable() const override;
    PageTemplateOptionFlags getIntensityOverrideOptions() const override;
    bool isColourTemperatureOverrideAvailable() const override;
    PageTemplateOptionFlags getColourTemperatureOverrideOptions() const override;
    bool isColourOverrideAvailable() const override;
    PageTemplateOptionFlags getColourOverrideOptions() const override;
    bool hasAnyPageTemplate() const override;
    SpaceId getParentSpaceId() const override { return m_spaceId; }

    void setIntensityMaster(double level) override;
    void setIntensityOverride(double intensity) override;
    void setColourOverride(double intensity, const QColor& colour) override;
    void setColourTemperatureOverride(double intensity, double temperature) override;

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms) { m_comms = std::move(comms); }

    RemoteIntensityOverride& getIntensityOverride() { return *m_intensityOverride; }
    RemoteColourOverride& getColourOverride() { return *m_colourOverride; }
    RemoteColourTemperatureOverride& getColourTemperatureOverride() { return *m_colourTemperatureOverride; }
    // Forgets the controller's reports of the three overrides, in that order.
    void resetOverrides();

private:
    const PageTemplateEntry* firstOfKind(PageTemplateType type) const;
    // The options of the first entry of the kind; 0 when there is none.
    PageTemplateOptionFlags optionsOf(PageTemplateType type) const;

    GroupId m_groupId;
    QString m_name;
    QColor m_colour;
    std::uint32_t m_userNumber;
    std::vector<PageTemplateEntry> m_pageTemplates;
    SpaceId m_spaceId;
    std::unique_ptr<RemoteIntensityOverride> m_intensityOverride;
    std::unique_ptr<RemoteColourOverride> m_colourOverride;
    std::unique_ptr<RemoteColourTemperatureOverride> m_colourTemperatureOverride;
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
