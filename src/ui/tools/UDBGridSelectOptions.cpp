/*
 * Records what a click in the result grid chose, and turns that choice into clipboard text. The
 * Select methods only store the mode and the column or record it needs. CopyText reads the model
 * afresh on each call, so a choice stays valid as more rows arrive. Reset sets the mode back to
 * None, after which nothing is copied.
 */
#include "ui/tools/UDBGridSelectOptions.h"

#include "ui/tools/USqlResultModel.h"

void TDBGridSelectOptions::SelectColumn(int column) {
    FMode = TMode::Column;
    FColumn = column;
}

void TDBGridSelectOptions::SelectRow(int record) {
    FMode = TMode::Row;
    FRecord = record;
}

void TDBGridSelectOptions::SelectCell(int column, int record) {
    FMode = TMode::Cell;
    FColumn = column;
    FRecord = record;
}

void TDBGridSelectOptions::SelectAll() { FMode = TMode::All; }

void TDBGridSelectOptions::Reset() {
    FMode = TMode::None;
    FColumn = FRecord = -1;
}

QString TDBGridSelectOptions::CopyText(TSqlResultModel& model, int currentRecord) const {
    // With no rows every mode gives empty text, so neither a lone column title nor the titles of
    // All are copied.
    if (FMode == TMode::None || model.rowCount() == 0) return {};
    const QString lineEnd = QStringLiteral("\r\n");
    const int columns = model.columnCount();
    auto rowText = [&](int row) {
        QStringList values;
        for (int c = 0; c < columns; ++c) values << model.Value(row, c).Text;
        return values.join(u'\t');
    };
    // A current row outside the model falls back to row 0. Example: -1, which a grid without a
    // current index passes.
    const int current = currentRecord >= 0 && currentRecord < model.rowCount() ? currentRecord : 0;
    switch (FMode) {
        case TMode::Column: {
            if (FColumn < 0 || FColumn >= columns) return {};
            // FetchAll comes before the loop so that rowCount covers the whole result, not just
            // the rows read so far.
            model.FetchAll();
            QString text = model.ColumnTitle(FColumn) + lineEnd;
            for (int row = 0; row < model.rowCount(); ++row) text += model.Value(row, FColumn).Text + lineEnd;
            return text;
        }
        case TMode::Row:
            return rowText(current);
        case TMode::Cell:
            if (FColumn < 0 || FColumn >= columns) return {};
            return model.Value(current, FColumn).Text;
        case TMode::All: {
            model.FetchAll();
            QStringList titles;
            for (int c = 0; c < columns; ++c) titles << model.ColumnTitle(c);
            QString text = titles.join(u'\t') + lineEnd;
            for (int row = 0; row < model.rowCount(); ++row) text += rowText(row) + lineEnd;
            return text;
        }
        case TMode::None:
            break;
    }
    return {};
}
