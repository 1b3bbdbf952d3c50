#pragma once

// One fixture template as 25 numbered properties over its record, kept
// consistent whenever one is set: the source model gives the element name,
// size, shape and channel footprint; the grid's dimensions, start offset and
// element count follow each other; the patch limits (elements per patch point,
// number of patch points) follow the element count and the channel spacing.
// Every change is reported with valueChanged; the template files are read
// through these setters, so a file's values have the same effects. The
// builder holds the preview scene that draws the template.

#include "fixture_library/fixture_template_parameters.h"
#include "plan/fixture_templates/fixture_template_draft.h"

#include <QString>

#include <cstdint>
#include <memory>

class FixtureLibrary;
class FixtureTemplatePreviewScene;

class FixtureTemplateBuilder : public FixtureTemplateDraft
{
    Q_OBJECT

public:
    static constexpr std::uint32_t PatchPointChannels = 512;
    static constexpr std::uint32_t MaxPatchPoints = 256;
    // Columns, rows, line length and element count: at most the elements of
    // 256 full patch points of one-channel elements. A value that would take
    // the element count beyond it is refused.
    static constexpr std::uint32_t MaxGridSize = PatchPointChannels * MaxPatchPoints;

    FixtureTemplateBuilder();
    ~FixtureTemplateBuilder() override;

    QVariant value(unsigned propertyId) const override;
    // Read-only properties and unknown ids are ignored. False, with nothing
    // changed and the reason in refusal(), for a grid size or element count
    // beyond MaxGridSize.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    // Why the last setValue refused its value; empty after one that did not.
    const QString& refusal() const { return m_refusal; }
    // Why the patch cannot be made (its elements need more than
    // MaxPatchPoints points of PatchPointChannels channels); empty when it can.
    QString patchRefusal() const;
    Flags flags(unsigned propertyId) const override;

    void setFixtureModelKey(const FixtureLibrary& library, const FixtureModelKey& key);
    std::uint32_t getFootprint() const { return effectiveSpacing(); }
    bool isElementStartOfPatchPoint(std::uint32_t element) const override;
    bool isPatchValid() const;
    void resetElementDimension(bool horizontal);
    void setElementsPerPatchPoint(std::uint32_t count) { setValue(ElementsPerPoint, count); }
    void setPatchPointCount(std::uint32_t count) { setValue(PointCount, count); }

    const FixtureTemplateParameters& getParameters() const override { return m_parameters; }
    FixtureTemplatePreviewScene& getPreview() { return *m_preview; }

private:
    std::uint32_t effectiveSpacing() const;
    void validatePatchPointParameters();
    bool setDimension(unsigned propertyId, std::uint32_t number);
    bool refuseGrid(std::uint64_t columns, std::uint64_t rows);
    void setElementsPerPoint(std::uint32_t value);
    void setPointCount(std::uint32_t value);

    FixtureTemplateParameters m_parameters;
    bool m_elementNameIsDefault = true;
    std::uint32_t m_elementShape = 0;
    QString m_sourceModelName;
    std::uint32_t m_footprint = 0;
    std::uint32_t m_minElementsPerPoint = 1;
    std::uint32_t m_maxElementsPerPoint = 512;
    std::uint32_t m_minPointCount = 1;
    std::uint32_t m_maxPointCount = 1;
    std::uint32_t m_sourceDefaultWidth = FixtureTemplateParameters::Unset;
    std::uint32_t m_sourceDefaultHeight = FixtureTemplateParameters::Unset;
    QString m_refusal;
    std::unique_ptr<FixtureTemplatePreviewScene> m_preview;
};
