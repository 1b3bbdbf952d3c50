/*
 * Pairs a function list with a name-to-position index and passes both to the library parser, so a
 * test can parse a text held in memory with one call. The table is built on first use and stays
 * const, so later parses share it.
 */
#pragma once

// A function table like the library's and a helper that parses a text with it.

#include "fixture_library/fixture_library_parser.h"
#include "model/programming/function.h"
#include "model/programming/built_in_function.h"

#include <QBuffer>
#include <QString>

namespace ParserTest {

struct Functions
{
    Functions()
    {
        for (const BuiltInFunction& row : builtInFunctionTable())
            add(row.name, row.name == QLatin1String("Pan") || row.name == QLatin1String("Tilt") ? Function::KindP
                                                                                                  : Function::KindI);
        for (int n = 0; n < 10; ++n)
            add(QStringLiteral("Hue Table %1").arg(n), Function::KindA);
    }
    // The index takes the list's size before the push, which is the position the new entry is
    // about to get; swapping the two lines would shift each index by one.
    void add(const QString& name, int kind)
    {
        index.emplace(name, static_cast<int>(list.size()));
        list.push_back({name, kind});
    }
    int of(const QString& name) const { return index.at(name); }
    FixtureLibraryTypes::FunctionList list;
    FixtureLibraryTypes::FunctionNameIndex index;
};

inline const Functions& functions()
{
    static const Functions table;
    return table;
}

inline FixtureLibraryParser::ParseResult parse(const QByteArray& text,
                                               FixtureLibraryParser::ModelLookup lookup = nullptr)
{
    // QBuffer needs a non-const array and keeps a pointer to it, so the copy must outlive the
    // parse.
    QByteArray data = text;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    FixtureLibraryParser::ParseFixtureModelParams params{functions().list, functions().index};
    // An empty lookup leaves the default of params in place.
    if (lookup)
        params.modelLookup = std::move(lookup);
    return FixtureLibraryParser::parseFixtureModel(&buffer, params);
}

} // namespace ParserTest
