#pragma once

// What a database load keeps from retired formats of older archives: loaders
// of such formats file what they read here, and the project's conversion of
// old archives reads it after the load. The project creates one record per
// load and hands it to the loaders as a shared pointer in the stream's
// out-of-band value 2.
//
// The nested records are the retired stream forms themselves; they are read
// by the loaders of the objects that embedded them and never written.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/interfaces/dali_el.h"
#include "pellin_core/id_set.h"

#include <QByteArray>
#include <QMetaType>
#include <QPointF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class BackgroundElement;
class EdmxPassThroughBus;
class FixtureModelElement;
class FixtureModelSpec;
class ImageData;
struct OldPixtureContainer;

class LegacyStreamedData
{
public:
    // A patch entry of a fixture element.
    struct PatchRecord
    {
        ARCHIVE_RECORD_CODE(PatchRecord, 129)

        void load(Archive::InStream& in);
        // Orders by a, then c, then b, then d.
        bool operator<(const PatchRecord& other) const;
        bool operator==(const PatchRecord&) const = default;

        std::uint32_t a = 0xFFFFFFFFu;
        std::uint64_t b = 256;
        std::uint16_t c = 0;
        std::uint16_t d = 1;
    };

    // A video target of a controller. From archive version 77 on it starts
    // with a name; before 150 the rotation was stored in turns.
    struct ContentMask
    {
        ARCHIVE_RECORD_CODE(ContentMask, 258)

        void load(Archive::InStream& in);

        QString name;
        QPointF point;
        QSize size;
        std::int32_t rotation = 0;
        QPointF position;
        std::uint32_t firstValue = 0;
        std::uint32_t secondValue = 0;
        std::array<float, 4> factors{};
    };

    // A patch entry of a DALI interface.
    struct DaliPatchRecord
    {
        ARCHIVE_RECORD_CODE(DaliPatchRecord, 400)

        void load(Archive::InStream& in);

        std::int32_t a = -1;
        std::uint64_t b = 256;
    };

    // A file entry of the web-interface properties.
    struct WebUser
    {
        ARCHIVE_RECORD_CODE(WebUser, 456)

        void load(Archive::InStream& in);

        QByteArray data;
        std::uint8_t flag = 0;
    };

    // A skin entry of a theme.
    struct Skin
    {
        ARCHIVE_RECORD_CODE(Skin, 504)

        void load(Archive::InStream& in);

        std::uint8_t flag = 0;
        QString name;
    };

    // A layout background reference of archive versions 13 to 61.
    struct LayoutBackgroundReference
    {
        std::uint32_t reference = 0xFFFFFFFFu;
        std::uint8_t value = 0;
    };

    // The screen block of a controller of a retired touch-panel model type
    // (6, 8, 9): two levels, two minute counts, two switches and a 32-bit value.
    struct TouchPanelSettings
    {
        bool operator==(const TouchPanelSettings&) const = default;

        std::uint8_t brightness = 0;
        std::uint8_t inactiveBrightness = 0;
        std::uint32_t inactiveTimeout = 0;
        std::uint32_t offTimeout = 0;
        std::uint8_t inactiveEnabled = 0;
        std::uint8_t offEnabled = 0;
        std::uint32_t value = 0xFFFFFFFFu;
    };

    // The images a theme of archive version 694 or older held by value: the
    // two backgrounds and the four image libraries by index.
    struct ThemeImages
    {
        std::shared_ptr<ImageData> landscapeBackground;
        std::shared_ptr<ImageData> portraitBackground;
        std::array<std::map<std::uint32_t, std::shared_ptr<ImageData>>, 4> libraries;
    };

    // The record of a load, from the stream's out-of-band value 2; null when
    // the caller of the load gave none.
    static std::shared_ptr<LegacyStreamedData> fromStream(const Archive::InStream& in);
    static void attachTo(Archive::InStream& in, const std::shared_ptr<LegacyStreamedData>& data);
    // The id of the object being loaded (out-of-band value 0), the invalid id when none is set.
    static Archive::ObjectId loadingObjectId(const Archive::InStream& in);

    // Layout background references, by array id then object id of the layout.
    void addLayoutBackgroundReference(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                      const LayoutBackgroundReference& reference);
    const std::map<Archive::ArrayId, std::map<Archive::ObjectId, LayoutBackgroundReference>>&
    getLayoutBackgroundReferences() const
    {
        return m_layoutBackgroundReferences;
    }

    // Layout background images, keyed by object id times 2^32 plus array id.
    static std::uint64_t layoutKey(Archive::ArrayId arrayId, Archive::ObjectId objectId);
    void addLayoutBackgroundImage(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                  std::shared_ptr<BackgroundElement> element);
    const std::map<std::uint64_t, std::shared_ptr<BackgroundElement>>& getLayoutBackgroundImages() const
    {
        return m_layoutBackgroundImages;
    }

    // The adjustments whose stream carried the older two-value mask form.
    void addOldMaskAdjustment(Archive::ObjectId adjustmentId);
    const Pellin::Bitvector& getOldMaskAdjustments() const { return m_oldMaskAdjustments; }

    // The retired per-interface pairs of DALI interfaces, in stream order, by the interface's object id.
    void addDaliPatchRecord(Archive::ObjectId interfaceId, const DaliPatchRecord& record);
    const std::map<Archive::ObjectId, std::vector<DaliPatchRecord>>& getDaliPatchRecords() const
    {
        return m_daliPatchRecords;
    }

    // The lists of 16-bit values that fixture-model elements of archive
    // versions 73 to 167 carried, by the model's object id, one list per
    // element in model order.
    void addModelElementValues(Archive::ObjectId modelId, std::vector<std::uint16_t> values);
    const std::map<Archive::ObjectId, std::vector<std::vector<std::uint16_t>>>& getModelElementValues() const
    {
        return m_modelElementValues;
    }

    // Fixtures of archive version 61 and older: their inline model spec and
    // their string map, by fixture id.
    void addFixtureSpec(Archive::ObjectId fixtureId, std::shared_ptr<const FixtureModelSpec> spec);
    const std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelSpec>>& getFixtureSpecs() const
    {
        return m_fixtureSpecs;
    }
    void addFixtureStringMap(Archive::ObjectId fixtureId, std::map<std::uint32_t, QString> strings);
    const std::map<Archive::ObjectId, std::map<std::uint32_t, QString>>& getFixtureStringMaps() const
    {
        return m_fixtureStringMaps;
    }
    // The fixtures that old archives marked as DALI fixtures.
    void addDaliFixture(Archive::ObjectId fixtureId) { m_daliFixtures.insert(fixtureId); }
    bool isDaliFixture(Archive::ObjectId fixtureId) const { return m_daliFixtures.count(fixtureId) != 0; }
    const std::set<Archive::ObjectId>& getDaliFixtures() const { return m_daliFixtures; }

    // Fixture elements: the inline model element of archive version 61 and
    // older, and the patch records of version 361 and older, by element id.
    void addFixtureModelElement(Archive::ObjectId elementId, std::shared_ptr<const FixtureModelElement> element);
    const std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelElement>>& getFixtureModelElements() const
    {
        return m_fixtureModelElements;
    }
    void addElementPatchRecords(Archive::ObjectId elementId, std::set<PatchRecord> records);
    const std::map<Archive::ObjectId, std::set<PatchRecord>>& getElementPatchRecords() const
    {
        return m_elementPatchRecords;
    }

    // Pixture containers of archive version 71 and older, by container id.
    void addOldPixtureContainer(Archive::ObjectId containerId, std::shared_ptr<const OldPixtureContainer> container);
    const std::map<Archive::ObjectId, std::shared_ptr<const OldPixtureContainer>>& getOldPixtureContainers() const
    {
        return m_oldPixtureContainers;
    }

    // Legacy resource keys of media clips, by the clip's object id.
    void addMediaClipResourceKey(Archive::ObjectId clipId, std::uint32_t resourceKey);
    const std::map<std::uint32_t, std::uint32_t>& getMediaClipResourceKeys() const { return m_mediaClipResourceKeys; }

    // Whether the web-interface properties of old data held web interface
    // file entries.
    void setWebInterfaceFiles(bool present) { m_webInterfaceFiles = present ? 1 : 0; }
    bool hasWebInterfaceFiles() const { return m_webInterfaceFiles != 0; }

    // The touch-panel settings of a controller, created on first use.
    TouchPanelSettings& touchPanelSettings(Archive::ObjectId controllerId);
    const std::map<Archive::ObjectId, TouchPanelSettings>& getTouchPanelSettings() const { return m_touchPanelSettings; }

    // The pass-through settings a controller kept per DMX port before buses
    // were objects of their own, by controller id then port; created on first use.
    EdmxPassThroughBus& passThroughBus(Archive::ObjectId controllerId, std::int32_t port);
    const std::map<Archive::ObjectId, std::map<std::int32_t, std::shared_ptr<EdmxPassThroughBus>>>&
    getPassThroughBuses() const
    {
        return m_passThroughBuses;
    }

    // The video targets of a video controller, by controller id and target key.
    void addVideoTarget(Archive::ObjectId controllerId, std::uint8_t key, const ContentMask& target);
    const std::map<std::pair<Archive::ObjectId, std::uint8_t>, ContentMask>& getVideoTargets() const
    {
        return m_videoTargets;
    }

    // The 32-bit type a KiNET power supply stored in place of its model data.
    void setKinetPowerSupplyType(Archive::ObjectId supplyId, std::uint32_t type);
    const std::map<Archive::ObjectId, std::uint32_t>& getKinetPowerSupplyTypes() const { return m_kinetPowerSupplyTypes; }

    // References of trigger actions that older archives stored by number or
    // by retired reference, by the action's object id: the enqueued trigger's
    // number, a touch-panel page and a composition.
    void addEnqueuedTriggerNumber(Archive::ObjectId actionId, std::uint16_t number)
    {
        m_enqueuedTriggerNumbers[actionId] = number;
    }
    const std::map<Archive::ObjectId, std::uint16_t>& getEnqueuedTriggerNumbers() const
    {
        return m_enqueuedTriggerNumbers;
    }
    void addTouchPanelPageReference(Archive::ObjectId actionId, std::uint32_t reference)
    {
        m_touchPanelPageReferences[actionId] = reference;
    }
    const std::map<Archive::ObjectId, std::uint32_t>& getTouchPanelPageReferences() const
    {
        return m_touchPanelPageReferences;
    }
    void addCompositionReference(Archive::ObjectId actionId, std::uint32_t reference)
    {
        m_compositionReferences[actionId] = reference;
    }
    const std::map<Archive::ObjectId, std::uint32_t>& getCompositionReferences() const
    {
        return m_compositionReferences;
    }

    // The DALI elements that static scenes of archive versions 92 to 501 kept
    // beside their look, by the scene's object id; a scene read again replaces its map.
    void setStaticSceneDaliElements(Archive::ObjectId sceneId, std::map<std::uint32_t, DaliEl> elements);
    const std::map<Archive::ObjectId, std::map<std::uint32_t, DaliEl>>& getStaticSceneDaliElements() const
    {
        return m_staticSceneDaliElements;
    }

    // The images of a theme, created on first use.
    ThemeImages& themeImages(Archive::ObjectId themeId) { return m_themeImages[themeId]; }
    const std::map<Archive::ObjectId, ThemeImages>& getThemeImages() const { return m_themeImages; }

private:
    std::map<Archive::ObjectId, std::map<std::uint32_t, DaliEl>> m_staticSceneDaliElements;
    std::map<Archive::ObjectId, ThemeImages> m_themeImages;
    std::map<Archive::ObjectId, TouchPanelSettings> m_touchPanelSettings;
    std::map<Archive::ObjectId, std::uint16_t> m_enqueuedTriggerNumbers;
    std::map<Archive::ObjectId, std::uint32_t> m_touchPanelPageReferences;
    std::map<Archive::ObjectId, std::uint32_t> m_compositionReferences;
    std::map<Archive::ObjectId, std::map<std::int32_t, std::shared_ptr<EdmxPassThroughBus>>> m_passThroughBuses;
    std::map<std::pair<Archive::ObjectId, std::uint8_t>, ContentMask> m_videoTargets;
    std::map<Archive::ObjectId, std::uint32_t> m_kinetPowerSupplyTypes;
    std::map<Archive::ArrayId, std::map<Archive::ObjectId, LayoutBackgroundReference>> m_layoutBackgroundReferences;
    std::map<std::uint64_t, std::shared_ptr<BackgroundElement>> m_layoutBackgroundImages;
    Pellin::Bitvector m_oldMaskAdjustments;
    std::map<std::uint32_t, std::uint32_t> m_mediaClipResourceKeys;
    std::uint8_t m_webInterfaceFiles = 0;
    std::map<Archive::ObjectId, std::vector<DaliPatchRecord>> m_daliPatchRecords;
    std::map<Archive::ObjectId, std::vector<std::vector<std::uint16_t>>> m_modelElementValues;
    std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelSpec>> m_fixtureSpecs;
    std::map<Archive::ObjectId, std::map<std::uint32_t, QString>> m_fixtureStringMaps;
    std::set<Archive::ObjectId> m_daliFixtures;
    std::map<Archive::ObjectId, std::shared_ptr<const FixtureModelElement>> m_fixtureModelElements;
    std::map<Archive::ObjectId, std::set<PatchRecord>> m_elementPatchRecords;
    std::map<Archive::ObjectId, std::shared_ptr<const OldPixtureContainer>> m_oldPixtureContainers;
};

Q_DECLARE_METATYPE(std::shared_ptr<LegacyStreamedData>)
