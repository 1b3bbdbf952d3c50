/*
 * Condenses the selected timeline elements into one common value per timing or skew field and
 * passes edits of those fields on to the editor. Data comes in through refresh, which merges the
 * elements into fresh values, compares them with the stored ones and notifies listeners of the
 * differences; value and flags read only what the last refresh stored. Edits go the other way,
 * through setValue to the editor, and leave the stored fields alone, so a new value shows up here
 * only after another refresh.
 */
#include "property_models/timeline_element_time_model.h"

#include "archive/typed_access.h"
#include "editor/timeline_el_editor.h"
#include "editor/timeline_row_model.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include <QCoreApplication>

namespace {

// Accepts the enum itself, anything QVariant can convert to it, or a plain number, tried in that
// order. The number is not checked against the enumerators, and a value that cannot be read as one
// becomes 0.
template <class E>
E enumValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<E>())
        return value.value<E>();
    // A failed convert alters the variant it is called on, so it runs on a copy and the original
    // stays intact for the toUInt fallback.
    QVariant converted = value;
    if (converted.convert(QMetaType::fromType<E>()))
        return converted.value<E>();
    return E(value.toUInt());
}

} // namespace

TimelineElementTimeModel::TimelineElementTimeModel(TimelineElEditor* editor, QObject* parent)
    : AbstractPropertyModel(parent), m_editor(editor)
{
}

TimelineElementTimeModel::~TimelineElementTimeModel() = default;

QVariant TimelineElementTimeModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Start: return m_start.toVariant();
    case End: return m_end.toVariant();
    case Length: return m_length.toVariant();
    case Fade: return m_fade.toVariant();
    case Release: return m_release.toVariant();
    case SkewTypeProperty: return m_skewType.toVariant();
    case SkewDirectionProperty: return m_skewDirection.toVariant();
    default: return QVariant();
    }
}

AbstractPropertyModel::Flags TimelineElementTimeModel::flags(unsigned propertyId) const
{
    const Flags shown = Flags(Enabled | Visible);
    // Emptiness decides visibility: a field with no merged value keeps Enabled but loses Visible.
    auto shownOnce = [&](bool empty) { return empty ? Flags(Enabled) : shown; };
    switch (propertyId) {
    case Start: return shownOnce(m_start.isEmpty());
    case End: return shownOnce(m_end.isEmpty());
    case Length: return shownOnce(m_length.isEmpty());
    case Fade: return shownOnce(m_fade.isEmpty());
    case Release: return shownOnce(m_release.isEmpty());
    case SkewTypeProperty:
    case SkewDirectionProperty: return Flags(Enabled);
    default: return shown;
    }
}

std::vector<unsigned> TimelineElementTimeModel::propertyIds() const
{
    return {Start, End, Length, Fade, Release, SkewTypeProperty, SkewDirectionProperty};
}

bool TimelineElementTimeModel::setValue(unsigned propertyId, const QVariant& value)
{
    // The skew setters use the editor without checking it, so this test must come before the
    // switch.
    if (!m_editor)
        return false;
    switch (propertyId) {
    case Start: return m_editor->setSelectedStartTime(value.toInt()) != 0;
    case End: return m_editor->setSelectedEndTime(value.toInt()) != 0;
    case Length: return m_editor->setSelectedDuration(value.toInt()) != 0;
    case Fade: return m_editor->setSelectedFadeTime(value.toInt()) != 0;
    case Release: return m_editor->setSelectedReleaseTime(value.toInt()) != 0;
    case SkewTypeProperty: return setSkewType(enumValue<SkewType>(value));
    case SkewDirectionProperty: return setSkewDirection(enumValue<SkewDirection>(value));
    default: return false;
    }
}

// Needs a non-null editor. The lambda holds the type by value, so it does not depend on this
// call's parameter.
bool TimelineElementTimeModel::setSkewType(SkewType type)
{
    return m_editor->modifySelectedElements(
        QCoreApplication::translate("TimelineElementTimeModel", "Set Element Skew Type"),
        [type](std::uint32_t, TimelineEl& element) { element.skewType = type; }, SkewTypeMergeKey);
}

// Passes a different merge key from setSkewType, which keeps direction edits a separate kind from
// type edits.
bool TimelineElementTimeModel::setSkewDirection(SkewDirection direction)
{
    return m_editor->modifySelectedElements(
        QCoreApplication::translate("TimelineElementTimeModel", "Set Element Skew Direction"),
        [direction](std::uint32_t, TimelineEl& element) { element.skewDirection = direction; }, SkewDirectionMergeKey);
}

// Without an editor, row model or timeline the merged values stay empty and are still compared
// below, so the fields of an earlier selection are cleared.
void TimelineElementTimeModel::refresh()
{
    CommonValue<int> start;
    CommonValue<int> end;
    CommonValue<int> length;
    CommonValue<int> fade;
    CommonValue<int> release;
    CommonValue<SkewType> skewType;
    CommonValue<SkewDirection> skewDirection;
    const TimelineRowModel* rows = m_editor ? m_editor->rowModel() : nullptr;
    const std::int32_t timelineId = rows ? rows->timelineId() : -1;
    // A negative id means no timeline and must be caught before the cast to ObjectId.
    const auto timeline = timelineId >= 0 ? Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(timelineId))
                                          : Archive::ConstObjectPtr<Timeline>();
    if (timeline) {
        const Pellin::Bitvector& selected = m_editor->selection();
        // Each set bit's index is the id of a selected element.
        for (auto index = selected.find_first(); index != Pellin::Bitvector::npos; index = selected.find_next(index)) {
            // A selected element the timeline no longer holds counts for nothing.
            const TimelineFragment* fragment = timeline->findFragment(std::uint32_t(index));
            if (!fragment)
                continue;
            start.merge(fragment->getStart());
            end.merge(fragment->getEnd());
            // Length is merged per element, not derived from the common start and end: elements at
            // 0–1000 and 5000–6000 differ in both, yet share the length 1000.
            length.merge(fragment->getEnd() - fragment->getStart());
            fade.merge(fragment->getFade());
            release.merge(fragment->getRelease());
            skewType.merge(SkewType(fragment->getTimelineEl().skewType));
            skewDirection.merge(SkewDirection(fragment->getTimelineEl().skewDirection));
        }
    }
    // Flags depend on whether a field is empty, so a changed value announces its flags too, after
    // the values of the whole group.
    auto notify = [this](std::initializer_list<unsigned> ids) {
        for (unsigned id : ids)
            notifyValueChanged(id);
        for (unsigned id : ids)
            notifyFlagsChanged(id);
    };
    // Start, end and length are tied together, so a change in one also announces others. Moving an
    // element from 1000–3000 to 2000–4000 announces Length twice although it stays 2000. Each
    // field is stored just before its own notification, so a listener called here still reads the
    // previous End.
    if (storeChanged(m_start, start))
        notify({Start, Length});
    if (storeChanged(m_end, end))
        notify({End, Length});
    if (storeChanged(m_length, length))
        notify({Start, End, Length});
    if (storeChanged(m_fade, fade))
        notify({Fade});
    if (storeChanged(m_release, release))
        notify({Release});
    if (storeChanged(m_skewType, skewType))
        notify({SkewTypeProperty});
    if (storeChanged(m_skewDirection, skewDirection))
        notify({SkewDirectionProperty});
}

// Takes the raw number so that values outside the enum reach the default branch. The "Skew Type"
// disambiguation lets a word such as "Unknown" be translated separately from the same word among
// the directions.
QString TimelineElementTimeModel::skewTypeName(std::uint32_t type)
{
    auto text = [](const char* name) { return QCoreApplication::translate("TimelineElementTimeModel", name, "Skew Type"); };
    switch (type) {
    case SkewTypeNone: return text("None");
    case SkewTypeSnaps: return text("Snaps");
    case SkewTypeIndividually: return text("Individually");
    case SkewTypeWave: return text("Wave");
    case SkewTypeSpread: return text("Spread");
    case SkewTypeStaggered: return text("Staggered");
    case SkewTypeMultispeed: return text("Multispeed");
    default: return text("Unknown");
    }
}

QString TimelineElementTimeModel::skewDirectionName(std::uint32_t direction)
{
    auto text = [](const char* name) {
        return QCoreApplication::translate("TimelineElementTimeModel", name, "Skew Direction");
    };
    switch (direction) {
    case SkewDirectionForwards: return text("Forwards");
    case SkewDirectionBackwards: return text("Backwards");
    case SkewDirectionIn: return text("In");
    case SkewDirectionOut: return text("Out");
    case SkewDirectionShuffled: return text("Shuffled");
    default: return text("Unknown");
    }
}
