#pragma once

// Reads fixture template files into a builder: every value goes through the
// builder's setters, so a file's values have the same effects as an edit.
// Reads the whole templates folder into the fixture library at start-up and
// writes back, once, a clean file that has no UUID yet.

#include "fixture_library/fixture_template_parameters.h"
#include "plan/fixture_templates/xml_streamer.h"

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <utility>

class FixtureLibrary;
class FixtureTemplateBuilder;

// The XML name of a tag number (the builder's property ids, then the
// elements and attributes that are no property); "ERROR" for other numbers.
QString fixtureTemplateTagName(unsigned tag);

class FixtureTemplateParser : public XmlStreamer<FixtureTemplateBuilder>
{
public:
    enum Tag : unsigned {
        TemplateRoot = 25,
        SourceManuId = 26,
        SourceTypeId = 27,
        SourceKey = 28,
        ElementSize = 29,
        Gap = 30,
        ArrayParametersTag = 31,
        Dimensions = 32,
        Flow = 33,
        Patch = 34,
        SourceUuid = 35,
    };

    explicit FixtureTemplateParser(const FixtureLibrary& library);

    void parse(QXmlStreamReader& reader, FixtureTemplateBuilder& builder) override;
    void write(QXmlStreamWriter&, const FixtureTemplateBuilder&) override {}

    // Every "*.xml" of the library's templates folder, by name whatever the
    // case; a file in which the reader stopped at an error (a value beyond a
    // template's bounds among them) is left out, its error logged.
    static void parseDocuments(FixtureLibrary& library);
    // The record, and whether the file was read cleanly (opened, no reader
    // error, root "FixtureTemplate"); the empty record when it cannot be opened.
    static std::pair<FixtureTemplateParameters, bool> readFile(const QString& path, const FixtureLibrary& library);
    // Into the builder, whose signals report each value; false when the file cannot be opened.
    static bool readFile(const QString& path, const FixtureLibrary& library, FixtureTemplateBuilder& builder);

    bool wasSeen(unsigned tag) const { return tag < m_seen.size() && m_seen.test(tag); }
    const QString& getRootName() const { return m_rootName; }

private:
    struct FileRead
    {
        FixtureTemplateParameters parameters;
        // Opened, but the reader stopped at an error (a refused value among them).
        bool readError;
        bool clean;
    };
    static FileRead readTemplate(const QString& path, const FixtureLibrary& library);

    void parseArray(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);
    void parsePatch(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);
    void parseFlow(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);
    ElementHandler makeUintParser(unsigned tag);
    AttributeHandler makeUintAttributeParser(unsigned tag);
    ElementHandler makeUintParsers(unsigned elementTag, std::initializer_list<unsigned> attributeTags);
    ElementHandler makeStringParser(unsigned tag);
    void setSourceModel(FixtureTemplateBuilder& builder, const FixtureModelKey& key);

    const FixtureLibrary& m_library;
    std::bitset<60> m_seen;
    std::uint16_t m_legacyManufacturer = 0;
    std::uint16_t m_legacyType = 0;
    QString m_rootName;
};
