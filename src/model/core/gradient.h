#pragma once

// A named colour ramp over 0..1 for display: touch-interface pages and page
// switchers and the appearance of recurring scheduling events keep one.
//
// A gradient is a small implicitly shared value: copies share one record until
// one of them changes. A gradient made without arguments is the null gradient:
// it refers to one process-wide empty record, which lives as long as the
// program. The reference count is atomic, so values sharing a record may be
// copied and destroyed on several threads; the record's contents are not
// locked.
//
// Registered as the meta type "Gradient" with its equality and its data-stream
// operators, so that it can travel inside a QVariant.

#include "model/core/rgb_data.h"

#include <QDataStream>
#include <QMetaType>
#include <QString>

#include <set>
#include <utility>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

struct GradientData;

class Gradient
{
public:
    // A stop: a position meant to lie in 0..1 and its colour. Stops are
    // ordered by position, then by the colour's six bytes, so two stops may
    // share a position when their colours differ.
    using Stop = std::pair<double, RGBData>;
    using Stops = std::set<Stop>;

    Gradient();
    Gradient(const Gradient& other);
    Gradient& operator=(const Gradient& other);
    ~Gradient();

    // True exactly while the value refers to the process-wide empty record: a
    // gradient changed once (even to an empty name and no stops) is not null.
    bool isNull() const;

    const QString& name() const;
    const Stops& stops() const;
    void setName(const QString& name);
    void setStops(const Stops& stops);

    // Equal names and stop sets of the same size whose stops match in order:
    // equal colours in all six bytes, and positions equal within a relative
    // tolerance of 1e-12 (a position of exactly 0 matches only 0).
    bool operator==(const Gradient& other) const;
    bool operator!=(const Gradient& other) const { return !(*this == other); }

private:
    friend Archive::InStream& operator>>(Archive::InStream& in, Gradient& gradient);
    friend QDataStream& operator>>(QDataStream& in, Gradient& gradient);

    // Gives this value a record of its own, unless it is the only holder of its record.
    void detach();
    GradientData& mutableData();

    GradientData* m_data;
};

// Stream form, without tags of its own (the owner writes it in place): string
// name, uint32 stop count, then per stop a double position and a uint32 ARGB
// colour word. The colour's temperature and mask are not stored; stops read
// back have temperature 128 and all components set.
//
// Reading: a null name leaves the name as it was; a count of 0 leaves the
// stops as they were; a stop equal to one read before is dropped, and so is
// a stop whose position is not a number (it could not be ordered).
Archive::OutStream& operator<<(Archive::OutStream& out, const Gradient& gradient);
Archive::InStream& operator>>(Archive::InStream& in, Gradient& gradient);

// The same sequence of fields in Qt's own encodings, for QVariant streaming.
QDataStream& operator<<(QDataStream& out, const Gradient& gradient);
QDataStream& operator>>(QDataStream& in, Gradient& gradient);

Q_DECLARE_METATYPE(Gradient)
