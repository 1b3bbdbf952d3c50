#pragma once

// Writes a fixture template file (stream version 3) from its record, into the
// templates folder under a name of its own when no path is given.

#include "fixture_library/fixture_template_parameters.h"
#include "plan/fixture_templates/xml_streamer.h"

class FixtureLibrary;

class FixtureTemplateWriter : public XmlStreamer<FixtureTemplateParameters>
{
public:
    explicit FixtureTemplateWriter(const FixtureLibrary& library);

    void parse(QXmlStreamReader&, FixtureTemplateParameters&) override {}
    void write(QXmlStreamWriter& writer, const FixtureTemplateParameters& parameters) override;

    // The library's templates folder (below the user root).
    static QString templateFolderPath(const FixtureLibrary& library);
    // The path written; empty when the name cannot be a file name, the folder
    // cannot be made, or the file cannot be written whole.
    static QString writeFile(const FixtureLibrary& library, const FixtureTemplateParameters& parameters,
                             const QString& path);

private:
    const FixtureLibrary& m_library;
};
