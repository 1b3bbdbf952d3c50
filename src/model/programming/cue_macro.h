#pragma once

// One extra command a cue carries: a kind and a 32-bit argument, or for the
// DALI kind a whole DALI command, owned by the macro while its kind is DALI.

#include "archive/record_code.h"

#include <cstdint>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Dali {
class Command;
} // namespace Dali

class CueMacro
{
public:
    ARCHIVE_RECORD_CODE(CueMacro, 274)

    static constexpr std::int32_t DaliKind = 5;

    CueMacro();
    CueMacro(const CueMacro& other);
    CueMacro& operator=(const CueMacro& other);
    CueMacro(CueMacro&&) noexcept;
    CueMacro& operator=(CueMacro&&) noexcept;
    ~CueMacro();

    // The oldest stored form: a kind and one 32-bit word, which for the DALI
    // kind is a packed DALI command.
    static CueMacro fromKindAndWord(std::uint16_t kind, std::uint32_t word);

    std::int32_t getKind() const { return m_kind; }
    // A new kind releases the DALI command; the DALI kind gets a fresh one in its reset state.
    void setKind(std::int32_t kind);
    // Kind 0, no DALI command.
    void reset();
    std::uint32_t getValue() const { return m_value; }
    void setValue(std::uint32_t value) { m_value = value; }
    // Null unless the kind is the DALI kind.
    const Dali::Command* getDaliCommand() const { return m_daliCommand.get(); }
    Dali::Command* getDaliCommand() { return m_daliCommand.get(); }

    // Uint16 kind, then the DALI command (tag 403) or the uint32 value; older
    // archives hold a packed 64-bit (120 to 176) or 32-bit word instead.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const CueMacro& other) const;

private:
    std::int32_t m_kind = 0;
    std::uint32_t m_value = 0;
    std::unique_ptr<Dali::Command> m_daliCommand;
};
