#pragma once

#include <QWidget>

// The run settings both summary pages show under the summary: "Convert Rows "
// ("cbbConvertRows", "edtConvertRows", "lblSkipRows", "edtSkipRows"), "Errors to allow"
// ("edtErrorsToAllow") and "Log File" ("edtLogFile"). The controllers give them their
// entries, ranges and behaviour.
class TSummaryOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSummaryOptionsPanel(QWidget* parent = nullptr);
};
