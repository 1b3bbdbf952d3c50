#include "model/core/scrambled_secret.h"

#include "pellin_core/crypt.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The register and the scrambled bytes of a field in the stored form;
// false, leaving both, for anything else.
bool parseStoredForm(QByteArrayView field, std::uint32_t& reg, QByteArray& scrambled)
{
    const qsizetype head = 1 + ScrambledSecret::RegisterDigits;
    if (field.size() <= head || field.front() != ScrambledSecret::Marker || (field.size() - head) % 2 != 0)
        return false;
    const QByteArrayView digits = field.sliced(1);
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return false;
    bool ok = false;
    const std::uint32_t value = digits.first(ScrambledSecret::RegisterDigits).toByteArray().toUInt(&ok, 16);
    if (!ok)
        return false;
    reg = value;
    scrambled = QByteArray::fromHex(digits.sliced(ScrambledSecret::RegisterDigits).toByteArray());
    return true;
}

} // namespace

ScrambledSecret::ScrambledSecret()
    : m_register(drawRegister())
{
}

QByteArray ScrambledSecret::bytes() const
{
    return unscramble(m_scrambled, m_register);
}

void ScrambledSecret::setBytes(const QByteArray& clear)
{
    m_scrambled = scramble(clear, m_register);
}

QByteArray ScrambledSecret::storedForm() const
{
    if (m_scrambled.isEmpty())
        return QByteArray();
    return Marker + QByteArray::number(m_register, 16).rightJustified(RegisterDigits, '0') + m_scrambled.toHex();
}

void ScrambledSecret::adopt(Archive::InStream& in, const QByteArray& candidate, const QByteArray& clear)
{
    if (parseStoredForm(candidate, m_register, m_scrambled))
        return;
    setBytes(clear);
    in.rewriteRequested = in.rewriteRequested || !clear.isEmpty();
}

QByteArray ScrambledSecret::fieldFor(const Archive::OutStream& out) const
{
    if (m_scrambled.isEmpty())
        return QByteArray();
    return out.secretForm == Archive::SecretForm::Readable ? bytes() : storedForm();
}

void ScrambledSecret::loadText(Archive::InStream& in)
{
    QString field;
    in >> field;
    // A readable password may hold any character: only a field that starts
    // with the marker is looked at as Latin-1 for the stored form.
    QByteArray candidate = field.startsWith(QLatin1Char(Marker)) ? field.toLatin1() : QByteArray();
    QByteArray clear = field.toUtf8();
    adopt(in, candidate, clear);
    wipe(candidate);
    wipe(clear);
    wipe(field);
}

void ScrambledSecret::saveText(Archive::OutStream& out) const
{
    // The stored form is ASCII: as UTF-8 it is the same text.
    QByteArray field = fieldFor(out);
    QString text = QString::fromUtf8(field);
    out << text;
    wipe(text);
    wipe(field);
}

void ScrambledSecret::loadBytes(Archive::InStream& in)
{
    QByteArray field;
    in >> field;
    adopt(in, field, field);
    wipe(field);
}

void ScrambledSecret::saveBytes(Archive::OutStream& out) const
{
    QByteArray field = fieldFor(out);
    out << field;
    wipe(field);
}

QByteArray ScrambledSecret::scramble(const QByteArray& clear, std::uint32_t reg)
{
    if (clear.isEmpty())
        return QByteArray();
    QByteArray scrambled(clear.size(), '\0');
    Crypt::encrypt(static_cast<std::uint32_t>(clear.size()), clear.constData(), scrambled.data(), &reg);
    return scrambled;
}

QByteArray ScrambledSecret::unscramble(const QByteArray& scrambled, std::uint32_t reg)
{
    if (scrambled.isEmpty())
        return QByteArray();
    QByteArray clear(scrambled.size(), '\0');
    Crypt::decrypt(static_cast<std::uint32_t>(scrambled.size()), scrambled.constData(), clear.data(), &reg);
    return clear;
}

std::uint32_t ScrambledSecret::drawRegister()
{
    // Zero would make every secret scramble alike; draw again in that case.
    for (;;) {
        const std::uint32_t value = QRandomGenerator::system()->generate();
        if (value != 0)
            return value;
    }
}

void ScrambledSecret::wipe(QByteArray& bytes)
{
    std::fill(bytes.begin(), bytes.end(), '\0');
    bytes.clear();
}

void ScrambledSecret::wipe(QString& text)
{
    std::fill(text.begin(), text.end(), QChar());
    text.clear();
}
