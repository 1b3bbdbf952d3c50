#pragma once

// IPv4 endpoints and hardware addresses, as the engine-side networking uses them.

#include <array>
#include <cstdint>
#include <string>

// An IPv4 address and port, both in host byte order (the first octet of the
// address in its most significant byte). The default is 0.0.0.0 port 0.
class NetAddress
{
public:
    static constexpr std::uint16_t NoPort = 0xFFFF;

    NetAddress() = default;
    NetAddress(std::uint32_t address, std::uint16_t port) : m_port(port == NoPort ? 0 : port), m_address(address) {}
    explicit NetAddress(std::uint16_t port) : m_port(port), m_address(0xFFFFFFFFu) {} // the limited broadcast

    std::uint32_t getIp() const { return m_address; }
    std::uint16_t getPort() const { return m_port; }
    std::uint32_t getNetIp() const;   // network byte order
    std::uint16_t getNetPort() const; // network byte order

    void setPort(std::uint16_t port) { m_port = port; }
    void clearAddress() { m_address = 0; }
    void clearPort() { m_port = 0; }

    bool isMulticast() const { return (m_address & 0xF0000000u) == 0xE0000000u; }
    bool isBroadcast() const { return (m_address & 0xFFu) == 0xFFu; }
    bool isLoopback() const { return (m_address >> 24) == 127; }

    std::string toString(bool withPort) const; // "a.b.c.d" or "a.b.c.d:port"

    bool operator==(const NetAddress&) const = default;

private:
    std::uint16_t m_port = 0;
    std::uint32_t m_address = 0;
};

// A six-byte hardware address in wire order.
struct MacAddress
{
    std::array<std::uint8_t, 6> bytes{};

    bool isZero() const { return bytes == std::array<std::uint8_t, 6>{}; }
    bool operator==(const MacAddress&) const = default;
};
