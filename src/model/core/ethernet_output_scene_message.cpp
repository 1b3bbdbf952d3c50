#include "model/core/ethernet_output_scene_message.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void EthernetOutputSceneMessage::load(Archive::InStream& in)
{
    quint32 storedScene = 0;
    in >> storedScene >> message;
    sceneId = static_cast<std::int32_t>(storedScene);
}

void EthernetOutputSceneMessage::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(sceneId) << message;
}
