#pragma once

// The start of a 24-hour-rhythm tag: a fixed time of day, or a sun event
// (dawn, sunrise, sunset, dusk) with an offset in minutes. Each change of
// the event, the offset or the time commits its own command; the offsets of
// one tag merge. The shown page (time or offset) follows the event when the
// owner next loads the tag.

#include "helpers/configure_tags/form_component.h"
#include "operations/schedule_builder.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

class AstroOrActualTimeComponent : public FormComponent
{
    Q_OBJECT

public:
    enum EventRange : unsigned
    {
        All = 0,
        Dawn = 1,
        Dusk = 2
    };
    // The start kinds of a tag (its time kind byte).
    enum Event : std::uint8_t
    {
        Sunrise = 0,
        Sunset = 1,
        FixedTime = 2,
        CivilDawn = 3,
        CivilDusk = 4,
        NauticalDawn = 5,
        NauticalDusk = 6
    };

    explicit AstroOrActualTimeComponent(EventRange range = All);

    void retranslate() override;
    void setShowTagName(bool show);
    // Shows the tag's start with the controls' signals blocked.
    void loadFromTag();
    // The shown start as the schedule builder orders starts.
    VeskoOperations::TimeId start() const;

    QComboBox* eventBox() const { return m_events; }
    QSpinBox* offsetBox() const { return m_offset; }
    QTimeEdit* timeEdit() const { return m_time; }
    QStackedWidget* pages() const { return m_pages; }

protected:
    QWidget* createEditor() override;

private:
    void selectEvent(std::uint8_t event);
    void applyLabel();

    bool m_showTagName = false;
    QComboBox* m_events = nullptr;
    QSpinBox* m_offset = nullptr;
    QTimeEdit* m_time = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_offsetLabel = nullptr;
    EventRange m_range;
};
