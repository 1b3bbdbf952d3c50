/*
 * SetUp builds its objects in the order they depend on each other: models, fixtures made from
 * them, the matrix whose cells name those fixtures' elements, then the frame array that points at
 * the matrix. addElement puts one effect on timeline 1 and returns its fragment, ready to be
 * rendered into `frames`; fullFile gives the path of the resulting file, and readAll and bigEndian
 * help to check its bytes. The frame-array registry is shared by the whole process, so TearDown
 * empties it before the project goes.
 */
#pragma once

// A project with a 3 x 2 pixel matrix of RGB fixture elements (0-255 ranges),
// a fixture of two colour-mixing elements (the second's red inverted) and one
// without colour mixing, frame array 5 on the matrix, and a folder for
// frame-array files; helpers to add one effect element and read files.

#include "model/core/database_pixel_matrix_context.h"
#include "model/programming/frame_array.h"
#include "programming/frame_array_render.h"
#include "programming_project.h"

#include <QDir>
#include <QFile>

namespace ProgrammingTest {

// `flags` lands on the single range, not on the parameter, which is how rgbElement inverts red
// alone.
inline Parameter byteParameter(std::uint32_t offset, std::uint16_t flags = 0)
{
    Parameter parameter;
    parameter.type = Parameter::Ltp8Bit;
    parameter.patchOffset = static_cast<std::uint16_t>(offset);
    parameter.ranges = {{0, 255, "", flags}};
    return parameter;
}

// Red, green and blue on 0-255 ranges, red inverted when asked; or no colour mixing.
inline FixtureModelElement rgbElement(bool mixing, bool redInverted = false, std::uint16_t index = 0)
{
    FixtureModelElement element;
    element.elementIndex = index;
    element.flags = mixing ? FixtureModelElement::CmyMixing : 0;
    // Parameter 0 exists with or without mixing, so an element without colours still has a byte at
    // offset 0; the colours follow at offsets 1 to 3.
    element.parameters[0] = byteParameter(0);
    if (mixing) {
        element.parameters[1] = byteParameter(1, redInverted ? ParamRange::Inverted : 0);
        element.parameters[2] = byteParameter(2);
        element.parameters[3] = byteParameter(3);
    }
    return element;
}

// A file that can't be opened gives the same empty array as an empty file.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes 00 00 01 2C read as 300. The inner cast to uint8_t keeps a byte of 0x80 or more from being
// sign-extended over the higher bytes. `at` + 3 must lie inside the array.
inline std::uint32_t bigEndian(const QByteArray& bytes, int at)
{
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
           | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
}

class FrameArrayProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        frames = folder.path() + "/frames/";
        QDir().mkpath(frames);
        addModel(1, {rgbElement(true)});
        addModel(2, {rgbElement(true), rgbElement(true, true, 1), rgbElement(false, false, 2)});
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
        for (std::uint32_t f = 1; f <= 6; ++f)
            cells.emplace_back(f, addFixture(f, 1).front());
        addPixelMatrix(3, 3, 2, cells);
        mixed = addFixture(7, 2);
        auto frameArray = std::make_shared<FrameArray>();
        frameArray->setSource(FrameArray::PixelMatrixArray, 3);
        add(5, frameArray);
    }
    void TearDown() override
    {
        FrameArrayRegistry::process().clearFrameArrayFiles(0);
        Project::TearDown();
    }

    static MatrixPixels pixelsOf(std::uint32_t matrixId)
    {
        // buildCache changes the matrix, so it runs on a private clone and the stored object stays
        // as it was.
        const auto stored = Archive::findObject<PixelMatrix>(matrixId);
        auto matrix = std::unique_ptr<PixelMatrix>(static_cast<PixelMatrix*>(stored->clone().release()));
        matrix->buildCache(DatabasePixelMatrixContext());
        return matrixPixels(*matrix);
    }
    // Element 1 of timeline 1 on pixel matrix 3, rendering into frame array 5.
    template <class Parameters>
    const TimelineFragment& addElement(std::int32_t type, const Parameters& parameters, std::int32_t length)
    {
        edit([&] {
            TimelineEl element;
            element.setType(type);
            *element.parametersAs<Parameters>() = parameters;
            element.linkedRows = {FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 3)};
            TimelineOperations ops;
            // A later element replaces the one before.
            if (auto existing = Archive::editObject<Timeline>(1)) {
                existing->removeElement(1, ops);
                existing->addElement(element, 0, length, 0, 0, 1, 5, ops);
                return;
            }
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(60000);
            timeline->addElement(element, 0, length, 0, 0, 1, 5, ops);
            Archive::ObjectId id = 1;
            Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline));
        });
        // Fetched after the edit so that it holds the new element. The member keeps the timeline
        // alive for the returned reference, so use that reference before calling addElement again.
        timeline = Archive::findObject<Timeline>(1);
        return *timeline->findFragment(1);
    }
    QString fullFile() const
    {
        return frames + Archive::findObject<FrameArray>(5)->getUuid().toString(QUuid::WithBraces) + ".fa";
    }

    QString frames;
    std::vector<std::uint32_t> mixed;
    Archive::ConstObjectPtr<Timeline> timeline;
};

} // namespace ProgrammingTest
