/*
 * Reads project properties from many archive versions, writes them in one form, and does the same
 * for provenance records without version tests. Fields have no individual markers in the stream,
 * so load and save must agree on order and width; a new field needs a place in both and a version
 * test in load. The password is scrambled on setting and unscrambled on getting, both times with
 * m_passwordRegister.
 */
#include "model/core/project_properties.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/project_profile.h"
#include "model/core/provenance_record.h"
#include "model/core/scrambled_secret.h"
#include "model/core/user_object_id.h"

// load replaces this drawn value, with the stored register or with 0.
ProjectProperties::ProjectProperties()
    : m_passwordRegister(drawPasswordRegister())
{
}

std::uint32_t ProjectProperties::drawPasswordRegister()
{
    return ScrambledSecret::drawRegister();
}

void ProjectProperties::setProjectProfile(const ProjectProfile& profile)
{
    m_profile.name = Tarnel::sanitisedUserString(profile.name);
    m_profile.author = Tarnel::sanitisedUserString(profile.author);
    m_profile.notes = profile.notes;
}

void ProjectProperties::setUserName(const QString& name)
{
    m_profile.name = Tarnel::sanitisedUserString(name);
}

void ProjectProperties::setAuthor(const QString& author)
{
    m_profile.author = Tarnel::sanitisedUserString(author);
}

QString ProjectProperties::getSecureSacnPassword() const
{
    // Works only with the register that was in place when the password was set; changing the
    // register afterwards makes the stored bytes unreadable.
    QByteArray clear = ScrambledSecret::unscramble(m_securePassword, m_passwordRegister);
    const QString text = QString::fromUtf8(clear);
    // Wiped only after decoding, because the text is built from these bytes.
    ScrambledSecret::wipe(clear);
    return text;
}

void ProjectProperties::setSecureSacnPassword(const QString& password)
{
    QByteArray clear = password.toUtf8();
    m_securePassword = ScrambledSecret::scramble(clear, m_passwordRegister);
    ScrambledSecret::wipe(clear);
}

void ProjectProperties::loadLegacyLocation(Archive::InStream& in)
{
    // The record's own fields, without its tags.
    m_location.load(in);
    if (in.version <= 34) {
        // These archives stored the longitude's hemisphere the other way round.
        m_location.longitude.negative = m_location.longitude.negative == 0 ? 1 : 0;
    }
    // This form carries no locale, so the result depends on the machine that opens the project.
    m_locale = LocaleData::fromSystemLocale();
}

void ProjectProperties::load(Archive::InStream& in)
{
    const quint16 v = in.version;

    in >> m_fileName;
    // The else branch matters: the constructor has already drawn a random register, which would
    // not fit an older project.
    if (v >= 654)
        in >> m_passwordRegister;
    else
        m_passwordRegister = 0; // the register these projects were stored with
    in >> m_profile.name >> m_profile.author >> m_profile.notes;

    if (v >= 80) {
        quint32 flags = 0;
        in >> flags;
        // Up to version 693, 255 widens to 0xFFFF and bit 0x100 is set, so 0x82 becomes 0x182.
        // Versions 694 to 713 gain just the bit; later ones are taken as stored. Below 80 nothing
        // is read and the member keeps its value.
        if (v <= 693) {
            if (flags == 255)
                flags = 0xFFFF;
            flags |= 0x100;
        } else if (v <= 713) {
            flags |= 0x100;
        }
        m_projectFlags = flags;
    }
    if (v >= 120)
        in >> m_secondFlags;

    // The newer form frames location and locale as records; the older one has bare location
    // fields, so the wrong branch would misread everything after it.
    if (v >= 406) {
        Archive::readRecord(in, m_location);
        Archive::readRecord(in, m_locale);
    } else {
        loadLegacyLocation(in);
    }

    in >> m_networkPrimaryController >> m_thirdWord;
    if (v >= 190)
        in >> m_timelineAudio;
    if (v >= 22)
        in >> m_playbackWord;
    in >> m_timeFormat >> m_dateFormat >> m_firstColour >> m_secondColour;
    if (v >= 300)
        in >> m_planUnits;
    if (v >= 100)
        in >> m_schemeNumber;
    // The tests follow stream position, not ascending version. Version 265, for example, skips
    // domain and host but reads the text and the site.
    if (v >= 271)
        in >> m_cloudOriginDomain >> m_cloudApiHost;
    if (v >= 261)
        in >> m_cloudText;
    if (v >= 259)
        in >> m_cloudSite;
    // Cleared rather than left alone, so no bytes scrambled with an earlier register remain beside
    // register 0.
    if (v >= 654)
        in >> m_securePassword;
    else
        m_securePassword.clear();
    Archive::readRecord(in, m_layoutProperties);
}

void ProjectProperties::save(Archive::OutStream& out) const
{
    out << m_fileName << static_cast<quint32>(m_passwordRegister);
    out << m_profile.name << m_profile.author << m_profile.notes;
    out << static_cast<quint32>(m_projectFlags) << static_cast<quint32>(m_secondFlags);
    Archive::writeRecord(out, m_location);
    Archive::writeRecord(out, m_locale);
    out << static_cast<quint32>(m_networkPrimaryController) << static_cast<quint32>(m_thirdWord);
    out << m_timelineAudio << static_cast<qint32>(m_playbackWord);
    out << m_timeFormat << m_dateFormat;
    out << static_cast<quint32>(m_firstColour) << static_cast<quint32>(m_secondColour);
    // The casts pin the stored width: these two take 16 bits each, the words above 32.
    out << static_cast<quint16>(m_planUnits) << static_cast<quint16>(m_schemeNumber);
    out << m_cloudOriginDomain << m_cloudApiHost << m_cloudText << m_cloudSite;
    out << m_securePassword;
    Archive::writeRecord(out, m_layoutProperties);
}

std::unique_ptr<Archive::ObjectBase> ProjectProperties::clone() const
{
    return std::make_unique<ProjectProperties>(*this);
}

void ProvenanceRecord::load(Archive::InStream& in)
{
    QByteArray versionBytes;
    in >> versionBytes >> revision >> archiveVersion >> system;
    // The version is stored as a byte array, so it goes through a temporary and is parsed once the
    // other fields are read.
    version = SoftwareVersion::fromByteArray(versionBytes);
}

void ProvenanceRecord::save(Archive::OutStream& out) const
{
    out << version.toByteArray() << revision << static_cast<quint16>(archiveVersion) << system;
}

bool ProvenanceRecord::operator==(const ProvenanceRecord& other) const
{
    return version == other.version && revision == other.revision && archiveVersion == other.archiveVersion
           && system == other.system;
}
