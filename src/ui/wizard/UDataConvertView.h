#pragma once

#include "platform/UObject.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

// The controls of one page part beyond plain references: it reports a change of any
// registered control through OnChange, and its registered control events can be suspended
// while a controller writes values into the controls, so that loading never reports a
// change.
class TDataConvertView : public TObject {
public:
    using TNotifyEvent = std::function<void(TObject* sender)>;

    // Fired with the view as sender when a registered control changes (unless a custom
    // handler was registered for it).
    TNotifyEvent OnChange;

    ~TDataConvertView() override;

    // True when the input is good enough to leave the page; the view may tell the user why
    // not and focus the control at fault.
    virtual bool CheckInput() { return true; }

    // Registers a control's signal under the key control name + "." + eventName. Without a
    // handler the signal fires OnChange; with one, the handler decides (and may call
    // FireChange). Registering a key again replaces the earlier registration.
    template <class Control, class Signal>
    void RegisterControlEvent(Control* control, Signal signal, const QString& eventName,
                              std::function<void()> handler = {}) {
        Register(control, eventName, std::move(handler), [control, signal](std::function<void()> slot) {
            return QObject::connect(control, signal, control, [slot] { slot(); });
        });
    }
    // The events the pages use.
    void RegisterTextChanged(QLineEdit* control, std::function<void()> handler = {});
    void RegisterTextEdited(QLineEdit* control, std::function<void()> handler = {});
    void RegisterTextChanged(QPlainTextEdit* control, std::function<void()> handler = {});
    void RegisterIndexChanged(QComboBox* control, std::function<void()> handler = {});
    void RegisterToggled(QAbstractButton* control, std::function<void()> handler = {});
    void RegisterValueChanged(QSpinBox* control, std::function<void()> handler = {});
    void RegisterItemChanged(QTableWidget* control, std::function<void()> handler = {});
    void RegisterClicked(QAbstractButton* control, std::function<void()> handler = {});
    // A grid over a model: the model's dataChanged, keyed by the model's object name.
    void RegisterDataChanged(QAbstractItemModel* model, std::function<void()> handler = {});

    // Suspends every registered event and sets Updating. Calls nest: events come back with
    // the EnableControlEvents that matches the first DisableControlEvents.
    void DisableControlEvents();
    void EnableControlEvents();
    bool Updating() const { return FSuspended > 0; }

    // OnChange (this), when set.
    void FireChange();

    // The keys registered so far, in order of registration.
    QStringList RegisteredEvents() const;

private:
    using TConnector = std::function<QMetaObject::Connection(std::function<void()> slot)>;
    struct TEntry {
        QString Key;
        QPointer<QObject> Control;
        std::function<void()> Handler;
        TConnector Connect;
        QMetaObject::Connection Connection;
    };

    void Register(QObject* control, const QString& eventName, std::function<void()> handler, TConnector connect);
    void Connect(TEntry& entry);

    QList<TEntry> FEntries;
    int FSuspended = 0;
};

// Suspends a view's control events for the lifetime of the object; a null view is allowed.
class TControlEventsSuspension {
public:
    explicit TControlEventsSuspension(TDataConvertView* view);
    ~TControlEventsSuspension();
    TControlEventsSuspension(const TControlEventsSuspension&) = delete;
    TControlEventsSuspension& operator=(const TControlEventsSuspension&) = delete;

private:
    TDataConvertView* FView;
};
