#pragma once

// What every interface of ours for a view shares: it holds the connections
// it made to hear the view, its model or its selection, and cuts them when
// it goes (Qt may drop an interface while its view lives: its cache is
// emptied at the application's end, a reader may ask it to), and it stops
// answering once its view is being destroyed. Qt keeps an interface, and
// the ids a reader holds it by, into QWidget's own destructor, which hides
// the view and moves the focus on (readers are told), while the view's own
// parts are gone by then: a reader asking then reached them. From the
// moment the view is no longer of the class the interface was made for, or
// is in QWidget's destruction, the interface is invalid: a call on it
// answers nothing, and a signal it followed reaches nothing of it.

#include <QAccessibleWidget>
#include <QObject>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ViewAccessibleSlots {

// A slot takes the first of a signal's values, as Qt's own connections let
// it: the longest run of them it can be called with.
template <typename Slot, typename Values, typename Run>
struct TakesRun;
template <typename Slot, typename Values, std::size_t... At>
struct TakesRun<Slot, Values, std::index_sequence<At...>>
    : std::is_invocable<Slot&, std::tuple_element_t<At, Values>...>
{
};

template <typename Slot, typename Values, std::size_t... At>
void callWith(Slot& slot, Values& values, std::index_sequence<At...>)
{
    slot(std::get<At>(values)...);
}

template <std::size_t Count, typename Slot, typename Values>
void callWithFirst(Slot& slot, Values& values)
{
    if constexpr (TakesRun<Slot, Values, std::make_index_sequence<Count>>::value)
        callWith(slot, values, std::make_index_sequence<Count>());
    else {
        static_assert(Count > 0, "the slot takes none of the signal's values");
        callWithFirst<Count - 1>(slot, values);
    }
}

} // namespace ViewAccessibleSlots

class ViewAccessible : public QAccessibleWidget
{
public:
    ViewAccessible(QWidget* view, QAccessible::Role role, const QString& name = {});
    ~ViewAccessible() override;
    ViewAccessible(const ViewAccessible&) = delete;
    ViewAccessible& operator=(const ViewAccessible&) = delete;

    // False from the moment the view's destruction has reached past the
    // class the interface was made for. Every answer that reaches the
    // view's own class asks it first; an invalid interface has no text,
    // no children, no place, no actions and this state.
    bool isValid() const override;
    static QAccessible::State invalidState();
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Calls the slot on each of the sender's signal while this interface
    // is valid; the connection goes with the view, or with this interface
    // when it goes first.
    template <typename Sender, typename Signal, typename Slot>
    void follow(const Sender* sender, Signal signal, Slot slot) const
    {
        keep(sender,
             QObject::connect(sender, signal, widget(), [this, slot = std::move(slot)](auto&&... values) mutable {
                 if (!isValid())
                     return;
                 auto given = std::forward_as_tuple(std::forward<decltype(values)>(values)...);
                 ViewAccessibleSlots::callWithFirst<sizeof...(values)>(slot, given);
             }));
    }
    // Cuts what the interface follows of the sender now (a view that took
    // another model), or of every sender.
    void cutConnectionsTo(const QObject* sender) const;
    void cutConnections() const;

private:
    struct Followed
    {
        // Only compared, never reached: the sender may be gone.
        const QObject* sender;
        QMetaObject::Connection connection;
    };

    void keep(const QObject* sender, QMetaObject::Connection connection) const;

    // The view's class when the interface was made.
    const QMetaObject* const m_madeFor;
    mutable std::vector<Followed> m_followed;
};
