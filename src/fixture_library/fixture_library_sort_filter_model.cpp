/*
 * Decides which rows of a fixture tree a chooser shows and in what order. A filter call turns the
 * current pattern into a numbered match, looks for it in the row's ancestors, then in the row and
 * its descendants, and applies the restrictions to rows below the top level. Texts, child counts
 * and restriction results are read for a whole group of siblings at once and cached, as are sort
 * positions. A setter that changes a cached restriction has to drop the cache before it asks the
 * base to filter again, and a change in the source drops both caches.
 */
#include "fixture_library/fixture_library_sort_filter_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/sort_item.h"
#include "pellin_core/natural_ordering.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

namespace R = FixtureLibraryRoles;

// The tracker's answer that the default used-model test takes as "not in use".
constexpr std::uint32_t NoObject = 0xFFFFFFFFu;

// The remainder keeps the shift count within 0 to 31, where shifting a 32-bit value is defined;
// class 3 gives 8, and -1 wraps to bit 31.
std::uint32_t classBit(int modelClass) { return 1u << (static_cast<unsigned>(modelClass) % 32u); }

// Yields 0 for a row without a class, which passesFixedRestrictions lets through the class lists.
// The value may travel as the enum or as a plain number, so both are read.
int classOf(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (value.metaType() == QMetaType::fromType<FixtureModelSpec::ModelClass>())
        return value.value<FixtureModelSpec::ModelClass>();
    return value.toInt();
}

// A row without a sort item gets a default one, so a comparison has two items to work with.
SortItem sortItemOf(const QVariant& value)
{
    return value.canConvert<SortItem>() ? value.value<SortItem>() : SortItem();
}

// The group decides first, and the text counts only within one group. Both sorting paths,
// sortPlaces and the fallback in lessThan, go through here, so they agree on the order.
bool sortsBefore(const SortItem& a, const SortItem& b)
{
    if (a.group != b.group)
        return a.group < b.group;
    return Pellin::naturalOrdering(a.text, b.text) < 0;
}

// The place of each item in their sort order; items that sort as equal
// share a place, so that comparing places orders as comparing the items.
std::vector<int> sortPlaces(const std::vector<SortItem>& items)
{
    // Holds row numbers, sorted below in place of the items. Texts B, A, B in one group give the
    // order 1, 0, 2 and the places 1, 0, 1.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&items](int a, int b) { return sortsBefore(items[std::size_t(a)], items[std::size_t(b)]); };
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<int> places(items.size());
    int place = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The place rises only where an item sorts strictly after its neighbour, so equal items
        // keep one number and the base sees them as equal.
        if (i > 0 && before(order[i - 1], order[i]))
            ++place;
        // Turns the order round: it is indexed by position, while the result is indexed by row.
        places[std::size_t(order[i])] = place;
    }
    return places;
}

// The characters QRegularExpression::escape leaves as they are.
bool isPlainCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The text QRegularExpression::escape made the pattern of, or none for a
// pattern it does not make: it puts a backslash before every character but
// the ASCII letters, digits and underscore (before a surrogate pair as one
// character) and writes the null character as a backslash and a zero,
// which the expression reads with the octal digits after it.
std::optional<QString> escapedText(const QString& pattern)
{
    // `a\.b` gives back "a.b", while `a.b` and `\d` give nothing and are left to the expression.
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (isPlainCharacter(c)) {
            text.append(c);
            continue;
        }
        // An unescaped special character, or a backslash with nothing after it, means that the
        // pattern is not escaped plain text.
        if (c != u'\\' || i + 1 == pattern.size())
            return std::nullopt;
        const QChar next = pattern.at(++i);
        if (next == u'0') {
            // An octal digit after the zero would be read as part of the same character code:
            // `\01` is character 1, not a null followed by "1".
            if (i + 1 < pattern.size() && pattern.at(i + 1) >= u'0' && pattern.at(i + 1) <= u'7')
                return std::nullopt;
            text.append(QChar(u'\0'));
        } else if (next.isHighSurrogate() && i + 1 < pattern.size() && pattern.at(i + 1).isLowSurrogate()) {
            text.append(next);
            // Takes the second half of the pair here, because the loop would otherwise meet it as
            // an unescaped character and reject the pattern.
            text.append(pattern.at(++i));
        } else if (isPlainCharacter(next) || next.isSurrogate()) {
            return std::nullopt; // a class, a reference or a broken pair
        } else {
            text.append(next);
        }
    }
    return text;
}

} // namespace

// Settles once per pattern whether plain text search can replace the expression. If not, m_plain
// stays false and foundIn runs the expression.
FixtureLibrarySortFilterModel::TextMatch::TextMatch(const QRegularExpression& expression)
    : m_expression(expression)
{
    const QRegularExpression::PatternOptions options = expression.patternOptions();
    // Options other than case insensitivity can change what a pattern means or matches, so such a
    // pattern is not reduced to text.
    if ((options & ~QRegularExpression::CaseInsensitiveOption) != QRegularExpression::NoPatternOption)
        return;
    if (std::optional<QString> text = escapedText(expression.pattern())) {
        m_plain = true;
        m_text = std::move(*text);
        m_case = (options & QRegularExpression::CaseInsensitiveOption) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    }
}

bool FixtureLibrarySortFilterModel::TextMatch::foundIn(const QString& text) const
{
    if (!m_plain)
        return text.contains(m_expression);
    // Both fold case by Unicode's simple case folding; the expression finds
    // nothing in a text that is not valid UTF-16.
    return text.contains(m_text, m_case) && QStringView(text).isValidUtf16();
}

FixtureLibrarySortFilterModel::FixtureLibrarySortFilterModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_isUsed([](const FixtureModelKey& key) { return UsageTracker::getFixtureModelId(key.getWord()) != NoObject; })
{
    // Within the constructor this runs the override of this class, so the cache connections are in
    // place before the base makes its own.
    setSourceModel(source);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setMode(AllModels);
}

// The cached facts survive a change of mode, because passesMode is asked afresh whenever a row has
// passed the rest.
void FixtureLibrarySortFilterModel::setMode(int mode)
{
    m_mode = mode;
    invalidate();
    setSortRole(R::Sort);
    setFilterRole(Qt::DisplayRole);
    sort(0, Qt::AscendingOrder);
}

void FixtureLibrarySortFilterModel::setAllView() { setMode(AllModels); }
void FixtureLibrarySortFilterModel::setUsedView() { setMode(UsedModels); }
void FixtureLibrarySortFilterModel::setFavouritesView() { setMode(Favourites); }

void FixtureLibrarySortFilterModel::setFlags(std::uint32_t options)
{
    if (options == m_options)
        return;
    m_options = options;
    // The cached `passes` was worked out with the old options. It must go before the filter runs
    // again, or rows would be judged by them.
    forgetFacts();
    // The options have no part in the sort order, so filtering again is enough.
    invalidateFilter();
}

void FixtureLibrarySortFilterModel::setFlag(std::uint32_t options, bool on)
{
    // With options 18, switching 16 off leaves 2; bits outside the argument keep their state.
    setFlags(on ? (m_options | options) : (m_options & ~options));
}

// Classes 1 and 3 give 2 + 8 = 10. An empty list gives 0, which switches the list concerned off.
std::uint32_t FixtureLibrarySortFilterModel::buildModelClassMask(const QList<int>& classes)
{
    std::uint32_t mask = 0;
    for (int modelClass : classes)
        mask |= classBit(modelClass);
    return mask;
}

// Takes either class mask by reference, so that both lists share the same steps: skip an unchanged
// value, store, forget the facts, then filter again.
void FixtureLibrarySortFilterModel::setMask(std::uint32_t& mask, std::uint32_t value)
{
    if (mask == value)
        return;
    mask = value;
    forgetFacts();
    invalidate();
}

void FixtureLibrarySortFilterModel::setModelClassWhiteList(const QList<int>& classes)
{
    setMask(m_includedClasses, buildModelClassMask(classes));
}

void FixtureLibrarySortFilterModel::setModelClassBlackList(const QList<int>& classes)
{
    setMask(m_excludedClasses, buildModelClassMask(classes));
}

void FixtureLibrarySortFilterModel::setModelClassOnWhiteList(int modelClass, bool on)
{
    // Taking the last class off leaves the mask at 0, and that means no white list, not an empty
    // one: classes are then limited by the black list alone.
    setMask(m_includedClasses, on ? (m_includedClasses | classBit(modelClass)) : (m_includedClasses & ~classBit(modelClass)));
}

void FixtureLibrarySortFilterModel::setModelClassOnBlackList(int modelClass, bool on)
{
    setMask(m_excludedClasses, on ? (m_excludedClasses | classBit(modelClass)) : (m_excludedClasses & ~classBit(modelClass)));
}

// The black list wins: a class on both lists is hidden.
bool FixtureLibrarySortFilterModel::isModelClassVisible(int modelClass) const
{
    if (m_includedClasses != 0 && !(m_includedClasses & classBit(modelClass)))
        return false;
    return !(m_excludedClasses & classBit(modelClass));
}

void FixtureLibrarySortFilterModel::setFootprint(int channels)
{
    if (channels == m_channelCount)
        return;
    m_channelCount = channels;
    // The channel count is part of the cached `passes`, so the facts are dropped before the rows
    // are judged again.
    forgetFacts();
    invalidate();
}

// The answers of this test are not cached, so no facts need dropping. With an empty function the
// used view accepts no row.
void FixtureLibrarySortFilterModel::setUsedModelTest(UsedModelTest test)
{
    m_isUsed = std::move(test);
    invalidateFilter();
}

void FixtureLibrarySortFilterModel::setSourceModel(QAbstractItemModel* source)
{
    // Signals of the former source must no longer clear caches that are filled from the new one.
    for (const QMetaObject::Connection& connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    forgetRows();
    if (source) {
        // Connected before the base's own handlers, which filter and sort the
        // changed rows: they read them afresh.
        const auto forget = [this] { forgetRows(); };
        using M = QAbstractItemModel;
        // The caches are keyed by plain model indexes, which a structural change can leave
        // pointing at other rows. Clearing both before and after a change also removes whatever
        // was read in between.
        m_sourceConnections = {
            connect(source, &M::dataChanged, this, forget),
            connect(source, &M::rowsAboutToBeInserted, this, forget),
            connect(source, &M::rowsInserted, this, forget),
            connect(source, &M::rowsAboutToBeRemoved, this, forget),
            connect(source, &M::rowsRemoved, this, forget),
            connect(source, &M::rowsAboutToBeMoved, this, forget),
            connect(source, &M::rowsMoved, this, forget),
            connect(source, &M::columnsAboutToBeInserted, this, forget),
            connect(source, &M::columnsInserted, this, forget),
            connect(source, &M::columnsAboutToBeRemoved, this, forget),
            connect(source, &M::columnsRemoved, this, forget),
            connect(source, &M::columnsAboutToBeMoved, this, forget),
            connect(source, &M::columnsMoved, this, forget),
            connect(source, &M::layoutAboutToBeChanged, this, forget),
            connect(source, &M::layoutChanged, this, forget),
            connect(source, &M::modelAboutToBeReset, this, forget),
            connect(source, &M::modelReset, this, forget),
        };
    }
    QSortFilterProxyModel::setSourceModel(source);
}

// For changes in the source, which can alter texts and order alike.
void FixtureLibrarySortFilterModel::forgetRows()
{
    forgetFacts();
    m_sortPlaces.clear();
}

// Leaves the sort places alone, since a changed restriction does not alter how rows compare.
void FixtureLibrarySortFilterModel::forgetFacts() { m_facts.clear(); }

// Compares cached places where both rows are siblings in one column. Places count within one
// parent and column, so other pairs, and rows without a place, are compared by their sort items.
bool FixtureLibrarySortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QModelIndex parent = left.parent();
    const int a = left.column() == right.column() && parent == right.parent() ? sortPlace(left, parent) : -1;
    // A missing first place makes this -1 too, so the one test below covers both rows.
    const int b = a < 0 ? -1 : sortPlace(right, parent);
    if (b < 0)
        return sortsBefore(sortItemOf(sourceModel()->data(left, sortRole())),
                           sortItemOf(sourceModel()->data(right, sortRole())));
    return a < b;
}

int FixtureLibrarySortFilterModel::sortPlace(const QModelIndex& index, const QModelIndex& parent) const
{
    // The hash key is the parent alone, so places read for another role or column have to be
    // dropped as a whole.
    if (m_sortPlacesRole != sortRole() || m_sortPlacesColumn != index.column()) {
        m_sortPlaces.clear();
        m_sortPlacesRole = sortRole();
        m_sortPlacesColumn = index.column();
    }
    auto found = m_sortPlaces.find(parent);
    if (found == m_sortPlaces.end()) {
        const QAbstractItemModel& source = *sourceModel();
        // Reads the sort item of each sibling once; a sort asks for the same row in many
        // comparisons.
        std::vector<SortItem> items(std::size_t(std::max(0, source.rowCount(parent))));
        for (std::size_t row = 0; row < items.size(); ++row)
            items[row] = sortItemOf(source.index(int(row), index.column(), parent).data(sortRole()));
        found = m_sortPlaces.insert(parent, sortPlaces(items));
    }
    return index.row() >= 0 && std::size_t(index.row()) < found->size() ? (*found)[std::size_t(index.row())] : -1;
}

// Typing "movi" after "mov" narrows, going back to "mo" does not. The case setting must be the
// same, since a text missed with case may be found without it.
bool FixtureLibrarySortFilterModel::TextMatch::narrows(const TextMatch& previous) const
{
    return m_plain && previous.m_plain && m_case == previous.m_case && m_text.contains(previous.m_text, m_case);
}

// A text not found for the match before one that narrows it is not found now.
bool FixtureLibrarySortFilterModel::RowFacts::keyFound(const TextMatch& match, const MatchRound& round)
{
    // The serial says which match the stored answer belongs to, so a new pattern outdates the
    // answers without a pass over the rows.
    if (keySerial != round.serial) {
        // A miss carries over from the directly preceding match only, as `narrows` compares just
        // those two. An answer from round 4 is not used in round 6. Fresh facts hold serial 0, and
        // round 1 does not narrow, so an unset answer is not taken for a miss.
        const bool stillMissing = round.narrows && keySerial + 1 == round.serial && !keyFoundFor;
        // A row without the key column counts as found, the same answer keyMatches gives without
        // facts.
        keyFoundFor = keyColumnExists ? !stillMissing && match.foundIn(key) : true;
        keySerial = round.serial;
    }
    return keyFoundFor;
}

// Has its own serial because the terms are searched only after the key has failed, so the two
// answers can stem from different rounds.
bool FixtureLibrarySortFilterModel::RowFacts::termsFound(const TextMatch& match, const MatchRound& round)
{
    if (termsSerial != round.serial) {
        const bool stillMissing = round.narrows && termsSerial + 1 == round.serial && !termsFoundFor;
        termsFoundFor = !stillMissing && match.foundIn(searchTerms);
        termsSerial = round.serial;
    }
    return termsFoundFor;
}

// The first question about a row reads all its siblings. The pointer leads into the cache and must
// not be kept beyond the next clearing of it.
FixtureLibrarySortFilterModel::RowFacts* FixtureLibrarySortFilterModel::factsOf(int sourceRow,
                                                                               const QModelIndex& sourceParent) const
{
    const int keyColumn = filterKeyColumn();
    if (keyColumn < 0)
        return nullptr;
    // Key texts belong to one role and column, which can be changed through the base class, so a
    // difference is noticed here and not in a setter.
    if (m_factsRole != filterRole() || m_factsColumn != keyColumn) {
        m_facts.clear();
        m_factsRole = filterRole();
        m_factsColumn = keyColumn;
    }
    auto found = m_facts.find(sourceParent);
    if (found == m_facts.end()) {
        const QAbstractItemModel& source = *sourceModel();
        std::vector<RowFacts> rows(std::size_t(std::max(0, source.rowCount(sourceParent))));
        const bool keyColumnExists = keyColumn < source.columnCount(sourceParent);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            RowFacts& facts = rows[row];
            const QModelIndex key = source.index(int(row), keyColumn, sourceParent);
            facts.keyColumnExists = keyColumnExists;
            if (keyColumnExists)
                facts.key = key.data(filterRole()).toString();
            // Terms and children are taken from column 0, whichever column the search reads.
            const QModelIndex first = source.index(int(row), 0, sourceParent);
            facts.searchTerms = first.data(R::SearchTerms).toString();
            facts.children = source.rowCount(first);
            facts.passes = passesFixedRestrictions(key);
        }
        found = m_facts.insert(sourceParent, std::move(rows));
    }
    return sourceRow >= 0 && std::size_t(sourceRow) < found->size() ? &(*found)[std::size_t(sourceRow)] : nullptr;
}

const FixtureLibrarySortFilterModel::TextMatch& FixtureLibrarySortFilterModel::textMatch() const
{
    const QRegularExpression expression = filterRegularExpression();
    if (!m_textMatch.isFor(expression)) {
        TextMatch next(expression);
        // Compared while m_textMatch still holds the previous match; after the move below there
        // would be nothing to compare with.
        m_round.narrows = next.narrows(m_textMatch);
        ++m_round.serial;
        m_textMatch = std::move(next);
    }
    return m_textMatch;
}

bool FixtureLibrarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const TextMatch& match = textMatch();
    if ((m_options & EmptySearchShowsNothing) && match.isEmpty())
        return false;
    // Walks up until an ancestor's key matches, so a search for a manufacturer's name also finds
    // the fixtures below it.
    bool inherited = false;
    for (QModelIndex ancestor = sourceParent; ancestor.isValid() && !inherited; ancestor = ancestor.parent())
        inherited = keyMatches(ancestor.row(), ancestor.parent(), match);
    return acceptsRow(sourceRow, sourceParent, inherited, match);
}

// An empty pattern matches any row. Otherwise the cached facts answer, and the source is read
// directly when there are none, as with key column -1, which searches all columns.
bool FixtureLibrarySortFilterModel::keyMatches(int sourceRow, const QModelIndex& sourceParent,
                                               const TextMatch& match) const
{
    if (match.isEmpty())
        return true;
    if (RowFacts* facts = factsOf(sourceRow, sourceParent))
        return facts->keyFound(match, m_round);
    const QAbstractItemModel& source = *sourceModel();
    const int columns = source.columnCount(sourceParent);
    const int keyColumn = filterKeyColumn();
    if (keyColumn == -1) {
        for (int column = 0; column < columns; ++column) {
            if (match.foundIn(source.index(sourceRow, column, sourceParent).data(filterRole()).toString()))
                return true;
        }
        return false;
    }
    if (keyColumn >= columns)
        return true; // as the base: a column the row does not have
    return match.foundIn(source.index(sourceRow, keyColumn, sourceParent).data(filterRole()).toString());
}

// Accepts a row that matches and passes the restrictions, or one with an accepted descendant. A
// match is handed down, but the restrictions are tested again for each descendant.
bool FixtureLibrarySortFilterModel::acceptsRow(int sourceRow, const QModelIndex& sourceParent, bool inherited,
                                               const TextMatch& match) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    RowFacts* facts = factsOf(sourceRow, sourceParent);
    // A fixture is also found by its kind and what it does.
    const bool matches = inherited || keyMatches(sourceRow, sourceParent, match)
                         || (!match.isEmpty()
                             && (facts ? facts->termsFound(match, m_round)
                                       : match.foundIn(row.data(R::SearchTerms).toString())));
    // A top-level row does not count by itself: a manufacturer whose name matches stays hidden
    // when none of its fixtures passes.
    if (sourceParent.isValid() && matches) {
        const auto key = [&] { return sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent); };
        // The cached part is tested first, and the mode is read from the source only if that part
        // passes.
        if (facts ? facts->passes && (m_mode == AllModels || passesMode(key())) : passesRestrictions(key()))
            return true;
    }
    const int children = facts ? facts->children : sourceModel()->rowCount(row);
    for (int child = 0; child < children; ++child) {
        // Passes `matches` on as `inherited`, so the descendants of a matching row need no text
        // search of their own.
        if (acceptsRow(child, row, matches, match))
            return true;
    }
    return false;
}

// The uncached way, for rows without facts.
bool FixtureLibrarySortFilterModel::passesRestrictions(const QModelIndex& index) const
{
    return passesFixedRestrictions(index) && passesMode(index);
}

// The result is cached in RowFacts. Whatever setting is read here needs a setter that calls
// forgetFacts, and nothing that depends on the mode belongs here.
bool FixtureLibrarySortFilterModel::passesFixedRestrictions(const QModelIndex& index) const
{
    if ((m_options & SimpleLedOnly) && !index.data(R::SimpleLed).toBool())
        return false;
    if ((m_options & SinglePatchOnly) && !index.data(R::SinglePatch).toBool())
        return false;
    if (m_options & OnePatchPoint) {
        const QVariant points = index.data(R::PatchPointCount);
        // A row that gives no count passes; a row that gives one must give exactly 1.
        if (points.isValid() && points.toUInt() != 1)
            return false;
    }
    const int modelClass = classOf(index.data(R::ModelClass));
    // Tested before the lists, so naming this class on the white list does not bring it in.
    if (modelClass == FixtureModelSpec::ClassCorvane)
        return false;
    if (m_includedClasses != 0 || m_excludedClasses != 0) {
        // Class 0 is not held against the lists, so a row without a class stays eligible even
        // under a white list.
        if (modelClass != 0 && !isModelClassVisible(modelClass))
            return false;
        // The flagged manufacturer row follows the lists as if it were of the DALI class, whatever
        // class it reports itself.
        if (index.data(R::DaliManufacturer).toBool() && !isModelClassVisible(FixtureModelSpec::ClassDali))
            return false;
    }
    if (m_channelCount != 0) {
        const QVariant channels = index.data(R::ChannelCount);
        // Unlike the patch point test, this one drops a row without a count.
        if (!channels.isValid() || channels.toUInt() != static_cast<unsigned>(m_channelCount))
            return false;
    }
    return (m_options & ShowLegacy) || !index.data(R::Legacy).toBool();
}

// Reads the source at each call, so the favourite flag and the project's use of a model are
// current whenever the filter runs.
bool FixtureLibrarySortFilterModel::passesMode(const QModelIndex& index) const
{
    switch (m_mode) {
    case Favourites: return index.data(R::Favourite).toBool();
    case UsedModels: {
        const QVariant key = index.data(R::Key);
        return key.isValid() && m_isUsed && m_isUsed(key.value<FixtureModelKey>());
    }
    default: return true;
    }
}

QVariant FixtureLibrarySortFilterModel::data(const QModelIndex& index, int role) const
{
    QVariant value = QSortFilterProxyModel::data(index, role);
    // The cheap tests come first, so Legacy is looked up only for the display text of a child
    // row's first column. The filter reads the source directly, so the added suffix is not
    // searchable.
    if (!(m_options & SimpleLedOnly) && role == Qt::DisplayRole && index.column() == 0 && index.parent().isValid()
        && QSortFilterProxyModel::data(index, R::Legacy).toBool())
        value = value.toString() + QStringLiteral(" (Legacy)");
    return value;
}
