#include "ui/wizard/USourceQueryUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QAbstractButton>

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

void TSourceQueryUIPackage::BindControls(QWidget& form) {
    SqlEditor = FindControl<QsciScintilla>(form, QStringLiteral("edtSql"));
    GetFields = form.findChild<QAbstractButton*>(QStringLiteral("btnGetFields"));
    Run = form.findChild<QAbstractButton*>(QStringLiteral("btnRun"));
}
