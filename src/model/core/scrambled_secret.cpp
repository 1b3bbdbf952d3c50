#include "model/core/scrambled_secret.h"

#include "pellin_core/crypt.h"

#include <QRandomGenerator>

#include <algorithm>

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

void ScrambledSecret::load(Archive::InStream& in)
{
    quint32 reg = 0;
    in >> reg >> m_scrambled;
    m_register = reg;
}

void ScrambledSecret::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(m_register) << m_scrambled;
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
