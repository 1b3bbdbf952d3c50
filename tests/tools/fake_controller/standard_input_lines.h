#pragma once

// The lines typed on the played controller's standard input, one at a time,
// without their line ends. A line longer than MaxLine is refused whole (the
// rest of it up to its line end is dropped) rather than held; the end of the
// input stops the reading and nothing else.

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

class StandardInputLines : public QObject
{
public:
    static constexpr qsizetype MaxLine = 200;
    // `tooLong` is true, with an empty line, for a line past MaxLine.
    using LineSink = std::function<void(const QString& line, bool tooLong)>;

    explicit StandardInputLines(LineSink sink);
    ~StandardInputLines() override;

private:
    void readAvailable();
    void takeLines();

    LineSink m_sink;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_pending;
    // Within a line already refused as too long.
    bool m_dropping = false;
};
