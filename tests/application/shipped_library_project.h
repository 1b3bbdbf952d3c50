#pragma once

// A project over the fixture library the program ships, found as an
// installed program finds it, with the questions the plan tests ask of its
// models and of the pictures the program draws.

#include "application/fixture_commands_project.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"

#include <QColor>
#include <QImage>

namespace AppTest {

// Red, green and blue channels are read as cyan, magenta and yellow.
inline bool mixesColour(const FixtureModelElement& element)
{
    const auto has = [&](std::uint32_t function) { return element.parameters.count(function) != 0; };
    return has(FunctionCyan) && has(FunctionMagenta) && has(FunctionYellow);
}

// Pixels of the picture that show light.
inline int litPixels(const QImage& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            lit += colour.alpha() > 0 && (colour.red() > 0 || colour.green() > 0 || colour.blue() > 0) ? 1 : 0;
        }
    return lit;
}

class ShippedLibraryProject : public FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        // The library the program ships, as an installed program finds it.
        ActivatedProject::fixture.options.systemLibraryFolder.clear();
        FixtureCommandsProject::SetUp();
    }
};

} // namespace AppTest
