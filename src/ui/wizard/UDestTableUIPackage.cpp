/*
 * Binds the controls of the one-table target part by object name. The table combo, the new-table
 * and refresh buttons, the load-type combo and the update-key label and combo go through
 * FindControl. The show-data and show-count buttons use findChild, so they stay null on forms
 * without them.
 */
#include "ui/wizard/UDestTableUIPackage.h"

#include "ui/common/UFormUtil.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TDestTableUIPackage::BindControls(QWidget& form) {
    FTable = FindControl<QComboBox>(form, QStringLiteral("cbbDestTable"));
    FNewTable = FindControl<QAbstractButton>(form, QStringLiteral("btnNewTable"));
    FRefreshTables = FindControl<QAbstractButton>(form, QStringLiteral("btnRefreshTables"));
    FLoadType = FindControl<QComboBox>(form, QStringLiteral("cbbLoadType"));
    FUpdateKeyLabel = FindControl<QLabel>(form, QStringLiteral("lblUpdateKey"));
    FUpdateKey = FindControl<QComboBox>(form, QStringLiteral("cbbUpdateKey"));
    FShowTableData = form.findChild<QAbstractButton*>(QStringLiteral("btnShowTableData"));
    FShowTableCount = form.findChild<QAbstractButton*>(QStringLiteral("btnShowTableCount"));
}
