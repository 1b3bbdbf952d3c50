/*
 * Tests a delivered id against a fixed one, or turns a delivered number into the id stored at that
 * position; the caller supplies the texts for each outcome.
 */
#include "interactions/id_transform_steps.h"

#include "interactions/interaction_messages.h"

InteractionValue transformIdEquality(std::uint32_t id, const InteractionValue& value, QStringList& messages,
                                     const QString& matchText, const QString& noMatchText)
{
    const std::optional<std::uint32_t> delivered = value.toId();
    if (!delivered)
        return {};
    const bool match = *delivered == id;
    appendInteractionMessage(messages, match ? matchText : noMatchText);
    return InteractionValue::onOff(match);
}

InteractionValue transformIdLookup(const std::vector<std::uint32_t>& lookup, const InteractionValue& value,
                                   QStringList& messages, const QString& emptyText, const QString& unassignedText,
                                   const QString& boundsText)
{
    // Checked before the value is read, so past this point the last position is at least 0.
    if (lookup.empty()) {
        appendInteractionMessage(messages, emptyText);
        return {};
    }
    const std::optional<std::uint32_t> number = value.toNumber();
    if (!number)
        return {};
    // A number of 2147483648 or more turns negative here and so ends at the bounds text, which
    // shows the negative number.
    const auto n = static_cast<std::int32_t>(*number);
    const auto last = static_cast<std::int64_t>(lookup.size()) - 1;
    if (n >= 0 && n <= last) {
        const std::uint32_t id = lookup[static_cast<std::size_t>(n)];
        if (id != InteractionValue::NoId)
            return InteractionValue::id(id);
        appendInteractionMessage(messages, unassignedText.arg(n));
        return {};
    }
    // With three entries the last position is 2, so the number 3 reports 3 and 2.
    appendInteractionMessage(messages, boundsText.arg(n).arg(last));
    return {};
}
