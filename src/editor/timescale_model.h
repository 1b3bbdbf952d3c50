#pragma once

// The time scale of the timeline editors: the grid its lines are drawn at for
// a zoom, to which dragged and clicked times fall when they snap to nothing
// else.

#include <QObject>

#include <cstdint>

class TimescaleModel : public QObject
{
    Q_OBJECT

public:
    explicit TimescaleModel(QObject* parent = nullptr);
    ~TimescaleModel() override;

    // The time rounded (halves away from zero) to the nearest grid line at
    // the scale (pixels per millisecond): a power of ten of at least 10 ms
    // spanning 4 pixels, quartered when that is 16 pixels wide or more,
    // halved when it is 8 or more.
    static std::int64_t snapTime(std::int64_t time, double scale);
};
