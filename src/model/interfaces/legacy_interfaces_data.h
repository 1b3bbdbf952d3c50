#pragma once

// What a database load keeps from retired formats of older archives, the part
// of DALI interfaces and touch-interface themes (see `LegacyCoreData` for how
// the parts of one load's record fit together).

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/legacy_core_data.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ImageData;

class LegacyInterfacesData
{
public:
    // A patch entry of a DALI interface.
    struct DaliPatchRecord
    {
        ARCHIVE_RECORD_CODE(DaliPatchRecord, 400)

        void load(Archive::InStream& in);

        std::int32_t a = -1;
        std::uint64_t b = 256;
    };

    // A skin entry of a theme.
    struct Skin
    {
        ARCHIVE_RECORD_CODE(Skin, 504)

        void load(Archive::InStream& in);

        std::uint8_t flag = 0;
        QString name;
    };

    // The images a theme of archive version 694 or older held by value: the
    // two backgrounds and the four image libraries by index.
    struct ThemeImages
    {
        std::shared_ptr<ImageData> landscapeBackground;
        std::shared_ptr<ImageData> portraitBackground;
        std::array<std::map<std::uint32_t, std::shared_ptr<ImageData>>, 4> libraries;
    };

    // This part of the load's record; null when the load has none.
    static std::shared_ptr<LegacyInterfacesData> fromStream(const Archive::InStream& in);

    // The retired per-interface pairs of DALI interfaces, in stream order, by the interface's object id.
    void addDaliPatchRecord(Archive::ObjectId interfaceId, const DaliPatchRecord& record);
    const std::map<Archive::ObjectId, std::vector<DaliPatchRecord>>& getDaliPatchRecords() const
    {
        return m_daliPatchRecords;
    }

    // The images of a theme, created on first use.
    ThemeImages& themeImages(Archive::ObjectId themeId) { return m_themeImages[themeId]; }
    const std::map<Archive::ObjectId, ThemeImages>& getThemeImages() const { return m_themeImages; }

private:
    std::map<Archive::ObjectId, ThemeImages> m_themeImages;
    std::map<Archive::ObjectId, std::vector<DaliPatchRecord>> m_daliPatchRecords;
};
