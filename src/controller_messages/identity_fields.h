#pragma once

// Single fields of the messages that say which device they come from or are
// addressed to (identities, credential blocks, addressed logins and
// initialisation), read without decoding the whole body. Each reader answers
// its neutral value for a message that does not carry the field, or carries
// it beyond the bytes received.

#include <QString>

#include <cstdint>

class NetMessageView;

// Type 2: byte 13; IDENTITY: byte 13; addressed AUTH_LOGIN and AUTH_INITIALISE:
// the low byte of their model field; type 15: byte 12; otherwise 255.
std::uint8_t identityModel(const NetMessageView& message);
// Type 15: byte 13; IDENTITY: byte 15; otherwise 0.
std::uint8_t identityVariant(const NetMessageView& message);
// Type 15: byte 34; IDENTITY: byte 42 when the message is longer than 43 bytes,
// else 1; otherwise 0.
std::uint8_t identityRevision(const NetMessageView& message);
// IDENTITY: at 16; AUTH_LOGIN of 91 bytes: at 75, of 63: at 47, of other
// lengths: none; AUTH_INITIALISE: at 75; any other message: at 14.
QString identitySerialNumber(const NetMessageView& message);
// The packed firmware version: IDENTITY bytes 32-35, type 15 bytes 30-33; else 0.
std::uint32_t identityFirmware(const NetMessageView& message);
// IDENTITY only; 0 otherwise.
std::uint16_t identitySubnet(const NetMessageView& message);
std::uint16_t identityHttpPort(const NetMessageView& message);
std::uint16_t identityHttpsPort(const NetMessageView& message);
// The 16-bit value at 60 of an IDENTITY longer than 61 bytes; else 0.
std::uint16_t identityValue(const NetMessageView& message);
// IDENTITY with byte 43 not 0.
bool identityInitialised(const NetMessageView& message);
