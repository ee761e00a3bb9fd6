#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QAbstractButton;
class QsciScintilla;

// The query of a page: the SQL editor "edtSql" and, when the page has them, "btnGetFields"
// and "btnRun".
class TSourceQueryUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QsciScintilla* SqlEditor = nullptr;
    QAbstractButton* GetFields = nullptr;  // optional
    QAbstractButton* Run = nullptr;        // optional
};
