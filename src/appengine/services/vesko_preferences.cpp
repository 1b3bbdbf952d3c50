/*
 * Registers the preferences with their keys and defaults, then builds checkable actions for four
 * of them. An action takes its first state from the stored value, and a later toggle writes the
 * new state back under the id kept in the action's data. The order in the constructor matters:
 * values are registered first, actions read them, and the texts are put on the finished actions.
 */
#include "appengine/services/vesko_preferences.h"

#include "pellin_core/length_unit.h"
#include "pellin_core/software_version.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QCoreApplication>

VeskoPreferences::VeskoPreferences(bool hasReleaseFeed)
    : Preferences(SoftwareVersion::program())
    , m_propertyModel(*this, hasReleaseFeed)
    , m_hasReleaseFeed(hasReleaseFeed)
{
    addPreference(Theme, QStringLiteral("Preference/System/Theme"), QStringLiteral("dark"));
    addPreference(Language, QStringLiteral("Preference/System/Language"), QString());
    // The panel switches default to texts; they are read back as truth values.
    addPreference(BrowserVisible, QStringLiteral("Preference/UI/BrowserVisible"), QStringLiteral("false"));
    addPreference(PropertiesVisible, QStringLiteral("Preference/UI/PropertiesVisible"), QStringLiteral("true"));
    addPreference(ToolsVisible, QStringLiteral("Preference/UI/ToolsVisible"), QStringLiteral("true"));
    addPreference(SnapToGrid, QStringLiteral("Preference/Canvas/SnapToGrid"), true);
    addPreference(CanvasUnits, QStringLiteral("Preference/NewProject/CanvasUnits"),
                  QVariant::fromValue(Pellin::LengthUnit::None), QMetaType::Int);
    addPreference(CanvasGridVisible, QStringLiteral("Preference/NewProject/CanvasGridVisible"), false);
    addPreference(CanvasGridSpacing, QStringLiteral("Preference/NewProject/CanvasGridSpacing"), 100);
    addPreference(NotifyBetaReleases, QStringLiteral("Preference/UpdateSoftware/NotifyBetaReleases"), false);
    // The explicit qint64 makes the variant a 64-bit integer; a plain 2000 would make it an int.
    addPreference(DefaultFadeTime, QStringLiteral("Preference/Scenes/DefaultFadeTime"), QVariant(qint64(2000)));
    addPreference(TransferProjectAfterUpload, QStringLiteral("Preference/Cloud/TransferProjectAfterUpload"), true);
    // Needs the registrations above, because createAction reads the value of the id for the
    // initial check state.
    for (unsigned id : {BrowserVisible, PropertiesVisible, ToolsVisible, SnapToGrid})
        createAction(id);
    retranslate();
}

VeskoPreferences::~VeskoPreferences() = default;

QAction* VeskoPreferences::actionFor(unsigned id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void VeskoPreferences::createAction(unsigned id)
{
    auto* action = new QAction(this);
    action->setCheckable(true);
    // The id travels with the action, so one slot can serve all four actions.
    action->setData(id);
    action->setChecked(value(id).toBool());
    // Connected after setChecked, so taking over the stored state does not run the slot and write
    // the same value back.
    connect(action, &QAction::toggled, this, &VeskoPreferences::onActionToggled);
    if (QAction* previous = actionFor(id))
        delete previous;
    m_actions[id] = action;
}

void VeskoPreferences::onActionToggled(bool checked)
{
    const auto* action = qobject_cast<QAction*>(sender());
    // The slot finds its action through sender(), so a direct call, which has no sending action,
    // changes nothing.
    if (!action || !action->data().isValid())
        return;
    setValue(action->data().toUInt(), checked);
}

void VeskoPreferences::retranslate()
{
    // tr looks the text up at the time of the call, so calling this again after a language change
    // replaces the texts.
    setActionText(actionFor(SnapToGrid), tr("Snap to grid"), tr("Toggle item snapping to grid "));
    setActionText(actionFor(BrowserVisible), tr("Browser"), tr("Show or hide the browser"));
    setActionText(actionFor(PropertiesVisible), tr("Properties"), tr("Show or hide the property editor"));
    setActionText(actionFor(ToolsVisible), tr("Tools"), tr("Show or hide tools"));
}

void VeskoPreferences::updateIcons()
{
    // The actions are dereferenced without a null test below; this relies on the constructor
    // having created all four. Each icon is loaded for the unchecked and the checked state.
    const std::vector<Icons::Variant> variants = {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}};
    actionFor(SnapToGrid)->setIcon(Icons::loadIcon(QStringLiteral("snap"), variants));
    actionFor(BrowserVisible)->setIcon(Icons::loadIcon(QStringLiteral("browser"), variants));
    actionFor(PropertiesVisible)->setIcon(Icons::loadIcon(QStringLiteral("properties"), variants));
    actionFor(ToolsVisible)->setIcon(Icons::loadIcon(QStringLiteral("tools"), variants));
}
