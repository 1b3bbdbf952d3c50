#include "standard_input_lines.h"

#include <QSocketNotifier>
#include <QString>

#include <unistd.h>

namespace {

constexpr std::size_t ReadChunk = 512;

} // namespace

StandardInputLines::StandardInputLines(LineSink sink)
    : m_sink(std::move(sink)), m_notifier(std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read))
{
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &StandardInputLines::readAvailable);
}

StandardInputLines::~StandardInputLines() = default;

void StandardInputLines::readAvailable()
{
    char chunk[ReadChunk];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) {
        // The end of the input (or an error reading it): nothing more comes.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(chunk, qsizetype(got));
    takeLines();
}

void StandardInputLines::takeLines()
{
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0) {
            if (m_pending.size() > MaxLine) {
                if (!m_dropping)
                    m_sink(QString(), true);
                m_dropping = true;
                m_pending.clear();
            }
            return;
        }
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (m_dropping) {
            m_dropping = false;
            continue;
        }
        if (line.size() > MaxLine) {
            m_sink(QString(), true);
            continue;
        }
        m_sink(QString::fromUtf8(line).trimmed(), false);
    }
}
