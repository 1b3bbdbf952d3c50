#pragma once

// The type numbers of controller messages, as they travel in the header. The
// names without a role (numbers only the codec knows) keep their number.

#include <cstdint>

enum class MessageType : std::uint16_t {
    None = 0,
    REQUEST_RESULT = 1,
    ADDRESSED_NETWORK_SETTINGS = 2,
    Type3 = 3,
    LEGACY_IDENTITY = 4,
    WATCH = 6,
    TRANSFER_FIRST_CHUNK = 7,
    TRANSFER_CHUNK = 8,
    TRANSFER_ACK = 9,
    AUTH = 10,
    IDENTITY_REQUEST = 11,
    IDENTITY = 12,
    Type13 = 13,
    TRANSFER_ABORT = 14,
    Type15 = 15,
    Type16 = 16,
    STATUS_REQUEST = 32,
    STATUS = 33,
    CONTROLLER_SETTINGS = 34,
    SET_CLOCK = 35,
    LIVE_OUTPUT = 36,
    LOG = 37,
    TRIGGER = 38,
    Type39 = 39,
    DEVICE_CONFIG = 40,
    INTERFACE_REPLY = 41,
    INTERFACE_COMMAND = 42,
    RDM = 43,
    Type44 = 44,
    Type45 = 45,
    Type46 = 46,
    Type47 = 47,
    FORMAT_STORAGE = 48,
    PROJECT_DOWNLOAD_REQUEST = 49,
    OVERRIDE_DATABASE_DOWNLOAD_REQUEST = 50,
    RESOURCE_LIST_REQUEST = 51,
    RESOURCE_LIST = 52,
    Type53 = 53,
    Type54 = 54,
    Type55 = 55,
    Type56 = 56,
    Type57 = 57,
    CLOUD_DEVICE_KEY = 58,
    CLOUD_STATE = 59,
    Type60 = 60,
    Type61 = 61,
    USER_DATABASE_EDIT = 62,
    DISPLAY_SETTINGS = 63,
    DISPLAY_SETTINGS_REQUEST = 64,
    Type70 = 70,
    Type71 = 71,
    Type72 = 72,
    // A controller's input changed (controller to desktop).
    CONTROLLER_INPUT = 73,
};

// The header's layout version for a type: 1 for types 11, 13 and 40, else 0
// (type 12 lets its builder's caller choose).
constexpr std::uint16_t defaultLayoutVersion(MessageType type)
{
    return (type == MessageType::IDENTITY_REQUEST || type == MessageType::Type13
            || type == MessageType::DEVICE_CONFIG)
               ? 1
               : 0;
}
