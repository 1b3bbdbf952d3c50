#pragma once

// The value an interaction binding carries from a source to a sink, held and
// passed by value: nothing, On/Off, a number, a level (0.0 to 1.0, 1.0 is
// full) or the id of a scene or a tag. Sinks ignore nothing; transforms answer
// nothing when they have nothing to pass on.

#include <cstdint>
#include <optional>
#include <variant>

class InteractionValue
{
public:
    // The order of the alternatives in the variant.
    enum class Kind : std::uint8_t {
        None = 0,
        OnOff = 1,
        Number = 2,
        Level = 3,
        Id = 4,
    };

    // A scene or tag id that names no object.
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    InteractionValue() = default;

    static InteractionValue onOff(bool on) { return InteractionValue(Value(std::in_place_index<1>, on)); }
    static InteractionValue number(std::uint32_t number) { return InteractionValue(Value(std::in_place_index<2>, number)); }
    static InteractionValue level(double level) { return InteractionValue(Value(std::in_place_index<3>, level)); }
    static InteractionValue id(std::uint32_t id) { return InteractionValue(Value(std::in_place_index<4>, id)); }

    Kind getKind() const { return static_cast<Kind>(m_value.index()); }
    bool isNone() const { return m_value.index() == 0; }

    // The payload when the value is of that kind.
    std::optional<bool> toOnOff() const { return get<1>(); }
    std::optional<std::uint32_t> toNumber() const { return get<2>(); }
    std::optional<double> toLevel() const { return get<3>(); }
    std::optional<std::uint32_t> toId() const { return get<4>(); }

    bool operator==(const InteractionValue&) const = default;

private:
    // Number and id share a payload type: they are told apart by position.
    using Value = std::variant<std::monostate, bool, std::uint32_t, double, std::uint32_t>;

    explicit InteractionValue(Value value) : m_value(value) {}

    template <std::size_t I>
    auto get() const -> std::optional<std::variant_alternative_t<I, Value>>
    {
        if (m_value.index() != I)
            return std::nullopt;
        return std::get<I>(m_value);
    }

    Value m_value;
};
