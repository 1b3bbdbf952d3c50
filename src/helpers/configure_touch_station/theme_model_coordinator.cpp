/*
 * Holds a working copy of the stations' theme settings next to a copy of what was loaded, and
 * derives from the two what needs writing. The constructor loads both; the setters change the
 * working copy and emit a signal, and apply writes the differences through undo commands or the
 * property model. The tag links live in the tagged skins model, which in turn asks this object for
 * the default skin and skin names.
 */
#include "helpers/configure_touch_station/theme_model_coordinator.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "commands/set_touch_station_tagged_skin_map_command.h"
#include "helpers/configure_touch_station/tagged_skins_model.h"
#include "helpers/configure_touch_station/touch_station_helper_context.h"
#include "model/stations/touch_station.h"
#include "property_models/touch_station_property_model.h"
#include "touch/theme_library.h"

#include <QCoreApplication>

#include <memory>

// The station set is copied, while the context, property model and undo framework are references
// that have to outlive this object.
ThemeModelCoordinator::ThemeModelCoordinator(const Pellin::Bitvector& stations, TouchStationPropertyModel& properties,
                                             const TouchStationHelperContext& context, UndoFramework& undo,
                                             QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_undo(undo)
    , m_stations(stations)
    , m_properties(properties)
{
    // load fills this model, so it has to exist first.
    m_taggedSkins = new TaggedSkinsModel(context.tags, *this, this);
    load();
}

ThemeModelCoordinator::~ThemeModelCoordinator() = default;

// Runs in the constructor, before anyone can connect, so users have to read the starting values
// from the getters.
void ThemeModelCoordinator::load()
{
    using Model = TouchStationPropertyModel;
    const QVariant theme = m_properties.value(Model::ThemeUuid);
    m_themeId = theme.isValid() ? theme.toUuid() : QUuid();
    emit currentThemeIdChanged(m_themeId);
    bool ok = false;
    const unsigned skin = m_properties.value(Model::DefaultSkin).toUInt(&ok);
    // No number, or one above 255 such as 300, counts as no skin.
    m_defaultSkin = ok && skin <= 255 ? Touch::SkinId(skin) : Touch::NoSkin;
    emit currentDefaultSkinChanged(m_defaultSkin);
    const QVariant tagSet = m_properties.value(Model::SkinTagSet);
    if (tagSet.isValid()) {
        m_skinTagSet = tagSet.toUInt();
        emit currentSkinTagsetChanged(*m_skinTagSet);
    }
    loadCommonLinks();
    // The comparison values are taken last, once everything is loaded; isEdited and apply measure
    // changes against them.
    m_loadedThemeId = m_themeId;
    m_loadedDefaultSkin = m_defaultSkin;
    m_loadedSkinTagSet = m_skinTagSet;
}

// Keeps a link only if each station found has the same tag with the same skin. For stations with
// {5:1, 7:2} and {5:1, 7:3}, the result is {5:1}.
void ThemeModelCoordinator::loadCommonLinks()
{
    std::optional<TaggedSkinsModel::SkinMap> common;
    for (auto id = m_stations.find_first(); id != Pellin::Bitvector::npos; id = m_stations.find_next(id)) {
        const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(id));
        if (!station)
            continue;
        const auto& links = station->getTaggedSkins();
        // The optional tells "no station read yet" from "nothing in common"; with a plain map, a
        // later station would refill an empty result.
        if (!common) {
            common = TaggedSkinsModel::SkinMap(links.begin(), links.end());
            continue;
        }
        for (auto it = common->begin(); it != common->end();) {
            const auto other = links.find(it->first);
            it = other == links.end() || other->second != it->second ? common->erase(it) : std::next(it);
        }
    }
    m_taggedSkins->clearSkins();
    if (common)
        for (const auto& [tag, skin] : *common)
            m_taggedSkins->setSkinForTag(tag, skin);
    // clearSkins and setSkinForTag both set the edited flag, so it is reset after them; otherwise
    // loading would look like a user's change.
    m_taggedSkins->setEdited(false);
}

ThemeLibraryModel* ThemeModelCoordinator::themeListModel() const
{
    return m_context.themeModel;
}

const Touch::ThemeLibrary* ThemeModelCoordinator::themeLibrary() const
{
    return m_context.themes;
}

QString ThemeModelCoordinator::skinName(Touch::SkinId skin) const
{
    return m_context.themes ? m_context.themes->skinName(m_themeId, skin) : QString();
}

// The id changes before the links are cleared, so views refreshed by the clearing already get skin
// names from the new theme. The property model receives the id at once, while the default skin and
// tag set wait for apply.
void ThemeModelCoordinator::setThemeId(const QUuid& themeId)
{
    if (themeId == m_themeId)
        return;
    m_themeId = themeId;
    m_properties.setValue(TouchStationPropertyModel::ThemeUuid, themeId);
    m_taggedSkins->clearSkins();
    emit currentThemeIdChanged(m_themeId);
}

void ThemeModelCoordinator::setDefaultSkin(Touch::SkinId skin)
{
    if (skin == m_defaultSkin)
        return;
    m_defaultSkin = skin;
    emit currentDefaultSkinChanged(skin);
}

void ThemeModelCoordinator::setSkinTagSet(std::uint32_t tagSetId)
{
    // An empty optional equals no id, so the first choice counts as a change when the stations
    // disagree.
    if (m_skinTagSet == tagSetId)
        return;
    m_skinTagSet = tagSetId;
    m_taggedSkins->clearSkins();
    emit currentSkinTagsetChanged(tagSetId);
}

void ThemeModelCoordinator::setCurrentTag(std::uint32_t tagId)
{
    if (tagId == m_currentTag)
        return;
    m_currentTag = tagId;
    emit currentTagChanged(tagId);
}

bool ThemeModelCoordinator::linksDiffer() const
{
    const TaggedSkinsModel::SkinMap& wanted = m_taggedSkins->skins();
    for (auto id = m_stations.find_first(); id != Pellin::Bitvector::npos; id = m_stations.find_next(id)) {
        const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(id));
        if (station && station->getTaggedSkins() != wanted)
            return true;
    }
    return false;
}

// The edited flag is needed beside linksDiffer: stations whose links differ from each other also
// differ from the common links, even when the user touched nothing.
bool ThemeModelCoordinator::isEdited() const
{
    return m_themeId != m_loadedThemeId || m_defaultSkin != m_loadedDefaultSkin || m_skinTagSet != m_loadedSkinTagSet
           || (m_taggedSkins->edited() && linksDiffer());
}

bool ThemeModelCoordinator::apply()
{
    bool ok = true;
    const Touch::ThemeInfo* installed = m_context.themes ? m_context.themes->find(m_themeId) : nullptr;
    // The written reference includes the installed revision, so a theme not found in the library
    // is not written.
    if (installed && m_themeId != m_loadedThemeId) {
        auto command =
            std::make_unique<SetPropertyCommand<TouchStation, TouchStation::ThemeReference,
                                                const TouchStation::ThemeReference&>>(
                m_stations, TouchStation::ThemeReference{m_themeId, std::uint32_t(installed->revision)},
                &TouchStation::getTheme, QCoreApplication::translate("ThemeModelCoordinator", "Set Theme"),
                &TouchStation::setTheme, &getArrayIdForType<TouchStation>, true, -1);
        // Refused when every station has the theme already, which is no failure.
        if (command->isValid())
            ok &= m_undo.push(command);
    }
    using Model = TouchStationPropertyModel;
    if (m_defaultSkin != m_loadedDefaultSkin)
        m_properties.setValue(Model::DefaultSkin, int(m_defaultSkin));
    if (m_skinTagSet != m_loadedSkinTagSet)
        m_properties.setValue(Model::SkinTagSet, unsigned(m_skinTagSet.value_or(Touch::NoId)));
    // The command gets the complete map for all stations. A failed theme push does not stop this
    // step; it only makes the result false.
    if (m_taggedSkins->edited() && linksDiffer()) {
        auto command = std::make_unique<SetTouchStationTaggedSkinMapCommand>(m_stations, m_taggedSkins->skins());
        if (command->isValid())
            ok &= m_undo.push(command);
    }
    return ok;
}
