/*
 * Packs, parses and streams fixture model keys. Every change goes through the three-part
 * constructor, which keeps each part inside its bit field; legacy input is first split by
 * fromLegacy. Neither reading nor parsing renumbers old modes: upgradeLegacyKey is a separate step
 * for the caller.
 */
#include "model/core/fixture_model_key.h"

#include "archive/stream.h"

#include <QRegularExpression>
#include <QString>

// The reduced parts cannot overlap: 1, 2, 3 gives 1 + 65536 + 100663296 = 100728833. Values that
// are too large wrap, so model 1024 becomes model 0.
FixtureModelKey::FixtureModelKey(std::uint32_t manufacturerId, std::uint32_t modelId, std::uint32_t modeId)
    : m_word((manufacturerId & 0x7FFFu) | ((modelId % 1024u) << 15) | ((modeId % 128u) << 25))
{
}

FixtureModelKey FixtureModelKey::fromLegacy(std::uint32_t manufacturerId, std::uint32_t modelAndMode)
{
    // The legacy word 1091 is 17 * 64 + 3, so model 17, mode 3. Legacy modes end at 63, so bit 31
    // stays clear and the result is never the all-ones invalid key; even 0xFFFF gives model 1023,
    // mode 63.
    return FixtureModelKey(manufacturerId, (modelAndMode >> 6) & 0x3FFu, modelAndMode & 0x3Fu);
}

FixtureModelKey FixtureModelKey::customManufacturerKey()
{
    return FixtureModelKey(CustomManufacturerId, NoModel, NoMode);
}

void FixtureModelKey::setModeId(std::uint32_t modeId)
{
    *this = FixtureModelKey(getManufacturerId(), getModelId(), modeId);
}

void FixtureModelKey::toManufacturerKey()
{
    *this = FixtureModelKey(getManufacturerId(), NoModel, NoMode);
}

bool FixtureModelKey::upgradeLegacyKey()
{
    if (getManufacturerId() != 0)
        return false;
    const std::uint32_t model = getModelId();
    const std::uint32_t mode = getModeId();
    std::uint32_t newMode = mode;
    // The low bit tells the two modes of a pair apart: 4 and 2 become 64, 5 and 3 become 65.
    if ((model == 17 && (mode == 4 || mode == 5)) || ((model == 11 || model == 83) && (mode == 2 || mode == 3)))
        newMode = 64 + (mode & 1u);
    else if (model == 12 && mode >= 6 && mode <= 9)
        newMode = 64 + (mode - 6);
    // All new modes are 64 or higher and all renumbered ones lie below, so equality means no rule
    // matched, and a second call changes nothing.
    if (newMode == mode)
        return false;
    setModeId(newMode);
    return true;
}

QString FixtureModelKey::toString() const
{
    return QStringLiteral("fmk:%1/%2/%3").arg(getManufacturerId()).arg(getModelId()).arg(getModeId());
}

namespace {

// [0-9] rather than \d, which also takes the digits of other scripts; anchored at the very
// end, where a plain $ would also accept a trailing line feed.
const QRegularExpression& fullPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("fmk:([0-9]+)/([0-9]+)/([0-9]+)")));
    return pattern;
}

const QRegularExpression& prefixedLegacyPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("fmk:([0-9]+)/([0-9]+)")));
    return pattern;
}

const QRegularExpression& legacyPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+)/([0-9]+)")));
    return pattern;
}

const QRegularExpression& numberPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+)")));
    return pattern;
}

// A decimal number that does not fit in 32 bits counts as 0.
std::uint32_t capturedNumber(const QRegularExpressionMatch& match, int index)
{
    bool ok = false;
    const uint value = match.capturedView(index).toUInt(&ok);
    return ok ? value : 0;
}

} // namespace

bool FixtureModelKey::fromString(const QString& text)
{
    // Each pattern must match the whole text, so at most one of the four forms fits.
    QRegularExpressionMatch match = fullPattern().match(text);
    if (match.hasMatch()) {
        *this = FixtureModelKey(capturedNumber(match, 1), capturedNumber(match, 2), capturedNumber(match, 3));
        return true;
    }
    match = prefixedLegacyPattern().match(text);
    if (!match.hasMatch())
        match = legacyPattern().match(text);
    if (match.hasMatch()) {
        *this = fromLegacy(capturedNumber(match, 1), capturedNumber(match, 2) & 0xFFFFu);
        return true;
    }
    match = numberPattern().match(text);
    if (match.hasMatch()) {
        // The manufacturer is in bits 16-30 and the legacy word in the low 16 bits: 66627 is 65536
        // + 1091, so manufacturer 1, model 17, mode 3. A number beyond 32 bits is read as 0 and
        // still accepted, as key 0/0/0.
        const std::uint32_t number = capturedNumber(match, 1);
        *this = fromLegacy((number >> 16) & 0x7FFFu, number & 0xFFFFu);
        return true;
    }
    return false;
}

void FixtureModelKey::read(Archive::InStream& in)
{
    // The old form is two words, the new one three; taking the wrong branch would shift everything
    // read after the key.
    if (in.version <= 265) {
        readLegacy(in);
        return;
    }
    quint16 manufacturer = 0;
    quint16 model = 0;
    quint16 mode = 0;
    in >> manufacturer >> model >> mode;
    *this = FixtureModelKey(manufacturer, model, mode);
}

void FixtureModelKey::readLegacy(Archive::InStream& in)
{
    quint16 manufacturer = 0;
    quint16 modelAndMode = 0;
    in >> manufacturer >> modelAndMode;
    *this = fromLegacy(manufacturer, modelAndMode);
}

void FixtureModelKey::write(Archive::OutStream& out) const
{
    // The fields are 15, 10 and 7 bits wide, so each fits its 16-bit word.
    out << static_cast<quint16>(getManufacturerId()) << static_cast<quint16>(getModelId())
        << static_cast<quint16>(getModeId());
}
