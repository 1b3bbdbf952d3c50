#pragma once

// The look of a touch interface: background images for the two screen
// orientations, four image libraries, the skins of every item type with a
// default skin per type, and default values per item type that controls and
// page switchers take when the theme is applied to them.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/interface_skin.h"
#include "model/interfaces/interface_skin_set.h"
#include "model/interfaces/skin_property_key.h"
#include "model/interfaces/theme_image_source_lookup.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

// An interface theme, object array 27.
class InterfaceTheme : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(160)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::InterfaceTheme; }

    // Each library holds the image indices 0 to 199.
    static constexpr int ImageLibraryCount = 4;
    static constexpr int ImagesPerLibrary = 200;

    using ImageLibrary = std::map<std::uint32_t, ThemeImageSourceLookup>;
    using ValueMap = std::map<QString, QVariant>;

    // The name of a new theme.
    static QString defaultThemeName();
    // Where the maker shows further themes.
    static QString productPageLink();

    InterfaceTheme() = default;
    // Skin sets are copied, never shared between themes.
    InterfaceTheme(const InterfaceTheme& other);
    InterfaceTheme& operator=(const InterfaceTheme& other);
    ~InterfaceTheme() override;

    // Archives up to version 694 held the images themselves: they go to the
    // load's legacy record under the theme's id and the theme keeps none.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getName() const { return m_name; }
    // Stores the name with line feeds replaced by spaces.
    void setName(const QString& name);

    // Orientation 1 is landscape; every other value portrait.
    const ThemeImageSourceLookup& backgroundImage(int orientation) const;
    void setBackgroundImage(int orientation, const ThemeImageSourceLookup& lookup);

    // Libraries are numbered 1 to 4; other numbers name no library.
    const ImageLibrary& imageLibrary(int library) const;
    // The index the lookup is filed under, or -1 (and nothing filed) when the
    // library is full or does not exist.
    int addImage(int library, const ThemeImageSourceLookup& lookup);
    // The lowest free index, -1 when every index is taken or there is no such library.
    int nextFreeImageIndex(int library) const;
    bool canAddImages(int library, int count) const;
    void removeImage(int library, std::uint32_t index);
    // Libraries 1 to 3; the null id when absent.
    QUuid imageResourceId(int library, std::uint32_t index) const;
    // Library 1 only: 0 when absent; setting needs an existing entry.
    std::uint32_t imageMode(std::uint32_t index) const;
    void setImageMode(std::uint32_t index, std::uint32_t mode);

    const std::map<SkinPropertyKey, std::set<std::uint32_t>>& getPropertyIdSets() const { return m_propertyIdSets; }
    void addPropertyId(const SkinPropertyKey& key, std::uint32_t id);
    // A key whose set becomes empty is removed.
    void removePropertyId(const SkinPropertyKey& key, std::uint32_t id);

    const std::map<int, std::shared_ptr<InterfaceSkinSet>>& getSkinSets() const { return m_skinSets; }
    std::shared_ptr<InterfaceSkinSet> skinSet(int itemType) const;
    const InterfaceSkin* skin(int itemType, const QString& name) const;
    InterfaceSkin* skin(int itemType, const QString& name);
    // Null without a default name, without a set, or when the name names no skin.
    const InterfaceSkin* defaultSkin(int itemType) const;
    const std::map<int, QString>& getDefaultSkinNames() const { return m_defaultSkinNames; }
    void setDefaultSkinName(int itemType, const QString& name) { m_defaultSkinNames[itemType] = name; }
    void removeDefaultSkinName(int itemType) { m_defaultSkinNames.erase(itemType); }
    // Makes a skin of the name with every property of the item type's
    // built-in table, taken from the default skin where it has the key. False
    // when the name is taken or the item type is not one of 1 to 7; an item
    // type without a skin set gets one.
    bool addSkin(int itemType, const QString& name);
    // The set of the skin's item type takes the skin (and `skin` becomes
    // null); false, leaving the skin with the caller, when the name is taken
    // or the item type is not one of 1 to 7.
    bool insertSkin(std::unique_ptr<InterfaceSkin>& skin);
    void removeSkin(int itemType, const QString& name);

    const std::map<int, ValueMap>& getDefaultValues() const { return m_defaultValues; }
    // The invalid QVariant when there is no value.
    const QVariant& value(int itemType, const QString& key) const;
    void setValue(int itemType, const QString& key, const QVariant& value) { m_defaultValues[itemType][key] = value; }

private:
    InterfaceSkinSet* skinSetForNewSkin(int itemType);
    void loadLegacyImages(Archive::InStream& in);

    QString m_name;
    ThemeImageSourceLookup m_landscapeBackground;
    ThemeImageSourceLookup m_portraitBackground;
    std::array<ImageLibrary, ImageLibraryCount> m_imageLibraries;
    std::map<SkinPropertyKey, std::set<std::uint32_t>> m_propertyIdSets;
    std::map<int, std::shared_ptr<InterfaceSkinSet>> m_skinSets;
    std::map<int, QString> m_defaultSkinNames;
    std::map<int, ValueMap> m_defaultValues;
};
