/*
 * Keeps a macro's kind and its argument in step through copies, kind changes and three stored
 * forms. The kind selects which argument counts, the 32-bit value or the owned DALI command, and
 * saving, loading and comparing follow that choice. Both fromKindAndWord and load call setKind
 * before they write through the command pointer, because setKind is what allocates the command.
 */
#include "model/programming/cue_macro.h"

#include "archive/stream.h"
#include "model/core/dali_command.h"

namespace {

constexpr std::uint32_t TagDaliCommand = 403;

} // namespace

// These members are defaulted here rather than in the header because destroying the unique_ptr
// needs the complete Dali::Command, which the header only forward-declares.
CueMacro::CueMacro() = default;
CueMacro::CueMacro(CueMacro&&) noexcept = default;
CueMacro& CueMacro::operator=(CueMacro&&) noexcept = default;
CueMacro::~CueMacro() = default;

// Copies the command itself, so two macros never share one and editing the copy leaves the source
// alone.
CueMacro::CueMacro(const CueMacro& other)
    : m_kind(other.m_kind)
    , m_value(other.m_value)
    , m_daliCommand(other.m_daliCommand ? std::make_unique<Dali::Command>(*other.m_daliCommand) : nullptr)
{
}

CueMacro& CueMacro::operator=(const CueMacro& other)
{
    if (this != &other) {
        // The copy is built before this object changes, so a failed allocation leaves the old
        // state intact. The next line is a move assignment and does not recurse.
        CueMacro copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CueMacro CueMacro::fromKindAndWord(std::uint16_t kind, std::uint32_t word)
{
    CueMacro macro;
    macro.setKind(kind);
    if (kind == DaliKind)
        *macro.m_daliCommand = Dali::Command::fromPacked32(word);
    else
        macro.m_value = word;
    return macro;
}

// Setting the kind the macro already has keeps its DALI command and contents. The 32-bit value
// survives any change of kind.
void CueMacro::setKind(std::int32_t kind)
{
    if (kind != m_kind) {
        m_daliCommand.reset();
        m_kind = 0;
    }
    m_kind = kind;
    if (kind == DaliKind && !m_daliCommand)
        m_daliCommand = std::make_unique<Dali::Command>();
}

void CueMacro::reset()
{
    m_daliCommand.reset();
    m_kind = 0;
}

void CueMacro::load(Archive::InStream& in)
{
    std::uint16_t kind = 0;
    in >> kind;
    // Must come before the reads below, which dereference the DALI command without a null check.
    setKind(kind);
    if (in.version >= 177) {
        if (kind == DaliKind) {
            in.beginTag(TagDaliCommand);
            m_daliCommand->read(in);
            in.endTag(TagDaliCommand);
        } else {
            in >> m_value;
        }
    } else if (in.version >= 120) {
        quint64 word = 0;
        in >> word;
        // Other kinds kept their argument in the low half of the wide word.
        if (kind == DaliKind)
            *m_daliCommand = Dali::Command::fromPacked64(word);
        else
            m_value = static_cast<std::uint32_t>(word);
    } else {
        std::uint32_t word = 0;
        in >> word;
        if (kind == DaliKind)
            *m_daliCommand = Dali::Command::fromPacked32(word);
        else
            m_value = word;
    }
}

void CueMacro::save(Archive::OutStream& out) const
{
    out << static_cast<std::uint16_t>(m_kind);
    if (m_kind == DaliKind && m_daliCommand) {
        out.beginTag(TagDaliCommand, true);
        m_daliCommand->write(out);
        out.endTag(TagDaliCommand);
    } else {
        out << m_value;
    }
}

bool CueMacro::operator==(const CueMacro& other) const
{
    if (m_kind != other.m_kind)
        return false;
    // Moving from a DALI macro leaves its kind at 5 with no command; such a macro compares unequal
    // even to itself.
    if (m_kind == DaliKind)
        return m_daliCommand && other.m_daliCommand && *m_daliCommand == *other.m_daliCommand;
    return m_value == other.m_value;
}
