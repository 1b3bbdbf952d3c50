#pragma once

// The project model's part of the archive type registry: every persistent
// class of the project model, and every record such a class nests as a tagged
// value, under its type code, registered name and factory.

namespace Tarnel {

// Enters every type code of the project model into the registry. Call it
// before the first archive stream is created, read or written; calls after
// the first do nothing, so every user of the archive may call it.
void registerProjectModelTypes();

// Subfolders of a project's working folder.
inline constexpr char resourcesFolderName[] = "resources";
inline constexpr char mediaImagesFolderName[] = "media_images";
inline constexpr char ioModulesFolderName[] = "io_modules";
inline constexpr char customCertificateFolderName[] = "custom_certificate";
inline constexpr char frameArraysFolderName[] = "framearrays";

} // namespace Tarnel
