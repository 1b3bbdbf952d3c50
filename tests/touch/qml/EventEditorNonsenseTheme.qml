import QtQml
QtObject {
    property bool survived: false
    function writeNonsense() {
        var writes = [
            function() { eventEditProperties.startDate = "yesterday" },
            function() { eventEditProperties.startDate = 17 },
            function() { eventEditProperties.startTime = NaN },
            function() { eventEditProperties.startAstro = "dawn" },
            function() { eventEditProperties.startAstro = 1e12 },
            function() { eventEditProperties.startOffset = NaN },
            function() { eventEditProperties.startOffset = 1e300 },
            function() { eventEditProperties.endDuration = "long" },
            function() { eventEditProperties.endDuration = [1e300, NaN, -1e300] },
            function() { eventEditProperties.recurrenceDailyFrequency = -5 },
            function() { eventEditProperties.monthlyWeeksStatus = "First" },
            function() { eventEditProperties.recurrenceEndType = 99 },
            function() { eventEditProperties.recurrenceEndDate = {} },
            function() { eventEditProperties.eventEndType = -3 },
        ]
        for (var i = 0; i < writes.length; ++i) {
            try { writes[i]() } catch (e) {}
        }
        survived = true
    }
}
