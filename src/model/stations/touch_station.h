#pragma once

// A touch station.

#include "archive/object_base.h"
#include "model/core/user_object_id.h"
#include "model/stations/page_set.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/station.h"
#include "model/stations/station_model.h"
#include "model/stations/touch_enumerations.h"
#include "model/stations/touch_station_resource.h"
#include "pellin_core/id_set.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TouchStation : public Station
{
public:
    ARCHIVE_TYPE_CODE(454)

    using ThemeReference = std::pair<QUuid, std::uint32_t>;
    // The longest access code: every 32-bit value has at most ten digits.
    static constexpr int MaxAccessCodeDigits = 10;

    // A new station's access code is four random digits: there is no code every panel shares.
    TouchStation();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const std::vector<PageSet>& getPageSets() const { return m_pageSets; }
    void setPageSets(const std::vector<PageSet>& pageSets) { m_pageSets = pageSets; }

    // Custom names of the project pages.
    std::map<Touch::PageTemplateType, QString> getProjectPageNames() const { return m_projectPageNames; }
    // Keeps only the entries whose name is not empty.
    void setProjectPageNames(const std::map<Touch::PageTemplateType, QString>& names);

    // The touch theme by its id and revision.
    const ThemeReference& getTheme() const { return m_theme; }
    void setTheme(const ThemeReference& theme) { m_theme = theme; }
    std::uint8_t getDefaultSkin() const { return m_defaultSkin; }
    void setDefaultSkin(std::uint8_t skin) { m_defaultSkin = skin; }
    std::uint32_t getSkinTagSetId() const { return m_skinTagSetId; }
    void setSkinTagSetId(std::uint32_t tagSetId) { m_skinTagSetId = tagSetId; }
    // The skin per tag of the skin tag set.
    const std::map<std::uint32_t, std::uint8_t>& getTaggedSkins() const { return m_taggedSkins; }
    void setTaggedSkins(const std::map<std::uint32_t, std::uint8_t>& skins) { m_taggedSkins = skins; }

    bool getWakeOnProximityDetection() const { return m_wakeOnProximityDetection; }
    void setWakeOnProximityDetection(bool wake) { m_wakeOnProximityDetection = wake; }
    bool getAccessCodeRequired() const { return m_accessCodeRequired; }
    void setAccessCodeRequired(bool required) { m_accessCodeRequired = required; }
    // The code's decimal digits, padded with leading zeros to its digit count.
    QString getAccessCode() const;
    // Takes a text of 1 to MaxAccessCodeDigits decimal digits whose number fits
    // in 32 bits, keeping its leading zeros; refuses any other text and keeps
    // the code it had.
    bool setAccessCode(const QString& code);

    // Welcome-page images by zone slot (0 or 1).
    const std::map<std::uint8_t, TouchStationResource>& getResources() const { return m_resources; }
    QUuid getResourceId(std::uint8_t slot) const;
    QString getResourceName(std::uint8_t slot) const;
    void setResourceId(std::uint8_t slot, const QUuid& resourceId) { m_resources[slot].resourceId = resourceId; }
    void setResourceName(std::uint8_t slot, const QString& name) { m_resources[slot].name = name; }

    bool allowsMobilePairing() const { return m_mobilePairingAllowed; }
    void setMobilePairingAllowed(bool allowed) { m_mobilePairingAllowed = allowed; }
    Touch::Orientation getSimulationOrientation() const { return m_simulationOrientation; }
    void setSimulationOrientation(Touch::Orientation orientation) { m_simulationOrientation = orientation; }
    bool simulationUsesPhysicalOrientation() const { return m_simulationUsesPhysicalOrientation; }
    void setSimulationUsesPhysicalOrientation(bool uses) { m_simulationUsesPhysicalOrientation = uses; }
    bool isSettingsShortcutVisible() const { return m_settingsShortcutVisible; }
    void setSettingsShortcutVisible(bool visible) { m_settingsShortcutVisible = visible; }
    Touch::TagSetDisplayMode getTagSetDisplayMode() const { return m_tagSetDisplayMode; }
    void setTagSetDisplayMode(Touch::TagSetDisplayMode mode) { m_tagSetDisplayMode = mode; }
    // The tag sets shown on the station, by tag set id.
    const Pellin::Bitvector& getVisibleTagSets() const { return m_visibleTagSets; }
    void setVisibleTagSets(const Pellin::Bitvector& tagSets) { m_visibleTagSets = tagSets; }

private:
    std::vector<PageSet> m_pageSets;
    std::map<Touch::PageTemplateType, QString> m_projectPageNames;
    ThemeReference m_theme{QUuid(), 0xFFFFFFFFu};
    std::uint8_t m_defaultSkin = 255;
    std::uint32_t m_skinTagSetId = 0xFFFFFFFFu;
    std::map<std::uint32_t, std::uint8_t> m_taggedSkins;
    // Kept through load, save and copy.
    std::uint8_t m_legacyByte = 127;
    bool m_legacyFlag = false;
    bool m_wakeOnProximityDetection = false;
    bool m_accessCodeRequired = false;
    std::int32_t m_accessCodeValue = 0;
    std::int32_t m_accessCodeDigits = 4;
    std::map<std::uint8_t, TouchStationResource> m_resources;
    bool m_mobilePairingAllowed = true;
    Touch::Orientation m_simulationOrientation = Touch::Orientation::Landscape;
    bool m_simulationUsesPhysicalOrientation = true;
    bool m_settingsShortcutVisible = true;
    Touch::TagSetDisplayMode m_tagSetDisplayMode = Touch::TagSetDisplayMode::Popover;
    Pellin::Bitvector m_visibleTagSets;
};

// A new touch station with default settings and a copy of the model, for
// models of class 0 or 1; null for any other class.
std::unique_ptr<TouchStation> createStationForModel(const StationModel& model);
