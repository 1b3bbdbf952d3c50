#pragma once

// The theme, default skin, skin tag set and tag-to-skin links of the touch
// stations the touch-station helper configures, held while the user edits
// them and written when the helper finishes. Loading takes what the
// stations agree on: a null theme when they differ, skin 255 when they
// differ, no common tag set (empty) when they differ, and only the links all
// stations share. apply writes only what the user changed, so stations that
// differ keep their own values for everything left alone.

#include "helpers/configure_touch_station/skin_names.h"
#include "pellin_core/id_set.h"
#include "touch/touch_ids.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

struct TouchStationHelperContext;
class TaggedSkinsModel;
class ThemeLibraryModel;
class TouchStationPropertyModel;
class UndoFramework;

namespace Touch {
class ThemeLibrary;
} // namespace Touch

class ThemeModelCoordinator : public QObject, public SkinNames
{
    Q_OBJECT

public:
    ThemeModelCoordinator(const Pellin::Bitvector& stations, TouchStationPropertyModel& properties,
                          const TouchStationHelperContext& context, UndoFramework& undo, QObject* parent = nullptr);
    ~ThemeModelCoordinator() override;

    void setThemeId(const QUuid& themeId);
    void setDefaultSkin(Touch::SkinId skin);
    void setSkinTagSet(std::uint32_t tagSetId);
    void setCurrentTag(std::uint32_t tagId);
    // Pushes the theme and the links, stages default skin and tag set in the
    // property model; true when nothing failed.
    bool apply();
    // Whether apply would write something: the user changed the theme, the
    // default skin, the skin tag set or the links.
    bool isEdited() const;

    // Null without installed themes.
    ThemeLibraryModel* themeListModel() const;
    // The installed themes the list shows; null when there are none.
    const Touch::ThemeLibrary* themeLibrary() const;
    const QUuid& themeId() const { return m_themeId; }
    Touch::SkinId defaultSkin() const override { return m_defaultSkin; }
    // Empty while the stations disagree; -1 for none.
    const std::optional<std::uint32_t>& skinTagSet() const { return m_skinTagSet; }
    std::uint32_t currentTag() const { return m_currentTag; }
    TaggedSkinsModel& taggedSkins() const { return *m_taggedSkins; }
    // The skin's name in the current theme; empty when unknown.
    QString skinName(Touch::SkinId skin) const override;

signals:
    void currentThemeIdChanged(const QUuid& newThemeId);
    void currentDefaultSkinChanged(Touch::SkinId newDefaultSkin);
    void currentSkinTagsetChanged(std::uint32_t newTagset);
    void currentTagChanged(std::uint32_t newTag);

private:
    void load();
    void loadCommonLinks();
    // Whether writing the links would change a station.
    bool linksDiffer() const;

    const TouchStationHelperContext& m_context;
    UndoFramework& m_undo;
    Pellin::Bitvector m_stations;
    TaggedSkinsModel* m_taggedSkins = nullptr;
    TouchStationPropertyModel& m_properties;
    QUuid m_themeId;
    Touch::SkinId m_defaultSkin = Touch::NoSkin;
    std::optional<std::uint32_t> m_skinTagSet;
    std::uint32_t m_currentTag = Touch::NoId;
    // As loaded, to write only what changed.
    QUuid m_loadedThemeId;
    Touch::SkinId m_loadedDefaultSkin = Touch::NoSkin;
    std::optional<std::uint32_t> m_loadedSkinTagSet;
};
