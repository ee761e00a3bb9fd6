/*
 * Shows information messages from the source pages. The notifier comes from the wizard services
 * reached through a control. Each message goes to that control's top-level window under a fixed
 * caption.
 */
#include "ui/wizard/USourceMessages.h"

#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UWizardServices.h"

#include <QWidget>

void TSourceMessages::Show(QWidget& control, const QString& text) {
    ServicesOf(control).Notifier.Message(control.window(), TMessageNotifier::TKind::Information,
                                         QStringLiteral("Tarnlight"), text);
}

void TSourceMessages::FailCheck(QWidget& control, const QString& text) {
    control.setFocus();
    Show(control, text);
}
