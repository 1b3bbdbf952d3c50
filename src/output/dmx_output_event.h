#pragma once

// The DMX levels of one controller's live output on their way from the
// engine's output thread to the live-output receiver on the GUI thread: the
// controller's object id and the live-output record that goes onto its
// session.

#include <QByteArray>
#include <QEvent>

#include <cstdint>

namespace OutputLive {

class DmxOutputEvent : public QEvent
{
public:
    DmxOutputEvent(std::uint32_t controllerId, QByteArray payload);

    // Registered once, on first use.
    static QEvent::Type type();

    DmxOutputEvent* clone() const override { return new DmxOutputEvent(*this); }

    std::uint32_t getControllerId() const { return m_controllerId; }
    const QByteArray& getPayload() const { return m_payload; }

private:
    std::uint32_t m_controllerId;
    QByteArray m_payload;
};

// Sent to the receiver after the frames of each engine output pass (also a
// pass that output none): every universe the engine outputs has its frame in
// every pass, so a universe held before and missing from a pass is no longer
// output (renumbered, deleted) and the receiver lets it go.
QEvent::Type passEndType();

// Posts the payload to the receiver; nothing while live output is off. Inside
// a DmxOutputBatch of the calling thread the post waits for the batch's end.
void postDmxOutput(std::uint32_t controllerId, const QByteArray& payload);

// The calling thread's held posts, for DmxOutputBatch: hold answers whether
// it started holding (false when it already held); release hands what is
// held to the receiver of that moment (none: it is dropped) in one queued
// call on the receiver's thread, which sends the events to it in order and
// then the pass's end.
bool holdDmxOutput();
void releaseDmxOutput();

} // namespace OutputLive
