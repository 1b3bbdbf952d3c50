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

void ScrambledSecret::setStoredForm(const QByteArray& field)
{
    if (!parseStoredForm(field, m_register, m_scrambled))
        setBytes(field);
}

void ScrambledSecret::loadText(Archive::InStream& in)
{
    QString field;
    in >> field;
    // A readable password may hold any character: only a field that starts
    // with the marker is looked at as Latin-1 for the stored form.
    if (!field.startsWith(QLatin1Char(Marker)) || !parseStoredForm(field.toLatin1(), m_register, m_scrambled)) {
        setText(field);
        in.rewriteRequested = in.rewriteRequested || !field.isEmpty();
    }
    wipe(field);
}

void ScrambledSecret::saveText(Archive::OutStream& out) const
{
    if (m_scrambled.isEmpty()) {
        out << QString();
        return;
    }
    if (out.secretForm == Archive::SecretForm::Readable) {
        QString clear = text();
        out << clear;
        wipe(clear);
        return;
    }
    out << QString::fromLatin1(storedForm());
}

void ScrambledSecret::loadBytes(Archive::InStream& in)
{
    QByteArray field;
    in >> field;
    if (!parseStoredForm(field, m_register, m_scrambled)) {
        setBytes(field);
        in.rewriteRequested = in.rewriteRequested || !field.isEmpty();
    }
    wipe(field);
}

void ScrambledSecret::saveBytes(Archive::OutStream& out) const
{
    if (m_scrambled.isEmpty()) {
        out << QByteArray();
        return;
    }
    if (out.secretForm == Archive::SecretForm::Readable) {
        QByteArray clear = bytes();
        out << clear;
        wipe(clear);
        return;
    }
    out << storedForm();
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
