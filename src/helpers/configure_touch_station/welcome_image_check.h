#pragma once

// Whether a file may become the picture of a welcome-page zone. The file is
// copied whole into the project, so it must be a picture that decodes
// completely, of a size a touch panel can show and a project can carry.

#include <QString>

#include <cstdint>

namespace WelcomeImageCheck {

constexpr std::int64_t LargestFileBytes = 16 * 1024 * 1024;
constexpr int LargestSide = 4096;

// Empty when the file may be used; otherwise what is wrong, for the user.
QString problem(const QString& path);

} // namespace WelcomeImageCheck
