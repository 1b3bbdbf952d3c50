#pragma once

// One message of the partner proxy's line protocol: a numeric id and the
// record that id carries. Each travels as one compact JSON object ended by
// CR LF; the same encoder and decoder serve every id, whichever side sends it.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>

struct KorvProxyMessage
{
    enum Id : std::int32_t {
        None = -1,
        Enable = 0,
        RequestOne = 1,
        RequestTwo = 2,
        SetPairingInfo = 3,
        PairProcessor = 4,
        StartImport = 5,
        CancelImport = 6,
        Processors = 7,
        PairingResult = 8,
        Objects = 9,
        State = 10,
        PairingInfo = 11,
        ImportProgress = 12,
        ImportResult = 13,
    };

    // The body of a pair request. A null password means none.
    struct ProcessorPairingInfo
    {
        QByteArray serial;
        QString otp;
    };

    std::int32_t id = None;
    QVariant body;

    // Replaces `out` with the line (JSON text and CR LF); always true.
    static bool encode(const KorvProxyMessage& message, QByteArray& out);
    // Takes the first complete line off the buffer and reads it; id None when
    // the buffer holds no complete line (then untouched) or the line is not a
    // valid message (then consumed).
    static KorvProxyMessage decode(QByteArray& buffer);
};

Q_DECLARE_METATYPE(KorvProxyMessage::ProcessorPairingInfo)
