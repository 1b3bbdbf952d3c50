#pragma once

// The object classes of the media-playback product: projects, panoramas, playlists and play
// actions, media resources, users and overrides.

#include "archive/directory.h"
#include "archive/object_base.h"
#include "archive/record_code.h"

namespace Wyx {

// A media-playback project.
class Project : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(350)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Project>(*this); }
};

// A panorama.
class Panorama : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(351)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Panorama>(*this); }
};

// The view of a panorama.
class PanoramaViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(352)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PanoramaViewState>(*this);
    }
};

// The view of a project.
class ProjectViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(353)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ProjectViewState>(*this);
    }
};

// A playlist.
class Playlist : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(355)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Playlist>(*this); }
};

// The root of the play actions, a family of its own. Nothing is made from
// its own code.
class PlayAction
{
public:
    using ArchiveRoot = PlayAction;
    static constexpr std::uint32_t _getClassTag() { return 356; }

    virtual void load(Archive::InStream&) {}
    virtual void save(Archive::OutStream&) const {}
    virtual std::uint32_t getInstanceTag() const { return 356; }
    virtual ~PlayAction() = default;
};

class JumpPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(357)
};

class MediaPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(358)
};

class DelayPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(359)
};

class TriggerPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(360)
};

class TimelinePlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(361)
};

class IntensityPlayAction : public PlayAction
{
public:
    ARCHIVE_TYPE_CODE(362)
};

// A content instance of a panorama.
class PanoramaContentInstance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(363)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PanoramaContentInstance>(*this);
    }
};

// The key of a media resource.
class MediaResourceKey
{
public:
    ARCHIVE_RECORD_CODE(MediaResourceKey, 376)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A media resource.
class MediaResource : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(377)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<MediaResource>(*this);
    }
};

// The view of the schedule.
class ScheduleViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(379)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ScheduleViewState>(*this);
    }
};

// The stored controller passwords.
class PasswordStore : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(381)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PasswordStore>(*this);
    }
};

// The override settings.
class OverrideProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(382)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<OverrideProperties>(*this);
    }
};

// Numbers the playlists.
using PlaylistDirectory = ArchiveDirectory<Playlist, 5u, 404>;

// A user.
class User : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(405)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<User>(*this); }
};

// The credentials of one controller.
class Credentials
{
public:
    ARCHIVE_RECORD_CODE(Credentials, 511)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

} // namespace Wyx
