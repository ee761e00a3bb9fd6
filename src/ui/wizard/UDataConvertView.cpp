/*
 * Keeps a list of the controls' change signals, keyed by the control's object name plus the event
 * name. This lets a control be registered again with a new handler, and lets every connection be
 * dropped and made again as a block. Each typed Register method hands its control, its Qt signal
 * and the event's name to RegisterControlEvent. A handler left empty falls back to FireChange,
 * which raises OnChange with the view as sender. A nesting counter lets suspensions stack, and
 * TControlEventsSuspension pairs Disable with Enable for one scope.
 */
#include "ui/wizard/UDataConvertView.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

TDataConvertView::~TDataConvertView() {
    // The controls usually outlive the view; their connections must not call into it.
    for (TEntry& entry : FEntries) QObject::disconnect(entry.Connection);
}

void TDataConvertView::RegisterTextChanged(QLineEdit* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QLineEdit::textChanged, QStringLiteral("textChanged"), std::move(handler));
}

void TDataConvertView::RegisterTextEdited(QLineEdit* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QLineEdit::textEdited, QStringLiteral("textEdited"), std::move(handler));
}

void TDataConvertView::RegisterTextChanged(QPlainTextEdit* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QPlainTextEdit::textChanged, QStringLiteral("textChanged"), std::move(handler));
}

void TDataConvertView::RegisterIndexChanged(QComboBox* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QComboBox::currentIndexChanged, QStringLiteral("currentIndexChanged"),
                         std::move(handler));
}

void TDataConvertView::RegisterToggled(QAbstractButton* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QAbstractButton::toggled, QStringLiteral("toggled"), std::move(handler));
}

void TDataConvertView::RegisterValueChanged(QSpinBox* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QSpinBox::valueChanged, QStringLiteral("valueChanged"), std::move(handler));
}

void TDataConvertView::RegisterItemChanged(QTableWidget* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QTableWidget::itemChanged, QStringLiteral("itemChanged"), std::move(handler));
}

void TDataConvertView::RegisterClicked(QAbstractButton* control, std::function<void()> handler) {
    RegisterControlEvent(control, &QAbstractButton::clicked, QStringLiteral("clicked"), std::move(handler));
}

void TDataConvertView::RegisterDataChanged(QAbstractItemModel* model, std::function<void()> handler) {
    RegisterControlEvent(model, &QAbstractItemModel::dataChanged, QStringLiteral("dataChanged"), std::move(handler));
}

void TDataConvertView::Register(QObject* control, const QString& eventName, std::function<void()> handler,
                                TConnector connect) {
    // For example, a line edit named edtQuery registered for textChanged gets the key
    // "edtQuery.textChanged". Registering that key again disconnects and replaces the earlier
    // entry.
    const QString key = control->objectName() + u'.' + eventName;
    for (qsizetype i = 0; i < FEntries.size(); ++i) {
        if (FEntries[i].Key != key) continue;
        QObject::disconnect(FEntries[i].Connection);
        FEntries.removeAt(i);
        // A key appears at most once in the list, so the search stops at the first match.
        break;
    }
    FEntries.append(TEntry{key, control, std::move(handler), std::move(connect), {}});
    // An entry registered while events are suspended is stored without a connection, and the final
    // EnableControlEvents connects it with the rest.
    if (!Updating()) Connect(FEntries.last());
}

void TDataConvertView::Connect(TEntry& entry) {
    if (!entry.Control) return;
    // An entry without its own handler just reports a general change through FireChange.
    std::function<void()> slot = entry.Handler ? entry.Handler : std::function<void()>([this] { FireChange(); });
    entry.Connection = entry.Connect(std::move(slot));
}

void TDataConvertView::DisableControlEvents() {
    // The post-increment means only the outermost suspension disconnects. With two nested
    // suspensions the counter goes 0→1, which disconnects, and then 1→2, which only counts.
    if (FSuspended++ > 0) return;
    for (TEntry& entry : FEntries) {
        QObject::disconnect(entry.Connection);
        // The cleared connection leaves nothing for a later disconnect, in the destructor or in
        // Register, to act on.
        entry.Connection = {};
    }
}

void TDataConvertView::EnableControlEvents() {
    // An Enable with no matching Disable does nothing, so the counter never goes below zero. Only
    // the step from 1 to 0 reconnects.
    if (FSuspended == 0 || --FSuspended > 0) return;
    // Each entry is reconnected with its stored handler, including entries registered during the
    // suspension.
    for (TEntry& entry : FEntries) Connect(entry);
}

void TDataConvertView::FireChange() {
    if (OnChange) OnChange(this);
}

QStringList TDataConvertView::RegisteredEvents() const {
    QStringList keys;
    for (const TEntry& entry : FEntries) keys << entry.Key;
    return keys;
}

// The view may be null, as for a controller that never made one; the guard then does nothing in
// either direction.
TControlEventsSuspension::TControlEventsSuspension(TDataConvertView* view) : FView(view) {
    if (FView) FView->DisableControlEvents();
}

TControlEventsSuspension::~TControlEventsSuspension() {
    if (FView) FView->EnableControlEvents();
}
