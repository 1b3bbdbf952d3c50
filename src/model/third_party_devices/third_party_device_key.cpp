/*
 * Streams a key as its model followed by its second byte, in the same order both ways.
 */
#include "model/third_party_devices/third_party_device_key.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/container_io.h"

void ThirdPartyDeviceKey::load(Archive::InStream& in)
{
    in >> model >> keyByte;
}

void ThirdPartyDeviceKey::save(Archive::OutStream& out) const
{
    out << model << keyByte;
}
