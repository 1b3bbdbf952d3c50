/*
 * Merges the settings of several touch stations into one Summary, lets an editor change that
 * summary, and turns it into undo commands on request. refresh reads the stations through
 * summarise and hands the result to publish, which notifies for the fields that changed. setValue
 * checks a value and stages it in m_summary without touching the stations, and value and flags
 * answer from that same summary. commit passes the summary's fields to pushSetting, which builds
 * the commands. A refresh overwrites whatever is staged, so commit has to come first if the edits
 * are to be kept.
 */
#include "property_models/touch_station_property_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/stations/touch_station.h"

#include <QCoreApplication>

#include <memory>

namespace {

// The tag-set display modes a panel knows.
bool isDisplayMode(int mode)
{
    // Compared as plain integers, so that setValue can test a raw number before it is cast to the
    // enum.
    return mode == int(Touch::TagSetDisplayMode::Popover) || mode == int(Touch::TagSetDisplayMode::Paginated);
}

// Keeps the ids whose object is found as a TouchStation. The bit position is the station's id, so
// the result has the size of the input and no id moves: of {2, 5, 9} with only 5 a touch station,
// {5} remains.
Pellin::Bitvector touchStationsOf(const Pellin::Bitvector& stations)
{
    Pellin::Bitvector touch(stations.size());
    for (auto id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id))
        if (Archive::findObject<TouchStation>(Archive::ObjectId(id)))
            touch.set(id);
    return touch;
}

} // namespace

TouchStationPropertyModel::TouchStationPropertyModel(const Pellin::Bitvector& stations, UndoFramework& undo,
                                                     QObject* parent)
    : VeskoPropertyModel(parent)
    , m_undo(undo)
    , m_stations(touchStationsOf(stations))
{
    // Fills the summary at once, so value and flags answer with the stations' settings from the
    // first call. It needs m_stations, which the initialiser list has already set.
    refresh();
}

TouchStationPropertyModel::~TouchStationPropertyModel() = default;

bool TouchStationPropertyModel::isValidAccessCode(const QString& code)
{
    // The size counts UTF-16 units, which equals the number of digits because the loop below lets
    // nothing but single-unit digits through.
    if (code.size() < 4 || code.size() > 8)
        return false;
    // Compared with '0' and '9' rather than asked through QChar::isDigit, which also accepts the
    // digits of other scripts. "0042" passes, while "12a4" and "123" do not.
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Starts from an empty Summary and merges each station into it, leaving m_summary alone, so
// hasStagedValues can use it for a comparison. Two stations with default skin 3 give 3; skins 3
// and 5 leave the field without a common value.
TouchStationPropertyModel::Summary TouchStationPropertyModel::summarise() const
{
    Summary next;
    for (auto id = m_stations.find_first(); id != Pellin::Bitvector::npos; id = m_stations.find_next(id)) {
        const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(id));
        // The set is fixed at construction, but a station may be gone from the archive by the time
        // it is read.
        if (!station)
            continue;
        next.modelClass.merge(station->getModel().modelClass);
        next.themeUuid.merge(station->getTheme().first);
        next.themeRevision.merge(station->getTheme().second);
        next.defaultSkin.merge(station->getDefaultSkin());
        next.skinTagSet.merge(station->getSkinTagSetId());
        next.wakeOnProximity.merge(station->getWakeOnProximityDetection());
        next.accessCodeRequired.merge(station->getAccessCodeRequired());
        next.accessCode.merge(station->getAccessCode());
        next.settingsShortcutVisible.merge(station->isSettingsShortcutVisible());
        next.tagSetDisplayMode.merge(station->getTagSetDisplayMode());
    }
    return next;
}

// Stores and notifies field by field. A listener that reads another property from inside a
// notification can therefore still get the previous value of a field further down.
void TouchStationPropertyModel::publish(const Summary& next)
{
    if (storeChanged(m_summary.modelClass, next.modelClass))
        notifyValueChanged(ModelClass);
    if (storeChanged(m_summary.themeUuid, next.themeUuid))
        notifyValueChanged(ThemeUuid);
    if (storeChanged(m_summary.themeRevision, next.themeRevision))
        notifyValueChanged(ThemeRevision);
    if (storeChanged(m_summary.defaultSkin, next.defaultSkin))
        notifyValueChanged(DefaultSkin);
    if (storeChanged(m_summary.skinTagSet, next.skinTagSet))
        notifyValueChanged(SkinTagSet);
    if (storeChanged(m_summary.wakeOnProximity, next.wakeOnProximity))
        notifyValueChanged(WakeOnProximity);
    // flags derives the visibility of the access code from this field, so a change here concerns
    // two properties: the value of this one and the flags of AccessCode.
    if (storeChanged(m_summary.accessCodeRequired, next.accessCodeRequired)) {
        notifyValueChanged(AccessCodeRequired);
        notifyFlagsChanged(AccessCode);
    }
    if (storeChanged(m_summary.accessCode, next.accessCode))
        notifyValueChanged(AccessCode);
    if (storeChanged(m_summary.settingsShortcutVisible, next.settingsShortcutVisible))
        notifyValueChanged(SettingsShortcutVisible);
    if (storeChanged(m_summary.tagSetDisplayMode, next.tagSetDisplayMode))
        notifyValueChanged(TagSetDisplayMode);
}

void TouchStationPropertyModel::refresh()
{
    publish(summarise());
}

// Answers from the summary, so a staged value is returned before it is committed. An unknown id
// gives an invalid QVariant.
QVariant TouchStationPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case ModelClass: return m_summary.modelClass.toVariant();
    case ThemeUuid: return m_summary.themeUuid.toVariant();
    case ThemeRevision: return m_summary.themeRevision.toVariant();
    case DefaultSkin: return m_summary.defaultSkin.toVariant();
    case SkinTagSet: return m_summary.skinTagSet.toVariant();
    case WakeOnProximity: return m_summary.wakeOnProximity.toVariant();
    case AccessCodeRequired: return m_summary.accessCodeRequired.toVariant();
    case AccessCode: return m_summary.accessCode.toVariant();
    case SettingsShortcutVisible: return m_summary.settingsShortcutVisible.toVariant();
    case TagSetDisplayMode: return m_summary.tagSetDisplayMode.toVariant();
    default: return {};
    }
}

AbstractPropertyModel::Flags TouchStationPropertyModel::flags(unsigned propertyId) const
{
    if (propertyId == AccessCode) {
        // The code is shown only when all stations agree that one is required. When they differ,
        // hasValue is false and the code stays hidden, though still enabled; hasValue is tested
        // before value is read.
        const CommonValue<bool>& required = m_summary.accessCodeRequired;
        return required.hasValue() && required.value() ? Flags(Enabled | Visible) : Flags(Enabled);
    }
    return Flags(Enabled | Visible);
}

std::vector<unsigned> TouchStationPropertyModel::propertyIds() const
{
    // The ids jump from 4 to 7, so they are listed one by one instead of being counted through.
    return {ModelClass,         ThemeUuid,  ThemeRevision,           DefaultSkin,      SkinTagSet,
            WakeOnProximity,    AccessCodeRequired, AccessCode, SettingsShortcutVisible, TagSetDisplayMode};
}

// Replaces a field of the summary and notifies, unless it already holds the value. With a common
// skin of 3, staging 3 returns false and staging 4 returns true. A field on which the stations
// differ has no value, so whatever is staged there counts as a change.
template <class T>
bool TouchStationPropertyModel::stage(CommonValue<T>& field, const T& value, unsigned propertyId)
{
    if (field.hasValue() && field.value() == value)
        return false;
    field = CommonValue<T>(value);
    notifyValueChanged(propertyId);
    return true;
}

bool TouchStationPropertyModel::isTouchPanelClass() const
{
    return m_summary.modelClass.hasValue() && m_summary.modelClass.value() == StationModelClass::TouchPanel;
}

bool TouchStationPropertyModel::requiredCodeIsValid() const
{
    // The staged code when there is one, else each station's own.
    if (m_summary.accessCode.hasValue())
        return isValidAccessCode(m_summary.accessCode.value());
    // Without stations the loop below would find no bad code and return true; an empty set is
    // refused instead.
    if (m_stations.none())
        return false;
    for (auto id = m_stations.find_first(); id != Pellin::Bitvector::npos; id = m_stations.find_next(id)) {
        const auto station = Archive::findObject<TouchStation>(Archive::ObjectId(id));
        // While the codes differ and none is staged, commit pushes no code and each station keeps
        // its own, so each must be valid by itself. "1234" and "567890" pass together; "1234" and
        // an empty code do not.
        if (station && !isValidAccessCode(station->getAccessCode()))
            return false;
    }
    return true;
}

// False means either that the value was refused or that it was already there; callers cannot tell
// the two apart. ModelClass and ThemeRevision have no case and so cannot be set.
bool TouchStationPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ThemeUuid:
        if (!value.canConvert<QUuid>())
            return false;
        return stage(m_summary.themeUuid, value.value<QUuid>(), ThemeUuid);
    case DefaultSkin: {
        bool ok = false;
        const unsigned skin = value.toUInt(&ok);
        // Checked before the cast to unsigned char, which would turn 256 into 0.
        if (!ok || skin > 255)
            return false;
        return stage(m_summary.defaultSkin, static_cast<unsigned char>(skin), DefaultSkin);
    }
    case SkinTagSet: {
        bool ok = false;
        const unsigned tagSet = value.toUInt(&ok);
        return ok && stage(m_summary.skinTagSet, tagSet, SkinTagSet);
    }
    case WakeOnProximity: return stage(m_summary.wakeOnProximity, value.toBool(), WakeOnProximity);
    case AccessCodeRequired: {
        const bool required = value.toBool();
        // A valid code has to be in place before it can be required, so an editor that sets both
        // sets the code first. Switching the requirement off needs no code.
        if (required && !requiredCodeIsValid())
            return false;
        if (!stage(m_summary.accessCodeRequired, required, AccessCodeRequired))
            return false;
        // The access code appears or disappears with this setting, as flags computes it, so its
        // flags are announced as in publish.
        notifyFlagsChanged(AccessCode);
        return true;
    }
    case AccessCode: {
        const QString code = value.toString();
        if (!isValidAccessCode(code))
            return false;
        return stage(m_summary.accessCode, code, AccessCode);
    }
    case SettingsShortcutVisible:
        return stage(m_summary.settingsShortcutVisible, value.toBool(), SettingsShortcutVisible);
    case TagSetDisplayMode: {
        bool ok = false;
        const int mode = value.toInt(&ok);
        // The number is tested against the known modes before the cast, since an enum cast would
        // accept others too.
        if (!ok || !isDisplayMode(mode))
            return false;
        return stage(m_summary.tagSetDisplayMode, Touch::TagSetDisplayMode(mode), TagSetDisplayMode);
    }
    default: return false;
    }
}

namespace {

// Pushes one setting over the stations when every one of them is to have
// the same value; true when the command was pushed.
template <class Value, class Arg, class GetterResult, class Setter>
bool pushSetting(UndoFramework& undo, const Pellin::Bitvector& stations, const CommonValue<Value>& value,
                 GetterResult (TouchStation::*getter)() const, Setter setter, const char* text)
{
    // No value means that the stations differ and nothing was staged; they keep their separate
    // settings.
    if (!value.hasValue())
        return false;
    // Value, Arg and GetterResult are separate because accessors may differ in form: the access
    // code is stored as a QString but passed to its setter by const reference. The text is
    // translated here at run time, so callers mark the literal with QT_TRANSLATE_NOOP under the
    // same context for the translation tools to find it.
    auto command = std::make_unique<SetPropertyCommand<TouchStation, Value, Arg, GetterResult>>(
        stations, value.value(), getter, QCoreApplication::translate("TouchStationPropertyModel", text), setter,
        &getArrayIdForType<TouchStation>, true, -1);
    return undo.push(command);
}

} // namespace

bool TouchStationPropertyModel::hasStagedValues() const
{
    // Compares with a fresh reading, not with the one taken at the last refresh. A station changed
    // elsewhere since then therefore counts as a difference as well.
    const Summary stored = summarise();
    const Summary& s = m_summary;
    return !(s.defaultSkin == stored.defaultSkin && s.skinTagSet == stored.skinTagSet
             && s.wakeOnProximity == stored.wakeOnProximity && s.accessCodeRequired == stored.accessCodeRequired
             && s.accessCode == stored.accessCode && s.settingsShortcutVisible == stored.settingsShortcutVisible
             && s.tagSetDisplayMode == stored.tagSetDisplayMode && s.themeUuid == stored.themeUuid
             && s.themeRevision == stored.themeRevision);
}

// Each setting becomes its own command, so they are separate pushes on the undo framework. The
// summary is left as it is afterwards.
bool TouchStationPropertyModel::commit()
{
    UndoFramework& undo = m_undo;
    const Summary& s = m_summary;
    bool pushed = false;
    // Joined with |= rather than ||, which would skip the remaining settings once one had been
    // pushed.
    pushed |= pushSetting<unsigned char, unsigned char, std::uint8_t>(
        undo, m_stations, s.defaultSkin, &TouchStation::getDefaultSkin, &TouchStation::setDefaultSkin,
        QT_TRANSLATE_NOOP("TouchStationPropertyModel", "Set Default Skin"));
    pushed |= pushSetting<unsigned, unsigned, std::uint32_t>(
        undo, m_stations, s.skinTagSet, &TouchStation::getSkinTagSetId, &TouchStation::setSkinTagSetId,
        QT_TRANSLATE_NOOP("TouchStationPropertyModel", "Set skin tag set"));
    pushed |= pushSetting<bool, bool, bool>(undo, m_stations, s.wakeOnProximity,
                                            &TouchStation::getWakeOnProximityDetection,
                                            &TouchStation::setWakeOnProximityDetection,
                                            QT_TRANSLATE_NOOP("TouchStationPropertyModel",
                                                              "Set 'Wake on Proximity' On Device"));
    pushed |= pushSetting<bool, bool, bool>(undo, m_stations, s.accessCodeRequired,
                                            &TouchStation::getAccessCodeRequired,
                                            &TouchStation::setAccessCodeRequired,
                                            QT_TRANSLATE_NOOP("TouchStationPropertyModel",
                                                              "Set Device Access Code Required"));
    pushed |= pushSetting<QString, const QString&, QString>(
        undo, m_stations, s.accessCode, &TouchStation::getAccessCode, &TouchStation::setAccessCode,
        QT_TRANSLATE_NOOP("TouchStationPropertyModel", "Set Device Access Code"));
    pushed |= pushSetting<bool, bool, bool>(undo, m_stations, s.settingsShortcutVisible,
                                            &TouchStation::isSettingsShortcutVisible,
                                            &TouchStation::setSettingsShortcutVisible,
                                            QT_TRANSLATE_NOOP("TouchStationPropertyModel",
                                                              "Set Device Settings Shortcut Visible"));
    pushed |= pushSetting<Touch::TagSetDisplayMode, Touch::TagSetDisplayMode, Touch::TagSetDisplayMode>(
        undo, m_stations, s.tagSetDisplayMode, &TouchStation::getTagSetDisplayMode,
        &TouchStation::setTagSetDisplayMode,
        QT_TRANSLATE_NOOP("TouchStationPropertyModel", "Set Tag Set Display Mode"));
    return pushed;
}
