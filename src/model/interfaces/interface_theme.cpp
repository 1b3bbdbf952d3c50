/*
 * Stores and streams a theme: backgrounds, numbered image libraries, property ids, skin sets and
 * default values. Nearly everything sits in ordered maps, which gives save a fixed order and lets
 * freeIndexOf find gaps by walking once. New skins pass through skinSetForNewSkin, which makes a
 * missing set on demand, while lookups never create anything. load rebuilds every member from the
 * stream in the order save writes them, except that old archives carry whole images, which go to
 * the legacy record instead of the theme.
 */
#include "model/interfaces/interface_theme.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/image_data.h"
#include "model/interfaces/legacy_interfaces_data.h"
#include "model/interfaces/shared_image_data.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/skin_properties.h"

namespace {

// The last archive version whose themes held their images by value.
constexpr quint16 LastImagesByValue = 694;

// Smallest stored sizes of the entries, to check counts against the stream.
constexpr quint64 MinLookupEntry = 4 + 2 + 16 + 4 + 1 + 4;   // index, tag, id, path, mode, digest
// Applies only to the older form that stored whole images; 20 bytes in all.
constexpr quint64 MinImageEntry = 4 + 2 + 2 + 4 + 4 + 4;     // index, tags, bytes, digest, number
constexpr quint64 MinPropertyIdEntry = 2 + 4 + 4 + 2 + 4;    // key tag and fields, set tag and count
constexpr quint64 MinSkinSetEntry = 2 + 4 + 4;              // tag, item type, count
constexpr quint64 MinDefaultName = 4 + 4;
constexpr quint64 MinValueType = 4 + 4;
constexpr quint64 MinValueEntry = 4 + 5;                    // key, variant type and null flag

// Relies on Button being the lowest and Clock the highest item type number; a new type outside
// that span needs this test widened.
bool isSkinItemType(int itemType)
{
    return itemType >= SkinItemType::Button && itemType <= SkinItemType::Clock;
}

// A static object, so that value() can return a reference even when it finds nothing.
const QVariant& invalidValue()
{
    static const QVariant value;
    return value;
}

// Stands in for a library number outside 1 to 4, so imageLibrary can return a reference in that
// case too.
const InterfaceTheme::ImageLibrary& emptyLibrary()
{
    static const InterfaceTheme::ImageLibrary library;
    return library;
}

// The lowest index from 0 that the library does not hold; -1 when all are taken.
int freeIndexOf(const InterfaceTheme::ImageLibrary& library)
{
    // The map is sorted, so the first key that differs from the running index marks a gap: keys 0,
    // 1, 3 give 2, an empty library gives 0, and keys 0 to 199 run on to 200, which yields -1.
    std::uint32_t index = 0;
    for (const auto& entry : library) {
        if (entry.first != index)
            break;
        ++index;
    }
    return index < InterfaceTheme::ImagesPerLibrary ? static_cast<int>(index) : -1;
}

// The record object lives only for this call; the returned pointer keeps the image itself alive.
std::shared_ptr<ImageData> readSharedImage(Archive::InStream& in)
{
    SharedImageData image;
    Archive::readRecord(in, image);
    return image.shared();
}

} // namespace

QString InterfaceTheme::defaultThemeName()
{
    return QStringLiteral("Theme");
}

QString InterfaceTheme::productPageLink()
{
    return QStringLiteral("https://www.kivorra.com/touch-themes");
}

InterfaceTheme::InterfaceTheme(const InterfaceTheme& other)
    : Archive::ObjectBase(other)
    , m_name(other.m_name)
    , m_landscapeBackground(other.m_landscapeBackground)
    , m_portraitBackground(other.m_portraitBackground)
    , m_imageLibraries(other.m_imageLibraries)
    , m_propertyIdSets(other.m_propertyIdSets)
    , m_defaultSkinNames(other.m_defaultSkinNames)
    , m_defaultValues(other.m_defaultValues)
{
    // Copying the pointers would leave both themes editing the same skins, so each set is rebuilt
    // through its copy constructor, which clones the skins in turn.
    for (const auto& [itemType, set] : other.m_skinSets)
        m_skinSets.emplace(itemType, std::make_shared<InterfaceSkinSet>(*set));
}

InterfaceTheme& InterfaceTheme::operator=(const InterfaceTheme& other)
{
    if (this != &other) {
        // Copying first and moving afterwards keeps this theme intact if the copy throws. A new
        // member needs a line both here and in the copy constructor.
        InterfaceTheme copy(other);
        m_name = std::move(copy.m_name);
        m_landscapeBackground = std::move(copy.m_landscapeBackground);
        m_portraitBackground = std::move(copy.m_portraitBackground);
        m_imageLibraries = std::move(copy.m_imageLibraries);
        m_propertyIdSets = std::move(copy.m_propertyIdSets);
        // Drops this theme's hold on its former sets; a caller still holding one from skinSet()
        // keeps that old set, which no longer belongs to the theme.
        m_skinSets = std::move(copy.m_skinSets);
        m_defaultSkinNames = std::move(copy.m_defaultSkinNames);
        m_defaultValues = std::move(copy.m_defaultValues);
    }
    return *this;
}

InterfaceTheme::~InterfaceTheme() = default;

std::unique_ptr<Archive::ObjectBase> InterfaceTheme::clone() const
{
    return std::make_unique<InterfaceTheme>(*this);
}

void InterfaceTheme::setName(const QString& name)
{
    m_name = Tarnel::sanitisedUserString(name);
}

// ---- images ----

const ThemeImageSourceLookup& InterfaceTheme::backgroundImage(int orientation) const
{
    return orientation == 1 ? m_landscapeBackground : m_portraitBackground;
}

void InterfaceTheme::setBackgroundImage(int orientation, const ThemeImageSourceLookup& lookup)
{
    (orientation == 1 ? m_landscapeBackground : m_portraitBackground) = lookup;
}

const InterfaceTheme::ImageLibrary& InterfaceTheme::imageLibrary(int library) const
{
    if (library < 1 || library > ImageLibraryCount)
        return emptyLibrary();
    // Library numbers start at 1, array positions at 0.
    return m_imageLibraries[library - 1];
}

// Fills gaps before growing: with indices 0, 1 and 2 in use and 1 then removed, the next image is
// filed under 1 again.
int InterfaceTheme::addImage(int library, const ThemeImageSourceLookup& lookup)
{
    if (library < 1 || library > ImageLibraryCount)
        return -1;
    const int index = freeIndexOf(m_imageLibraries[library - 1]);
    if (index < 0)
        return -1; // a full library takes nothing rather than an entry under -1
    m_imageLibraries[library - 1][static_cast<std::uint32_t>(index)] = lookup;
    return index;
}

// Uses the same search as addImage, so it names the index the next addImage will take, provided
// the library does not change in between.
int InterfaceTheme::nextFreeImageIndex(int library) const
{
    if (library < 1 || library > ImageLibraryCount)
        return -1;
    return freeIndexOf(m_imageLibraries[library - 1]);
}

bool InterfaceTheme::canAddImages(int library, int count) const
{
    if (library < 1 || library > ImageLibraryCount)
        return false;
    // The sum is made in 64 bits so that a large count cannot overflow. With 195 images, 5 more
    // fit exactly and 6 do not.
    return static_cast<qint64>(m_imageLibraries[library - 1].size()) + count <= ImagesPerLibrary;
}

// The other images keep their indices, so a gap stays until addImage fills it. An absent index is
// ignored.
void InterfaceTheme::removeImage(int library, std::uint32_t index)
{
    if (library >= 1 && library <= ImageLibraryCount)
        m_imageLibraries[library - 1].erase(index);
}

QUuid InterfaceTheme::imageResourceId(int library, std::uint32_t index) const
{
    // Library 4 exists for the other methods but gives the null id here.
    if (library < 1 || library > 3)
        return QUuid();
    const ImageLibrary& images = m_imageLibraries[library - 1];
    const auto found = images.find(index);
    return found == images.end() ? QUuid() : found->second.getResourceId();
}

// A result of 0 can mean either an absent image or a stored mode of 0.
std::uint32_t InterfaceTheme::imageMode(std::uint32_t index) const
{
    const auto found = m_imageLibraries[0].find(index);
    return found == m_imageLibraries[0].end() ? 0 : found->second.getMode();
}

void InterfaceTheme::setImageMode(std::uint32_t index, std::uint32_t mode)
{
    const auto found = m_imageLibraries[0].find(index);
    if (found != m_imageLibraries[0].end())
        found->second.setMode(mode);
}

// ---- property ids ----

void InterfaceTheme::addPropertyId(const SkinPropertyKey& key, std::uint32_t id)
{
    // Creates the key's set on first use; adding an id twice keeps one.
    m_propertyIdSets[key].insert(id);
}

void InterfaceTheme::removePropertyId(const SkinPropertyKey& key, std::uint32_t id)
{
    // Looks up with find because operator[] would create an empty set for an unknown key, which
    // save would then write.
    const auto found = m_propertyIdSets.find(key);
    if (found == m_propertyIdSets.end())
        return;
    found->second.erase(id);
    if (found->second.empty())
        m_propertyIdSets.erase(found);
}

// ---- skins ----

std::shared_ptr<InterfaceSkinSet> InterfaceTheme::skinSet(int itemType) const
{
    // The caller shares the set with the theme, so changes made through the pointer show in the
    // theme, and the set outlives its removal while the pointer is held.
    const auto found = m_skinSets.find(itemType);
    return found == m_skinSets.end() ? nullptr : found->second;
}

const InterfaceSkin* InterfaceTheme::skin(int itemType, const QString& name) const
{
    const auto found = m_skinSets.find(itemType);
    return found == m_skinSets.end() ? nullptr : std::as_const(*found->second).skin(name);
}

InterfaceSkin* InterfaceTheme::skin(int itemType, const QString& name)
{
    const auto found = m_skinSets.find(itemType);
    // Passing false keeps this a pure lookup: an unknown name gives null rather than a new skin.
    return found == m_skinSets.end() ? nullptr : found->second->skin(name, false);
}

const InterfaceSkin* InterfaceTheme::defaultSkin(int itemType) const
{
    const auto name = m_defaultSkinNames.find(itemType);
    if (name == m_defaultSkinNames.end())
        return nullptr;
    return skin(itemType, name->second);
}

// The item type is tested only when a set has to be made; one already in the map is returned as it
// is. The theme keeps ownership of the set behind the returned pointer.
InterfaceSkinSet* InterfaceTheme::skinSetForNewSkin(int itemType)
{
    const auto found = m_skinSets.find(itemType);
    if (found != m_skinSets.end())
        return found->second.get();
    if (!isSkinItemType(itemType))
        return nullptr;
    return m_skinSets.emplace(itemType, std::make_shared<InterfaceSkinSet>(itemType)).first->second.get();
}

bool InterfaceTheme::addSkin(int itemType, const QString& name)
{
    // Tested first because the set's creating lookup further down would hand back an existing skin
    // of that name, and its missing properties would then be filled in.
    const auto existing = m_skinSets.find(itemType);
    if (existing != m_skinSets.end() && std::as_const(*existing->second).skin(name))
        return false;
    InterfaceSkinSet* set = skinSetForNewSkin(itemType);
    if (!set)
        return false;
    InterfaceSkin* created = set->skin(name, true);
    const SkinProperties* table = SkinProperties::forItemType(itemType);
    // Without a built-in table the skin stays as constructed, and adding it still counts as a
    // success.
    if (!table)
        return true;
    const InterfaceSkin* fallback = defaultSkin(itemType);
    // The default name can be set before a skin of that name exists. Adding that skin makes
    // defaultSkin find the one just created, and the built-in values are then used throughout.
    if (fallback == created)
        fallback = nullptr; // a default name naming the new skin itself has nothing to give yet
    // The built-in table decides which keys are filled in; a key found only in the default skin is
    // not carried over.
    for (const auto& [key, builtIn] : table->getProperties()) {
        if (created->hasProperty(key))
            continue;
        const SkinProperty* source = fallback ? fallback->property(key) : nullptr;
        // Each property is a new object of the built-in kind that is then assigned, so the new
        // skin shares none with the default skin or the table. If the default skin has the key its
        // property is the source, otherwise the built-in one is.
        std::unique_ptr<SkinProperty> property = createSkinProperty(builtIn->kind());
        property->assign(source ? *source : *builtIn);
        created->setProperty(std::move(property));
    }
    return true;
}

bool InterfaceTheme::insertSkin(std::unique_ptr<InterfaceSkin>& skin)
{
    if (!skin)
        return false;
    // The checks come before the move, which is how a refused skin stays with the caller. They
    // also matter because the set's own insertSkin would replace a skin of the same name without
    // asking.
    const auto existing = m_skinSets.find(skin->getItemType());
    if (existing != m_skinSets.end() && std::as_const(*existing->second).skin(skin->getName()))
        return false;
    InterfaceSkinSet* set = skinSetForNewSkin(skin->getItemType());
    if (!set)
        return false;
    set->insertSkin(std::move(skin));
    return true;
}

// Leaves the set in place even when it becomes empty, and leaves a default name that names the
// removed skin, so defaultSkin returns null until that name is filed again or changed.
void InterfaceTheme::removeSkin(int itemType, const QString& name)
{
    const auto found = m_skinSets.find(itemType);
    if (found != m_skinSets.end())
        found->second->removeSkin(name);
}

const QVariant& InterfaceTheme::value(int itemType, const QString& key) const
{
    // Both levels use find, since a missing type or key must not add an entry to the map.
    const auto type = m_defaultValues.find(itemType);
    if (type == m_defaultValues.end())
        return invalidValue();
    const auto found = type->second.find(key);
    return found == type->second.end() ? invalidValue() : found->second;
}

// ---- streams ----

void InterfaceTheme::loadLegacyImages(Archive::InStream& in)
{
    // Reads the two backgrounds and then the libraries in turn, the same sequence that the newer
    // form has with lookups in place of images.
    LegacyInterfacesData::ThemeImages images;
    images.landscapeBackground = readSharedImage(in);
    images.portraitBackground = readSharedImage(in);
    for (auto& library : images.libraries) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinImageEntry);
        for (quint32 i = 0; i < count; ++i) {
            quint32 index = 0;
            in >> index;
            library[index] = readSharedImage(in);
        }
        in.endTag(Archive::TagMap);
    }
    // Without a load record (a load outside a project load) the images have nowhere to go.
    const std::shared_ptr<LegacyInterfacesData> legacy = LegacyInterfacesData::fromStream(in);
    // Tested only after every image has been read: the stream must stand at the property ids when
    // load goes on, whether or not the images are kept.
    if (legacy)
        legacy->themeImages(LegacyCoreData::loadingObjectId(in)) = std::move(images);
}

void InterfaceTheme::load(Archive::InStream& in)
{
    in >> m_name;
    // Cleared ahead of the version test because the older branch fills none of these, and a theme
    // loaded over would otherwise keep its former images.
    m_landscapeBackground.clear();
    m_portraitBackground.clear();
    for (ImageLibrary& library : m_imageLibraries)
        library.clear();
    // Version 694 still takes the first branch; 695 is the first to hold lookups.
    if (in.version <= LastImagesByValue) {
        loadLegacyImages(in);
    } else {
        Archive::readRecord(in, m_landscapeBackground);
        Archive::readRecord(in, m_portraitBackground);
        for (ImageLibrary& library : m_imageLibraries) {
            in.beginTag(Archive::TagMap);
            const quint32 count = in.readCount(MinLookupEntry);
            for (quint32 i = 0; i < count; ++i) {
                quint32 index = 0;
                in >> index;
                ThemeImageSourceLookup lookup;
                Archive::readRecord(in, lookup);
                // An index that occurs twice keeps the later lookup.
                library[index] = lookup;
            }
            in.endTag(Archive::TagMap);
        }
    }

    m_propertyIdSets.clear();
    in.beginTag(Archive::TagMap);
    const quint32 keyCount = in.readCount(MinPropertyIdEntry);
    for (quint32 i = 0; i < keyCount; ++i) {
        SkinPropertyKey key;
        Archive::readRecord(in, key);
        std::set<std::uint32_t> ids;
        Archive::readSet(in, ids);
        m_propertyIdSets[key] = std::move(ids);
    }
    in.endTag(Archive::TagMap);

    m_skinSets.clear();
    const quint32 setCount = in.readCount(MinSkinSetEntry);
    for (quint32 i = 0; i < setCount; ++i) {
        auto set = std::make_shared<InterfaceSkinSet>();
        Archive::readRecord(in, *set);
        // The key comes from the set itself, as the stream holds no separate one. It is read
        // before the assignment empties the local pointer, and a second set of the same type
        // replaces the first.
        m_skinSets[set->getItemType()] = std::move(set);
    }

    m_defaultSkinNames.clear();
    const quint32 nameCount = in.readCount(MinDefaultName);
    for (quint32 i = 0; i < nameCount; ++i) {
        quint32 itemType = 0;
        QString name;
        in >> itemType >> name;
        m_defaultSkinNames[static_cast<int>(itemType)] = name;
    }

    m_defaultValues.clear();
    const quint32 typeCount = in.readCount(MinValueType);
    for (quint32 i = 0; i < typeCount; ++i) {
        quint32 itemType = 0;
        in >> itemType;
        // Creates the entry even when no values follow, so a type with an empty map survives
        // saving and loading. A repeated type adds to the same map.
        ValueMap& values = m_defaultValues[static_cast<int>(itemType)];
        const quint32 valueCount = in.readCount(MinValueEntry);
        for (quint32 j = 0; j < valueCount; ++j) {
            QString key;
            QVariant value;
            in >> key >> value;
            // emplace keeps the first value of a repeated key, whereas the maps above keep the
            // last.
            values.emplace(key, value);
        }
    }
}

// Writes only the newer form with image lookups. Any change in order or width here needs the same
// change in load.
void InterfaceTheme::save(Archive::OutStream& out) const
{
    out << m_name;
    Archive::writeRecord(out, m_landscapeBackground);
    Archive::writeRecord(out, m_portraitBackground);
    for (const ImageLibrary& library : m_imageLibraries) {
        out.beginTag(Archive::TagMap, true);
        out << quint32(library.size());
        for (const auto& [index, lookup] : library) {
            out << quint32(index);
            Archive::writeRecord(out, lookup);
        }
        out.endTag(Archive::TagMap);
    }

    out.beginTag(Archive::TagMap, true);
    out << quint32(m_propertyIdSets.size());
    for (const auto& [key, ids] : m_propertyIdSets) {
        Archive::writeRecord(out, key);
        Archive::writeSet(out, ids);
    }
    out.endTag(Archive::TagMap);

    out << quint32(m_skinSets.size());
    // The map key is not written because the set's record begins with its own item type. The two
    // must agree, or load files the set under a different type.
    for (const auto& [itemType, set] : m_skinSets)
        Archive::writeRecord(out, *set);

    out << quint32(m_defaultSkinNames.size());
    for (const auto& [itemType, name] : m_defaultSkinNames)
        out << quint32(itemType) << name;

    out << quint32(m_defaultValues.size());
    // Each type is followed by its own value count, which load needs to tell where the next type
    // starts.
    for (const auto& [itemType, values] : m_defaultValues) {
        out << quint32(itemType) << quint32(values.size());
        for (const auto& [key, value] : values)
            out << key << value;
    }
}
