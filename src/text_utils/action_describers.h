#pragma once

// The describers of the action kinds, one per kind, grouped by family in
// their source files; `actionDescription` (trigger_descriptions.h) picks one
// by kind from its table. Internal to the text library.

#include "model/core/trigger_action.h"

#include <QString>

#include <cstdint>

namespace TextUtils::ActionTexts {

struct Context
{
    const TriggerActionData& data;
    std::uint32_t id;
    std::uint8_t brand;

    // The record of kind R; null for a record of another kind.
    template <class R>
    const R* as() const
    {
        return data.as<R>();
    }
};

using Describer = QString (*)(const Context&);

// Translated in the context "QObject".
QString tr(const char* text);
// "???" when the pattern is empty, else its text in the format between two
// double quotes.
QString quotedPattern(const SerialString& pattern, int format);
// "???" for a record of another kind, else the text `build` makes of it.
template <class R, class F>
QString with(const Context& context, F&& build)
{
    const R* record = context.as<R>();
    return record ? build(*record) : QStringLiteral("???");
}

// Levels, colours, content targets, text slots, time code and outputs.
QString intensity(const Context& c);
QString fixtureRgb(const Context& c);
QString clearFixtureRgb(const Context& c);
QString textSlot(const Context& c);
QString timecode(const Context& c);
QString serialOutput(const Context& c);
QString ethernetOutput(const Context& c);
QString midiOutput(const Context& c);
QString digitalOutput(const Context& c);
QString audioInput(const Context& c);
QString edmxPassThru(const Context& c);
QString contentTransition(const Context& c);
QString contentBlur(const Context& c);
QString outputEnable(const Context& c);
QString volume(const Context& c);
QString logMessage(const Context& c);

// DALI.
QString daliLevel(const Context& c);
QString daliScene(const Context& c);
QString daliCommand(const Context& c);
QString daliStartTest(const Context& c);
QString daliStopTest(const Context& c);
QString daliMarkFixed(const Context& c);
QString dali2Feedback(const Context& c);

// Touch panels, button stations, partner processors and the Remote Site.
QString zwfButtonLed(const Context& c);
QString wjxControlValue(const Context& c);
QString wjxControlState(const Context& c);
QString wjxCaption(const Context& c);
QString wjxPage(const Context& c);
QString wjxEnable(const Context& c);
QString screenBrightness(const Context& c);
QString wjxLock(const Context& c);
QString tollevar(const Context& c);
QString remoteSiteAlert(const Context& c);
QString remoteSiteTask(const Context& c);
QString wjxButton(const Context& c);
QString zwfEnable(const Context& c);

} // namespace TextUtils::ActionTexts
