/*
 * Turns a feature id into the translated name and description the user reads. Two tables indexed
 * by the id hold the English source texts, which are translated at each call. Features whose text
 * names a hardware type are handled by switches on the id: the type's name is looked up for the
 * edition and either is the whole name or fills the markers of the text. Ids outside the tables
 * are caught before any lookup, so tables, switches and the id range have to change together.
 */
#include "widgets/project/gui_feature_catalogue.h"

#include "model/core/hardware.h"

#include <QCoreApplication>

#include <array>

namespace GuiFeatureCatalogue {

namespace {

// A source text and the comment that tells equal texts apart in translation. Both are part of the
// key the translation is found by, together with the context "QObject", so changing either one
// loses the existing translation and shows the English text.
struct Text
{
    const char* source;
    const char* comment;
};

// Names in the order of the ids; null where the name is made from a
// hardware type's name.
const std::array<Text, GuiFeatures::FeatureCount> names = {{
    {"Wendlorn", "GuiFeature"}, // 0
    {"Art-Net", "GuiFeature"}, // 1
    {"KiNET", "GuiFeature"}, // 2
    {"sACN", "GuiFeature"}, // 3
    {"QVN DMX", "GuiFeature"}, // 4
    {"DALI", "GuiFeature"}, // 5
    {"Scene", "GuiFeature"}, // 6
    {"Media", "GuiFeature"}, // 7
    {"Touch devices", "GuiFeature"}, // 8
    {"Digital/Analog IO", "GuiFeature"}, // 9
    {"Serial", "GuiFeature"}, // 10
    {"MIDI", "GuiFeature"}, // 11
    {"Timecode", "GuiFeature"}, // 12
    {"Audio", "GuiFeature"}, // 13
    {"Ethernet", "GuiFeature"}, // 14
    {"DMX in", "GuiFeature"}, // 15
    {nullptr, nullptr}, // 16
    {"QVN", "GuiFeature"}, // 17
    {"Trigger variables", "GuiFeature"}, // 18
    {"Lua script", "GuiFeature"}, // 19
    {"Custom presets", "GuiFeature"}, // 20
    {"eDMX pass-through", "GuiFeature"}, // 21
    {"DMX proxy", "GuiFeature"}, // 22
    {"QMV Hembry Tollevar", "GuiFeature"}, // 23
    {"DVI/DisplayPort", "GuiFeature"}, // 24
    {nullptr, nullptr}, // 25
    {nullptr, nullptr}, // 26
    {"IO modules", "GuiFeature"}, // 27
    {"IO module creator", "GuiFeature"}, // 28
    {"Live video", "GuiFeature"}, // 29
    {"Install replications", "GuiFeature"}, // 30
    {"Trigger controller edit", "GuiFeature"}, // 31
    {"Timeline audio", "GuiFeature"}, // 32
    {"Layouts", "GuiFeature"}, // 33
    {"Tridonic custom DALI commands", "GuiFeature"}, // 34
    {nullptr, nullptr}, // 35
    {"JDZ", "GuiFeature"}, // 36
    {"Remote Site integration", "GuiFeature"}, // 37
    {"Unknown", "GuiFeature"}, // 38
    {"Unknown", "GuiFeature"}, // 39
    {"60Hz Refresh (beta)", "GuiFeature"}, // 40
    {"Stations", "GuiFeature"}, // 41
    {"Tags", "GuiFeature"}, // 42
    {"Scheduling", "GuiFeature"}, // 43
    {"Dynamic scene", "GuiFeature"}, // 44
    {"Timeline scene", "GuiFeature"}, // 45
    {"Interactions", "GuiFeature"}, // 46
    {"DMX recordings", "GuiFeature"}, // 47
    {"Multi-controller project", "GuiFeature"}, // 48
    {"QVN M4", "GuiFeature"}, // 49
    {"Trigger rate limiting", "GuiFeature"}, // 50
    {"Advatek PixLite", "GuiFeature"}, // 51
}};

// Indexed by the feature id like the names, so an entry can't be moved or left out in the middle.
// Entries missing at the end would still compile and hold null pointers. A text with %1 to %3
// needs its own case in description(), which fills the markers.
const std::array<Text, GuiFeatures::FeatureCount> descriptions = {{
    {"Patch fixtures to Wendlorn nodes", nullptr}, // 0
    {"Patch fixtures to Art-Net nodes", nullptr}, // 1
    {"Patch fixtures to KiNET power supplies", nullptr}, // 2
    {"Patch fixtures to Streaming ACN", nullptr}, // 3
    {"Patch fixtures to a QVN's serial port", nullptr}, // 4
    {"Configure DALI interfaces and ballasts, program and recall scenes, receive DALI triggers, and schedule ballast tests", nullptr}, // 5
    {"Create scenes and control their playback from triggers", nullptr}, // 6
    {"", nullptr}, // 7
    {"Enable interface editor and triggers for touch devices", nullptr}, // 8
    {"Receive digital and analog triggers, and send digital actions", nullptr}, // 9
    {"Configure a controller's multi-protocol serial port, and send and receive serial messages", nullptr}, // 10
    {"Send and receive MIDI messages", nullptr}, // 11
    {"Use timecode to control playback time", nullptr}, // 12
    {"Use audio to control playback time", nullptr}, // 13
    {"Send and receive Ethernet messages", nullptr}, // 14
    {"Receive DMX triggers", nullptr}, // 15
    {"Configure %1 button station triggers", nullptr}, // 16
    {"Configure remote device triggers", nullptr}, // 17
    {"Use values captured by triggers in actions", nullptr}, // 18
    {"Create custom scripts for complex behaviours", nullptr}, // 19
    {"Create custom presets", nullptr}, // 20
    {"Receive eDMX and send it out of the DMX port", nullptr}, // 21
    {"Use the second DMX port of an %1 to send DMX for a %2", nullptr}, // 22
    {"Communicate with QMV Hembry Tollevar systems", nullptr}, // 23
    {"Patch a pixel matrix or layout to DVI/DisplayPort", nullptr}, // 24
    {"Enable Composition editor and triggers for %1 controllers", nullptr}, // 25
    {"Enable Composition editor and triggers for %1 controllers", nullptr}, // 26
    {"Use IO Modules in Trigger for plugin integration with third-party devices and Internet services", nullptr}, // 27
    {"Create custom IO modules", nullptr}, // 28
    {"Use the video input on the %1, %2 or %3 controllers to playback live video on lighting fixtures", nullptr}, // 29
    {"Create multiple identical installations of the same project", nullptr}, // 30
    {"Modify which controller a trigger, condition or action will use", nullptr}, // 31
    {"Enable audio playback on timelines", nullptr}, // 32
    {"", nullptr}, // 33
    {"Enabled light and motion sensor commands", nullptr}, // 34
    {nullptr, nullptr}, // 35
    {"Enable configuration and patching of JDZ", nullptr}, // 36
    {"Enable communicating with a Remote Site Portal", nullptr}, // 37
    {"", nullptr}, // 38
    {"", nullptr}, // 39
    {"", nullptr}, // 40
    {"Enable configuration of stations", nullptr}, // 41
    {"Enable programming of scene changes via tags", nullptr}, // 42
    {"Enable scheduling of active tags", nullptr}, // 43
    {"Create dynamic scenes for displaying effects", nullptr}, // 44
    {"Create scenes which can display a range of effects according to a timeline", nullptr}, // 45
    {"Bind inputs to outputs", nullptr}, // 46
    {"Import DMX recordings and play them back on a timeline", nullptr}, // 47
    {"Enable triggers for projects with multiple controllers", nullptr}, // 48
    {"Enable configuration of QVN M4", nullptr}, // 49
    {"Adjust the maximum rate at which supported triggers fire", nullptr}, // 50
    {"Enable features for using Advatek PixLite Mk3 devices in %1", nullptr}, // 51
}};

// Guards the table lookups: -1 and FeatureCount are both refused, 0 and FeatureCount - 1 are the
// ends of the valid range.
bool known(GuiFeature feature)
{
    return feature >= 0 && feature < GuiFeatures::FeatureCount;
}

// The number is a hardware type, not a feature id: feature 25 is named after type 4, feature 26
// after type 5.
QString typeName(std::uint8_t type, std::uint8_t edition)
{
    return Hardware::hardwareTypeName(type, edition);
}

} // namespace

QString name(GuiFeature feature, std::uint8_t edition)
{
    if (!known(feature))
        return QCoreApplication::translate("QObject", "Unknown", "GuiFeature");
    // These ids have null entries in the names table, so they must return before the lookup below.
    // Three of them are just the name of a hardware type; 35 puts that name into a sentence of its
    // own.
    switch (feature) {
    case 16: return typeName(104, edition);
    case 25: return typeName(4, edition);
    case 26: return typeName(5, edition);
    case 35:
        return QCoreApplication::translate("QObject", "Additional %1 targets",
                                           "GuiFeature - argument is HMZ+ product name")
            .arg(typeName(5, edition));
    default: break;
    }
    // Reached only by ids with a text in the table; id 5, for example, gives "DALI" in the user's
    // language.
    const Text& text = names[std::size_t(feature)];
    return QCoreApplication::translate("QObject", text.source, text.comment);
}

QString description(GuiFeature feature, std::uint8_t edition)
{
    // An unknown id gets no description, whereas name() still answers "Unknown" for it.
    if (!known(feature))
        return QString();
    // Handled ahead of the table, whose entry for 35 is null. The text is written out here with
    // its own translator comment.
    if (feature == 35)
        return QCoreApplication::translate("QObject",
                                           "Program up to 8 clips simultaneously on a single timeline on %1",
                                           "Argument is HMZ+ product name")
            .arg(typeName(5, edition));
    const Text& text = descriptions[std::size_t(feature)];
    // Translated before the markers are filled, so that the key stays the same for all editions
    // and a translation may place the markers in another order.
    const QString translated = QCoreApplication::translate("QObject", text.source, text.comment);
    // Each case must pass as many names as its text has markers, in the order of their numbers.
    // For 22, type 1 becomes %1 and type 3 becomes %2.
    switch (feature) {
    case 16: return translated.arg(typeName(104, edition));
    case 22: return translated.arg(typeName(1, edition), typeName(3, edition));
    case 25: return translated.arg(typeName(4, edition));
    case 26: return translated.arg(typeName(5, edition));
    // The names go in with one call, which replaces all markers in a single pass, so a percent
    // sign inside a name is not taken for a marker. The order of the types is 4, 5, 2, not
    // ascending.
    case 29: return translated.arg(typeName(4, edition), typeName(5, edition), typeName(2, edition));
    // The pixel controller works with this program, named as it names itself.
    case 51: return translated.arg(QCoreApplication::applicationName());
    // A text with markers but no case above would reach the user with a literal "%1" in it.
    default: return translated;
    }
}

// An id outside the range counts as offering Auto, so a FeatureControl made for one gets all three
// segments.
bool hasAuto(GuiFeature feature)
{
    return !known(feature) || GuiFeatures::allowsAuto(feature);
}

QString categoryTitle(std::uint8_t category)
{
    // In the order of the category constants.
    static const std::array<QString, 5> titles = {
        QCoreApplication::translate("QObject", "Protocols"), QCoreApplication::translate("QObject", "Trigger"),
        QCoreApplication::translate("QObject", "Devices"), QCoreApplication::translate("QObject", "Editors"),
        QCoreApplication::translate("QObject", "Tags")};
    // The category is unsigned, so the upper bound is the only check needed: 4 gives "Tags", 5 and
    // above an empty string.
    return category < titles.size() ? titles[category] : QString();
}

} // namespace GuiFeatureCatalogue
