#pragma once

// A preset template behind its type-erased face: sets a timeline element to
// the template's element type with its defaults, reads and writes the
// properties a user may edit, randomises and draws the element's icon. The
// preset library builds icons through it; the preset element editor keeps
// one per edited element.

#include "programming/presets/preset_template_property.h"

#include <QIcon>
#include <QSize>
#include <QUuid>
#include <QVariant>

#include <vector>

class TimelineEl;

namespace PresetTemplates {

class AbstractPresetTemplate
{
public:
    virtual ~AbstractPresetTemplate() = default;

    virtual const QUuid& getUuid() const = 0;
    // In editor row order.
    virtual const std::vector<Property>& getProperties() const = 0;
    // Recomputes what the template derives from the element's record.
    virtual void updateDerived(TimelineEl& element) = 0;
    // Gives the element the template's type (a new record when its type
    // differs), the template's library id, the defaults and the derived values.
    virtual void initialiseElement(TimelineEl& element) = 0;
    // Invalid for a kind the template does not handle or an element of another type.
    virtual QVariant getValue(const TimelineEl& element, const PropertyKey& key) const = 0;
    // Converts, clamps and stores; a kind the template does not handle changes nothing.
    virtual void setValue(TimelineEl& element, const PropertyKey& key, const QVariant& value) = 0;
    virtual void randomise(TimelineEl& element) = 0;
    virtual QIcon getIcon(const TimelineEl& element, const QSize& size) const = 0;
};

} // namespace PresetTemplates
