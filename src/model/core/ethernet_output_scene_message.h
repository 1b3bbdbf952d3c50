#pragma once

// The bytes the Ethernet Output integration sends when a scene is recalled.
// Stream form: int32 scene id, byte array; the owner frames it with tag 771.

#include "archive/record_code.h"

#include <QByteArray>

#include <cstdint>
#include <utility>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class EthernetOutputSceneMessage
{
public:
    ARCHIVE_RECORD_CODE(EthernetOutputSceneMessage, 771)

    EthernetOutputSceneMessage() = default;
    EthernetOutputSceneMessage(std::int32_t sceneId, QByteArray message)
        : sceneId(sceneId)
        , message(std::move(message))
    {
    }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const EthernetOutputSceneMessage&) const = default;

    // A scene, object array 48.
    std::int32_t sceneId = -1;
    QByteArray message;
};
