#pragma once

// A timeline element parameter record's fields, each named once in the order
// the archive stores them together with its kind (a value and its mixed
// marker, a colour, the timing pair, ...). From that one list the record is
// read, written, merged into the summary of a multi-selection and applied from
// an edit, so a field added or moved is changed in one place for all four.
//
// A record builds its list with the helpers below, e.g.
//   constexpr auto fields = fieldList(colour(&R::colourA, 0), timing(&R::timingFlag, &R::timing),
//                                     value(&R::value1), value(&R::option, std::uint8_t{2}));
// and derives its functions from it with the macros at the end; what a record
// does beyond its fields (converting an old archive's values, regenerating)
// stays beside it.

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/colour_gradient.h"
#include "model/programming/contour_parameters.h"
#include "model/programming/element_parameter_fields.h"
#include "pellin_core/aggregate_member_count.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace ElementParameterFields {

// Whether an archive of a version stores a field.
using StoredIn = bool (*)(quint16 version);

template <quint16 Version>
constexpr bool storedFrom(quint16 version)
{
    return version >= Version;
}

// ---- the kinds of field ----

// A plain value: a field that differs merges to its marker; an edit's value
// other than the marker is applied.
template <class R, class T>
struct Value
{
    T R::*member;
    T marker;
    // Archives that do not store the field give the fallback, or leave the
    // field as it is when there is none.
    StoredIn stored = nullptr;
    std::optional<T> fallback = std::nullopt;
};

// A value stored with another type (a wider or narrower one, or unsigned).
template <class R, class T, class Stored>
struct ValueStoredAs
{
    T R::*member;
    T marker;
};

// A colour stored in the record, or taken from the colours an archive up to
// version 350 carried outside it (at the index given).
template <class R>
struct Colour
{
    RGBData R::*member;
    std::size_t carriedIndex;
};

// A colour that merges and applies only as a whole: a complete colour that
// differs becomes the one-value mixed colour; only a complete edit applies.
// Always stored in the record.
template <class R>
struct WholeColour
{
    RGBData R::*member;
};

// A list of colours, stored or carried over whole.
template <class R>
struct ColourList
{
    std::vector<RGBData> R::*member;
};

// A list of colours of which only the first takes part in merging and
// applying (the others are derived from it).
template <class R>
struct FirstOfColourList
{
    std::vector<RGBData> R::*member;
};

// The timing flag and its timing, merged and applied as one unit.
template <class R>
struct Timing
{
    bool R::*flag;
    std::uint32_t R::*timing;
};

// The start and end of a played range, each marked int-max when mixed; an
// edit keeps them in order.
template <class R>
struct Range
{
    std::int32_t R::*start;
    std::int32_t R::*end;
};

template <class R>
struct Gradient
{
    ColourGradient R::*member;
};

template <class R>
struct Contour
{
    ContourParameters R::*member;
};

// A nested record between its own tags that merges and applies itself.
template <class R, class T>
struct Record
{
    T R::*member;
};

// ---- building a list ----

template <class R, class T>
constexpr Value<R, T> value(T R::*member, std::type_identity_t<T> marker)
{
    return Value<R, T>{member, marker};
}

// A value whose marker is all ones in its width (the marker of most fields).
template <class R, class T>
requires(std::is_unsigned_v<T> && !std::is_same_v<T, bool>) constexpr Value<R, T> value(T R::*member)
{
    return Value<R, T>{member, std::numeric_limits<T>::max()};
}

// A value that archives before `since` did not store; they give the fallback.
template <quint16 Since, class R, class T>
constexpr Value<R, T> valueSince(T R::*member, std::type_identity_t<T> marker, std::type_identity_t<T> fallback)
{
    return Value<R, T>{member, marker, &storedFrom<Since>, fallback};
}

// A value that archives before `since` did not store; they leave it alone.
template <quint16 Since, class R, class T>
constexpr Value<R, T> valueSince(T R::*member, std::type_identity_t<T> marker)
{
    return Value<R, T>{member, marker, &storedFrom<Since>};
}

template <class R, class T>
constexpr Value<R, T> valueIf(T R::*member, std::type_identity_t<T> marker, StoredIn stored,
                              std::type_identity_t<T> fallback)
{
    return Value<R, T>{member, marker, stored, fallback};
}

template <class Stored, class R, class T>
constexpr ValueStoredAs<R, T, Stored> valueStoredAs(T R::*member, std::type_identity_t<T> marker)
{
    return ValueStoredAs<R, T, Stored>{member, marker};
}

template <class R>
constexpr Colour<R> colour(RGBData R::*member, std::size_t carriedIndex)
{
    return Colour<R>{member, carriedIndex};
}

template <class R>
constexpr WholeColour<R> wholeColour(RGBData R::*member)
{
    return WholeColour<R>{member};
}

template <class R>
constexpr ColourList<R> colourList(std::vector<RGBData> R::*member)
{
    return ColourList<R>{member};
}

template <class R>
constexpr FirstOfColourList<R> firstOfColourList(std::vector<RGBData> R::*member)
{
    return FirstOfColourList<R>{member};
}

template <class R>
constexpr Timing<R> timing(bool R::*flag, std::uint32_t R::*timing)
{
    return Timing<R>{flag, timing};
}

template <class R>
constexpr Range<R> range(std::int32_t R::*start, std::int32_t R::*end)
{
    return Range<R>{start, end};
}

template <class R>
constexpr Gradient<R> gradient(ColourGradient R::*member)
{
    return Gradient<R>{member};
}

template <class R>
constexpr Contour<R> contour(ContourParameters R::*member)
{
    return Contour<R>{member};
}

template <class R, class T>
constexpr Record<R, T> record(T R::*member)
{
    return Record<R, T>{member};
}

// ---- reading, writing, merging and applying one field ----

template <class R, class T>
void readField(Archive::InStream& in, R& r, const Value<R, T>& f)
{
    if (!f.stored || f.stored(in.version))
        in >> r.*f.member;
    else if (f.fallback)
        r.*f.member = *f.fallback;
}
template <class R, class T>
void writeField(Archive::OutStream& out, const R& r, const Value<R, T>& f)
{
    out << r.*f.member;
}
template <class R, class T>
void mergeField(R& r, const R& other, const Value<R, T>& f)
{
    mergeValue(r.*f.member, other.*f.member, f.marker);
}
template <class R, class T>
void applyField(R& r, const R& edit, const Value<R, T>& f)
{
    applyValue(r.*f.member, edit.*f.member, f.marker);
}

template <class R, class T, class S>
void readField(Archive::InStream& in, R& r, const ValueStoredAs<R, T, S>& f)
{
    S stored{};
    in >> stored;
    r.*f.member = static_cast<T>(stored);
}
template <class R, class T, class S>
void writeField(Archive::OutStream& out, const R& r, const ValueStoredAs<R, T, S>& f)
{
    out << static_cast<S>(r.*f.member);
}
template <class R, class T, class S>
void mergeField(R& r, const R& other, const ValueStoredAs<R, T, S>& f)
{
    mergeValue(r.*f.member, other.*f.member, f.marker);
}
template <class R, class T, class S>
void applyField(R& r, const R& edit, const ValueStoredAs<R, T, S>& f)
{
    applyValue(r.*f.member, edit.*f.member, f.marker);
}

template <class R>
void readField(Archive::InStream& in, R& r, const Colour<R>& f)
{
    readColour(in, r.*f.member, f.carriedIndex);
}
template <class R>
void writeField(Archive::OutStream& out, const R& r, const Colour<R>& f)
{
    out << r.*f.member;
}
template <class R>
void mergeField(R& r, const R& other, const Colour<R>& f)
{
    mergeColour(r.*f.member, other.*f.member);
}
template <class R>
void applyField(R& r, const R& edit, const Colour<R>& f)
{
    applyColour(r.*f.member, edit.*f.member);
}

template <class R>
void readField(Archive::InStream& in, R& r, const WholeColour<R>& f)
{
    in >> r.*f.member;
}
template <class R>
void writeField(Archive::OutStream& out, const R& r, const WholeColour<R>& f)
{
    out << r.*f.member;
}
template <class R>
void mergeField(R& r, const R& other, const WholeColour<R>& f)
{
    mergeWholeColour(r.*f.member, other.*f.member);
}
template <class R>
void applyField(R& r, const R& edit, const WholeColour<R>& f)
{
    applyWholeColour(r.*f.member, edit.*f.member);
}

template <class R, class L>
requires std::is_same_v<L, ColourList<R>> || std::is_same_v<L, FirstOfColourList<R>>
void readField(Archive::InStream& in, R& r, const L& f)
{
    readColourList(in, r.*f.member);
}
template <class R, class L>
requires std::is_same_v<L, ColourList<R>> || std::is_same_v<L, FirstOfColourList<R>>
void writeField(Archive::OutStream& out, const R& r, const L& f)
{
    writeColours(out, r.*f.member);
}
template <class R>
void mergeField(R& r, const R& other, const ColourList<R>& f)
{
    mergeColours(r.*f.member, other.*f.member);
}
template <class R>
void applyField(R& r, const R& edit, const ColourList<R>& f)
{
    applyColours(r.*f.member, edit.*f.member);
}
template <class R>
void mergeField(R& r, const R& other, const FirstOfColourList<R>& f)
{
    mergeFirstColour(r.*f.member, other.*f.member);
}
template <class R>
void applyField(R& r, const R& edit, const FirstOfColourList<R>& f)
{
    applyFirstColour(r.*f.member, edit.*f.member);
}

template <class R>
void readField(Archive::InStream& in, R& r, const Timing<R>& f)
{
    in >> r.*f.flag >> r.*f.timing;
}
template <class R>
void writeField(Archive::OutStream& out, const R& r, const Timing<R>& f)
{
    out << r.*f.flag << r.*f.timing;
}
template <class R>
void mergeField(R& r, const R& other, const Timing<R>& f)
{
    mergeTiming(r.*f.flag, r.*f.timing, other.*f.flag, other.*f.timing);
}
template <class R>
void applyField(R& r, const R& edit, const Timing<R>& f)
{
    applyTiming(r.*f.flag, r.*f.timing, edit.*f.flag, edit.*f.timing);
}

template <class R>
void readField(Archive::InStream& in, R& r, const Range<R>& f)
{
    in >> r.*f.start >> r.*f.end;
}
template <class R>
void writeField(Archive::OutStream& out, const R& r, const Range<R>& f)
{
    out << r.*f.start << r.*f.end;
}
template <class R>
void mergeField(R& r, const R& other, const Range<R>& f)
{
    mergeValue(r.*f.start, other.*f.start, IntMax);
    mergeValue(r.*f.end, other.*f.end, IntMax);
}
template <class R>
void applyField(R& r, const R& edit, const Range<R>& f)
{
    applyRange(r.*f.start, r.*f.end, edit.*f.start, edit.*f.end);
}

template <class R>
void readField(Archive::InStream& in, R& r, const Gradient<R>& f)
{
    readGradient(in, r.*f.member);
}
template <class R>
void writeField(Archive::OutStream& out, const R& r, const Gradient<R>& f)
{
    writeGradient(out, r.*f.member);
}
template <class R>
void mergeField(R& r, const R& other, const Gradient<R>& f)
{
    mergeGradient(r.*f.member, other.*f.member);
}
template <class R>
void applyField(R& r, const R& edit, const Gradient<R>& f)
{
    applyGradient(r.*f.member, edit.*f.member);
}

template <class R>
void readField(Archive::InStream& in, R& r, const Contour<R>& f)
{
    readContour(in, r.*f.member);
}
template <class R>
void writeField(Archive::OutStream& out, const R& r, const Contour<R>& f)
{
    writeContour(out, r.*f.member);
}
template <class R>
void mergeField(R& r, const R& other, const Contour<R>& f)
{
    (r.*f.member).mergeForSelection(other.*f.member);
}
template <class R>
void applyField(R& r, const R& edit, const Contour<R>& f)
{
    (r.*f.member).applyFrom(edit.*f.member);
}

template <class R, class T>
void readField(Archive::InStream& in, R& r, const Record<R, T>& f)
{
    Archive::readRecord(in, r.*f.member);
}
template <class R, class T>
void writeField(Archive::OutStream& out, const R& r, const Record<R, T>& f)
{
    Archive::writeRecord(out, r.*f.member);
}
template <class R, class T>
void mergeField(R& r, const R& other, const Record<R, T>& f)
{
    (r.*f.member).mergeSelection(other.*f.member);
}
template <class R, class T>
void applyField(R& r, const R& edit, const Record<R, T>& f)
{
    (r.*f.member).applySelection(edit.*f.member);
}

// ---- the list ----

// How many of the record's members a field names.
template <class F>
inline constexpr std::size_t namedMembers = 1;
template <class R>
inline constexpr std::size_t namedMembers<Timing<R>> = 2;
template <class R>
inline constexpr std::size_t namedMembers<Range<R>> = 2;

template <class... F>
struct FieldList
{
    std::tuple<F...> fields;
    static constexpr std::size_t memberCount = (namedMembers<F> + ... + 0);

    template <class R>
    void load(Archive::InStream& in, R& r) const
    {
        std::apply([&](const F&... f) { (readField(in, r, f), ...); }, fields);
    }
    template <class R>
    void save(Archive::OutStream& out, const R& r) const
    {
        std::apply([&](const F&... f) { (writeField(out, r, f), ...); }, fields);
    }
    template <class R>
    void merge(R& r, const R& other) const
    {
        std::apply([&](const F&... f) { (mergeField(r, other, f), ...); }, fields);
    }
    template <class R>
    void apply(R& r, const R& edit) const
    {
        std::apply([&](const F&... f) { (applyField(r, edit, f), ...); }, fields);
    }
};

template <class... F>
constexpr FieldList<F...> fieldList(F... fields)
{
    return FieldList<F...>{std::tuple<F...>{fields...}};
}

// Parts of a list written apart (where old archives read a part another way)
// joined in stored order.
template <class... A, class... B>
constexpr FieldList<A..., B...> joined(const FieldList<A...>& a, const FieldList<B...>& b)
{
    return FieldList<A..., B...>{std::tuple_cat(a.fields, b.fields)};
}

} // namespace ElementParameterFields

// The functions of a record that its field list alone describes: reading,
// writing, and merging with applying; a record that does more in one of them
// writes that one itself.
// Every member of the record is named in its list once: a member left out
// would never be saved, merged or applied.
#define ELEMENT_PARAMETERS_LIST_EVERY_MEMBER(Record, fields)                                                           \
    static_assert(std::remove_cvref_t<decltype(fields)>::memberCount == ::Pellin::aggregateMemberCount<Record>,        \
                  #Record "'s field list names each of its members")
#define ELEMENT_PARAMETERS_LOAD_FROM_FIELDS(Record, fields)                                                            \
    ELEMENT_PARAMETERS_LIST_EVERY_MEMBER(Record, fields);                                                              \
    void Record::load(Archive::InStream& in)                                                                           \
    {                                                                                                                  \
        fields.load(in, *this);                                                                                        \
    }
#define ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Record, fields)                                                            \
    ELEMENT_PARAMETERS_LIST_EVERY_MEMBER(Record, fields);                                                              \
    void Record::save(Archive::OutStream& out) const                                                                   \
    {                                                                                                                  \
        fields.save(out, *this);                                                                                       \
    }
#define ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Record, fields)                                                           \
    void Record::merge(const Record& other)                                                                            \
    {                                                                                                                  \
        fields.merge(*this, other);                                                                                    \
    }
#define ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Record, fields)                                                           \
    void Record::apply(const Record& edit)                                                                             \
    {                                                                                                                  \
        fields.apply(*this, edit);                                                                                     \
    }
#define ELEMENT_PARAMETERS_FROM_FIELDS(Record, fields)                                                                 \
    ELEMENT_PARAMETERS_LOAD_FROM_FIELDS(Record, fields)                                                                \
    ELEMENT_PARAMETERS_SAVE_FROM_FIELDS(Record, fields)                                                                \
    ELEMENT_PARAMETERS_MERGE_FROM_FIELDS(Record, fields)                                                               \
    ELEMENT_PARAMETERS_APPLY_FROM_FIELDS(Record, fields)
