/*
 * Rearranges text from logical order into the order it is drawn, left to right. visualTextOrder
 * walks the characters once, copies left-to-right stretches through and collects each
 * right-to-left run, which it hands to shapeRightToLeftRun. That function cuts the run into units,
 * notes which letters join, picks each letter's presentation form once its neighbours are known,
 * and emits the units backwards. The only data kept between calls is a constant table of letter
 * forms, built on first use.
 */
#include "playback/visual_text_order.h"

#include <vector>

namespace {

enum class Joining { None, Right, Dual };

// These letters connect to the letter before them but not to the one after, so the next letter
// starts afresh.
bool isRightJoining(char16_t c)
{
    switch (c) {
    case 0x0622:
    case 0x0623:
    case 0x0624:
    case 0x0625:
    case 0x0627:
    case 0x0629:
    case 0x062F:
    case 0x0630:
    case 0x0631:
    case 0x0632:
    case 0x0648:
    case 0x0649:
        return true;
    default:
        return false;
    }
}

bool isShapedLetter(char16_t c)
{
    // 0x063B to 0x0640 lie between two blocks of letters and have no place in the form table, so
    // they count as non-joining.
    return c >= 0x0622 && c <= 0x064A && !(c >= 0x063B && c <= 0x0640);
}

Joining joiningOf(char16_t c)
{
    if (c == 0x0671)
        return Joining::Right;
    if (!isShapedLetter(c))
        return Joining::None;
    return isRightJoining(c) ? Joining::Right : Joining::Dual;
}

bool isMark(char16_t c)
{
    return c >= 0x064B && c <= 0x065F;
}

bool isAlefForLigature(char16_t c)
{
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627;
}

// The isolated presentation form: the forms follow the letters in code
// order, two for a right-joining letter and four for a dual-joining one.
char16_t isolatedForm(char16_t letter)
{
    // Built once, on the first call. 0x0622 gets 0xFE81 and takes two codes, as do 0x0623 to
    // 0x0625; 0x0626 then gets 0xFE89 and takes four, so 0x0627 lands on 0xFE8D.
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> forms(0x064B - 0x0622, 0);
        char16_t next = 0xFE81;
        for (char16_t c = 0x0622; c <= 0x064A; ++c) {
            if (!isShapedLetter(c))
                continue;
            forms[c - 0x0622] = next;
            next = static_cast<char16_t>(next + (isRightJoining(c) ? 2 : 4));
        }
        return forms;
    }();
    // Valid for 0x0622 to 0x064A only; the caller passes letters that joiningOf accepted, and
    // replaces 0x0671 by 0x0627 first.
    return table[letter - 0x0622];
}

char16_t ligatureForm(char16_t alef)
{
    // Gives the isolated ligature; the joined form is the next code. The default stands for
    // 0x0627, the one alef left after the caller's isAlefForLigature check.
    switch (alef) {
    case 0x0622:
        return 0xFEF5;
    case 0x0623:
        return 0xFEF7;
    case 0x0625:
        return 0xFEF9;
    default:
        return 0xFEFB;
    }
}

bool isArabicScript(char16_t c)
{
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF)
           || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Digits and letters of other scripts keep their order inside a run.
bool keepsOrder(QChar c)
{
    if (c.isDigit())
        return true;
    return c.isLetter() && !isArabicScript(c.unicode());
}

// Reversing a run turns its brackets round, so each is swapped for its partner to still enclose
// the same text.
char16_t mirrored(char16_t c)
{
    switch (c) {
    case u'(':
        return u')';
    case u')':
        return u'(';
    case u'[':
        return u']';
    case u']':
        return u'[';
    case u'{':
        return u'}';
    case u'}':
        return u'{';
    case 0x00AB:
        return 0x00BB;
    case 0x00BB:
        return 0x00AB;
    default:
        return c;
    }
}

bool isStrongLeftToRight(QChar c)
{
    return c.direction() == QChar::DirL;
}

bool isStrongRightToLeft(QChar c)
{
    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
}

} // namespace

QString shapeRightToLeftRun(const QString& run)
{
    const qsizetype n = run.size();
    // Units in logical order; each is emitted whole, the units reversed.
    std::vector<QString> units;
    // The joining of the letter units, for their neighbours: the joining
    // type of the unit and where in `units` it sits.
    struct Letter
    {
        // An index and not a pointer, since `units` grows while letters are being collected.
        std::size_t unit;
        Joining joining;
        char16_t base; // isolated form, or the ligature's
        bool ligature;
    };
    std::vector<Letter> letters;

    int lastLetter = -1; // index into letters of the last letter, -1 after a non-joining unit
    std::vector<std::pair<int, int>> joins; // letter pairs that join (previous, next)
    for (qsizetype i = 0; i < n;) {
        const QChar c = run[i];
        const char16_t u = c.unicode();
        if (isMark(u)) {
            // Marks follow the letter before them and leave the joining alone.
            if (units.empty())
                units.emplace_back();
            // The mark is stored behind its letter in the same unit, so reversing the units does
            // not move it to another letter. A run that begins with a mark gets an empty unit to
            // hold it.
            units.back() += c;
            ++i;
            continue;
        }
        // Both halves of a surrogate pair form one unit; reversed separately they would no longer
        // make a character.
        if (c.isHighSurrogate() && i + 1 < n && run[i + 1].isLowSurrogate()) {
            units.emplace_back(run.mid(i, 2));
            lastLetter = -1;
            i += 2;
            continue;
        }
        if (keepsOrder(c)) {
            // A whole stretch becomes one unit, so "123" is moved as a block and does not come out
            // as "321".
            qsizetype end = i + 1;
            while (end < n && keepsOrder(run[end]))
                ++end;
            units.emplace_back(run.mid(i, end - i));
            lastLetter = -1;
            i = end;
            continue;
        }
        const Joining joining = joiningOf(u);
        if (joining == Joining::None) {
            units.emplace_back(QChar(mirrored(u)));
            lastLetter = -1;
            ++i;
            continue;
        }
        Letter letter;
        letter.unit = units.size();
        letter.ligature = false;
        QString unit;
        // The ligature takes two characters of input and makes one letter. It ends in an alef, so
        // it joins only backwards.
        if (u == 0x0644 && i + 1 < n && isAlefForLigature(run[i + 1].unicode())) {
            letter.joining = Joining::Right;
            letter.base = ligatureForm(run[i + 1].unicode());
            letter.ligature = true;
            i += 2;
        } else if (u == 0x0671) {
            letter.joining = Joining::Right;
            // 0x0671 is outside the form table, so it is drawn as 0x0627 with the mark 0x064F
            // behind it.
            letter.base = isolatedForm(0x0627);
            unit = QString(QChar(0x064F));
            ++i;
        } else {
            letter.joining = joining;
            letter.base = isolatedForm(u);
            ++i;
        }
        // The unit goes in without its letter, because the form depends on a letter not read yet;
        // the last loop puts it in front.
        units.emplace_back(unit);
        const int index = static_cast<int>(letters.size());
        letters.push_back(letter);
        // The earlier letter decides: a right-joining one never connects onwards. Any non-joining
        // unit in between has set lastLetter to -1.
        if (lastLetter >= 0 && letters[static_cast<std::size_t>(lastLetter)].joining == Joining::Dual)
            joins.emplace_back(lastLetter, index);
        lastLetter = index;
    }

    std::vector<bool> joinsBefore(letters.size(), false);
    std::vector<bool> joinsAfter(letters.size(), false);
    for (const auto& [before, after] : joins) {
        joinsAfter[static_cast<std::size_t>(before)] = true;
        joinsBefore[static_cast<std::size_t>(after)] = true;
    }
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const Letter& letter = letters[k];
        char16_t form = letter.base;
        // Offsets from the isolated form are 1 for final, 2 for initial and 3 for medial. Three
        // letters 0x0628 in a row, with isolated form 0xFE8F, become 0xFE91, 0xFE92 and 0xFE90.
        // Right-joining letters and ligatures have just the first two forms.
        if (letter.ligature || letter.joining == Joining::Right) {
            if (joinsBefore[k])
                form = static_cast<char16_t>(form + 1);
        } else if (joinsBefore[k] && joinsAfter[k]) {
            form = static_cast<char16_t>(form + 3);
        } else if (joinsBefore[k]) {
            form = static_cast<char16_t>(form + 1);
        } else if (joinsAfter[k]) {
            form = static_cast<char16_t>(form + 2);
        }
        units[letter.unit].prepend(QChar(form));
    }

    QString out;
    out.reserve(n);
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        out += *it;
    return out;
}

QString visualTextOrder(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QString held; // neutral characters before the first strong one
    QString run;  // a pending right-to-left run
    bool seenStrong = false;
    bool inRun = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isStrongLeftToRight(c)) {
            if (inRun) {
                out += shapeRightToLeftRun(run);
                run.clear();
                inRun = false;
            } else if (!seenStrong) {
                // The first strong character is left-to-right, so the neutrals before it stay in
                // front of it.
                out += held;
                held.clear();
            }
            out += c;
            seenStrong = true;
        } else if (isStrongRightToLeft(c)) {
            if (!seenStrong) {
                // Neutrals before a first right-to-left character join its run, and so end up at
                // its right-hand end.
                run = held;
                held.clear();
            }
            run += c;
            inRun = true;
            seenStrong = true;
        } else if (inRun) {
            // Neutrals and digits stay in the run until a strong left-to-right character ends it,
            // trailing spaces and punctuation included.
            run += c;
        } else if (!seenStrong) {
            held += c;
        } else {
            out += c;
        }
    }
    if (inRun)
        out += shapeRightToLeftRun(run);
    // Non-empty only when the text had no strong character at all; such text comes out unchanged.
    out += held;
    return out;
}
