#pragma once

// What a database load keeps from retired formats of older archives, the part
// of the core objects: loaders of such formats file what they read here, and
// the project's conversion of old archives reads it after the load.
//
// One record serves a whole load: `LegacyStreamedData` (model/legacy_streamed_data.h)
// joins this part with the parts of the later folders (`LegacyProgrammingData`,
// `LegacyInterfacesData`, `LegacyOutputData`), each declared beside the
// loaders that fill it, so no folder needs the headers of a later one. The
// project creates one record per load and hands it to the loaders as the
// outermost load context of the load's streams (archive/load_context.h); a
// loader asks its own part for it (`LegacyOutputData::fromStream`), which is
// null when the load has no record.
//
// The nested records are the retired stream forms themselves; they are read
// by the loaders of the objects that embedded them and never written.

#include "archive/load_context.h"
#include "archive/object_base.h"
#include "archive/record_code.h"
#include "pellin_core/id_set.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>

class BackgroundElement;

class LegacyCoreData : public Archive::LoadContext
{
public:
    // A file entry of the web-interface properties.
    struct WebUser
    {
        ARCHIVE_RECORD_CODE(WebUser, 456)

        void load(Archive::InStream& in);

        QByteArray data;
        std::uint8_t flag = 0;
    };

    // A layout background reference of archive versions 13 to 61.
    struct LayoutBackgroundReference
    {
        std::uint32_t reference = 0xFFFFFFFFu;
        std::uint8_t value = 0;
    };

    // The record of a load, the stream's outermost load context; null when
    // the caller of the load gave none.
    static std::shared_ptr<LegacyCoreData> fromStream(const Archive::InStream& in);
    static void attachTo(Archive::InStream& in, const std::shared_ptr<LegacyCoreData>& data);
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

    // Legacy resource keys of media clips, by the clip's object id.
    void addMediaClipResourceKey(Archive::ObjectId clipId, std::uint32_t resourceKey);
    const std::map<std::uint32_t, std::uint32_t>& getMediaClipResourceKeys() const { return m_mediaClipResourceKeys; }

    // Whether the web-interface properties of old data held web interface
    // file entries.
    void setWebInterfaceFiles(bool present) { m_webInterfaceFiles = present ? 1 : 0; }
    bool hasWebInterfaceFiles() const { return m_webInterfaceFiles != 0; }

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

private:
    std::map<Archive::ObjectId, std::uint16_t> m_enqueuedTriggerNumbers;
    std::map<Archive::ObjectId, std::uint32_t> m_touchPanelPageReferences;
    std::map<Archive::ObjectId, std::uint32_t> m_compositionReferences;
    std::map<Archive::ArrayId, std::map<Archive::ObjectId, LayoutBackgroundReference>> m_layoutBackgroundReferences;
    std::map<std::uint64_t, std::shared_ptr<BackgroundElement>> m_layoutBackgroundImages;
    Pellin::Bitvector m_oldMaskAdjustments;
    std::map<std::uint32_t, std::uint32_t> m_mediaClipResourceKeys;
    std::uint8_t m_webInterfaceFiles = 0;
};

