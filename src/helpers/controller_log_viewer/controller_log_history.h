#pragma once

// The log a viewer has shown, kept record by record, and the recognition of
// that log when the controller sends it again. A controller that is
// followed again (after a cut, or the log page left and opened again) sends
// the log it kept, from a record's start: the part of it that was shown
// already must not be shown twice, and only where lines are missing is a gap
// to be marked.
//
// Records are split as the stream splits them (a record starts with 0x07
// and runs to the next 0x07 found from its fourth byte on) and the stream
// that came back is compared with the shown records one whole record at a
// time, never by a probe of its first bytes: a log shorter than any probe,
// or a line logged twice in one second, is recognised as it is. The stream
// that came back is taken to continue the shown log when a run of its first
// records equals the shown log's last records (the longest such run wins;
// the controller may have let its oldest records go, so the run may start
// anywhere among the shown records). While that is still open, its bytes are
// held, bounded by the shown log and one record.

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <deque>
#include <vector>

class ControllerLogHistory
{
public:
    // Bytes of the shown log kept; past this the oldest records go.
    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;
    // The shown records compared at once with the first record that came
    // back (the earliest first): a bound on the work a log of one line
    // repeated a million times can cost.
    static constexpr std::size_t MaxCandidates = 64;

    // What became of a stream that came back.
    struct Outcome
    {
        // Known: `rest` is what to show; otherwise its bytes are held.
        bool decided = false;
        // The stream continued the one shown: nothing is missing.
        bool filled = false;
        QByteArray rest;
    };

    // Keeps bytes shown, in stream order.
    void keep(const QByteArray& bytes);
    void clear();
    bool isEmpty() const { return m_records.empty(); }
    std::size_t recordCount() const { return m_records.size(); }

    // The stream is followed again: what comes is first compared.
    void beginResume();
    bool resuming() const { return m_resuming; }
    // Bytes of a stream that came back.
    Outcome take(const QByteArray& bytes);
    // The stream stopped again before it was known whether it continued the
    // one shown: held bytes that matched shown records are dropped (the
    // resume is begun anew at the next follow); others are shown.
    Outcome settle();

private:
    struct Record
    {
        qsizetype at = 0; // position in the whole stream
        qsizetype length = 0;
    };
    QByteArrayView shown(std::size_t index) const;
    // The records of the held bytes: each one's start; all but the last are
    // complete.
    std::vector<qsizetype> heldStarts() const;
    QByteArrayView held(const std::vector<qsizetype>& starts, std::size_t k) const;
    bool mayBeShown(QByteArrayView first) const;
    void selectCandidates(QByteArrayView first);
    // Compares the held records from `m_compared` on with the candidates.
    void compareComplete(const std::vector<qsizetype>& starts);
    void compareTail(const std::vector<qsizetype>& starts);
    Outcome decide();
    Outcome end(bool filled, qsizetype from);
    void resetResume();

    QByteArray m_bytes;
    // The stream position of m_bytes' first byte.
    qsizetype m_base = 0;
    std::deque<Record> m_records;

    bool m_resuming = false;
    QByteArray m_held;
    bool m_selected = false;
    // Shown record indices the held records may continue from, ascending.
    std::vector<std::size_t> m_alive;
    std::size_t m_compared = 0;
    // The candidate (the earliest) whose records all came again, and where
    // in the held bytes the rest begins.
    bool m_completed = false;
    std::size_t m_completedAt = 0;
    qsizetype m_completedRest = 0;
    // Where the stream that does not continue the shown one began to differ:
    // the start of the first record that differs from the longest run.
    qsizetype m_differsAt = 0;
};
