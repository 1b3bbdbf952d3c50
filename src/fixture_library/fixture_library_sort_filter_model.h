#pragma once

// The sort and filter proxy between a fixture library tree model and a
// fixture chooser: manufacturers in a fixed group order (standard library,
// DALI, custom, templates, then by name), fixtures by name; a search text that
// also matches through a row's manufacturer and a fixture's kind and
// functions (its search terms: "moving head", "pixel", "RGBW", "white"); and the chooser's restrictions
// (favourites, models the open project uses, classes, channel count, patch
// points, simple-LED and single-patch flags, legacy definitions).

#include "model/core/fixture_model_key.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <functional>
#include <vector>

class FixtureLibrarySortFilterModel : public QSortFilterProxyModel
{
public:
    enum Mode : int { AllModels = 0, UsedModels = 1, Favourites = 2 };
    enum Option : std::uint32_t {
        EmptySearchShowsNothing = 1,
        SimpleLedOnly = 2,     // also drops the " (Legacy)" suffix
        SinglePatchOnly = 4,
        OnePatchPoint = 8,     // rows that count patch points must have one
        ShowLegacy = 16,
    };
    // Whether the open project has a model of the key.
    using UsedModelTest = std::function<bool(const FixtureModelKey&)>;

    explicit FixtureLibrarySortFilterModel(QAbstractItemModel* source, QObject* parent = nullptr);

    void setAllView();
    void setUsedView();
    // The search still matches names: the favourite flag is a restriction.
    void setFavouritesView();
    int getMode() const { return m_mode; }

    void setFlags(std::uint32_t options);
    void setFlag(std::uint32_t options, bool on);
    std::uint32_t getFlags() const { return m_options; }

    static std::uint32_t buildModelClassMask(const QList<int>& classes);
    void setModelClassWhiteList(const QList<int>& classes);
    void setModelClassBlackList(const QList<int>& classes);
    void setModelClassOnWhiteList(int modelClass, bool on);
    void setModelClassOnBlackList(int modelClass, bool on);
    bool isModelClassVisible(int modelClass) const;

    // The channel count a row must have; 0 for any.
    void setFootprint(int channels);
    // Replaces the usage tracker's look-up of the open project's models.
    void setUsedModelTest(UsedModelTest test);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The filter's pattern as it finds a row's text. A text given by
    // setFilterFixedString is found as the plain text it is, with the case
    // sensitivity of the filter, as the escaped expression would find it
    // (without running an expression for every row of every keystroke);
    // any other pattern is run as the expression.
    class TextMatch
    {
    public:
        explicit TextMatch(const QRegularExpression& expression = QRegularExpression());
        // The same pattern with the same options; a copy of the filter's
        // expression shares its data, which is compared first.
        bool isFor(const QRegularExpression& expression) const { return expression == m_expression; }
        bool isEmpty() const { return m_expression.pattern().isEmpty(); }
        bool foundIn(const QString& text) const;
        // Whether every text this finds, the previous match found too (the
        // plain text it finds holds the previous one's): typing on narrows.
        bool narrows(const TextMatch& previous) const;

    private:
        QRegularExpression m_expression;
        bool m_plain = false;
        QString m_text;
        Qt::CaseSensitivity m_case = Qt::CaseSensitive;
    };

    // What the filter reads of a row: its texts and whether it passes the
    // restrictions that do not follow the view's mode. Read once for all
    // the rows under a parent, not for every row of every keystroke (each
    // read is a handful of calls into the source model and their variants).
    // One match made of the filter's pattern, numbered (0 is none), and
    // whether it narrows the one before.
    struct MatchRound
    {
        std::uint64_t serial = 1;
        bool narrows = false;
    };
    struct RowFacts
    {
        // Whether the filter's text is in the row's key or its search
        // terms: each found once for a text, however many rows inherit it
        // or however often the base asks for the row.
        bool keyFound(const TextMatch& match, const MatchRound& round);
        bool termsFound(const TextMatch& match, const MatchRound& round);

        QString key;
        QString searchTerms;
        int children = 0;
        bool keyColumnExists = false;
        bool passes = false;
        bool keyFoundFor = false;
        bool termsFoundFor = false;
        std::uint64_t keySerial = 0;
        std::uint64_t termsSerial = 0;
    };
    void setMode(int mode);
    void setMask(std::uint32_t& mask, std::uint32_t value);
    const TextMatch& textMatch() const;
    // QSortFilterProxyModel::filterAcceptsRow with the match above.
    bool keyMatches(int sourceRow, const QModelIndex& sourceParent, const TextMatch& match) const;
    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent, bool inherited, const TextMatch& match) const;
    bool passesRestrictions(const QModelIndex& index) const;
    bool passesFixedRestrictions(const QModelIndex& index) const;
    bool passesMode(const QModelIndex& index) const;
    // The facts of a row; none where the filter reads more than one column.
    RowFacts* factsOf(int sourceRow, const QModelIndex& sourceParent) const;
    // The row's place among its siblings in the sort order; -1 for a row
    // the source does not hold.
    int sortPlace(const QModelIndex& index, const QModelIndex& parent) const;
    // What the source says of its rows may have changed: read again when asked.
    void forgetRows();
    void forgetFacts();

    int m_mode = AllModels;
    std::uint32_t m_options = 0;
    std::uint32_t m_includedClasses = 0;
    std::uint32_t m_excludedClasses = 0;
    int m_channelCount = 0;
    UsedModelTest m_isUsed;
    // Made again whenever the filter's pattern or options differ from the
    // ones it was made for: it holds nothing of the rows.
    mutable TextMatch m_textMatch;
    // What a row's facts found was found for the match of its number.
    mutable MatchRound m_round;
    // Read from the source as the filter and the sort ask for them; kept
    // until the source changes or the filter's role, column or restrictions
    // differ from those they were read for.
    mutable QHash<QModelIndex, std::vector<RowFacts>> m_facts;
    mutable int m_factsRole = -1;
    mutable int m_factsColumn = -1;
    // The place of each row under a parent in the sort order, rows that sort
    // as equal sharing one: the sort compares two numbers, not two texts.
    mutable QHash<QModelIndex, std::vector<int>> m_sortPlaces;
    mutable int m_sortPlacesRole = -1;
    mutable int m_sortPlacesColumn = -1;
    QList<QMetaObject::Connection> m_sourceConnections;
};
