/*
 * Opens one statement on the side factory's connection off the window thread, then hands the open
 * query and its first rows to a result model that reads the rest as the grid scrolls. A record
 * count is shown only when the provider's helper says the statement can be counted and the count
 * succeeds. ShowData wraps OpenData in a modal loop and clears the model once the dialog closes.
 */
#include "ui/tools/UViewDataForm.h"

#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/tools/USqlResultModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Rows per server fetch, and the size of the first batch handed to the model.
constexpr int kRowsPerFetch = 50;
// Cap in pixels after fitting columns to their contents, so one long value does not push the other
// columns out of view.
constexpr int kMaxViewColumnWidth = 200;
}  // namespace

TViewDataForm::TViewDataForm(QWidget* parent)
    : QDialog(parent), FCount(new QLabel(this)), FGrid(new QTableView(this)), FModel(new TSqlResultModel(this)) {
    setObjectName(QStringLiteral("TViewDataForm"));
    setWindowTitle(QStringLiteral("View Data"));
    FCount->setObjectName(QStringLiteral("txtCount"));
    FGrid->setObjectName(QStringLiteral("grdData"));
    FGrid->setModel(FModel);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FCount);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(800, 500);
}

TViewDataForm::~TViewDataForm() = default;

QString TViewDataForm::CountText() const {
    return FCount->text();
}

void TViewDataForm::OpenData(const QString& statement) {
    // SetFactory must be called first.
    if (!FFactory) throw Exception(QStringLiteral("TViewDataForm.ShowData: no database object factory set"));
    // The previous result and count are cleared first, so a statement that throws leaves an empty
    // grid and no count.
    FModel->Clear();
    FCount->clear();
    TDBConnection& connection = FFactory->GetConnection();
    // The helper decides before any server work whether counting is tried, so a statement it
    // rejects never reaches RecordCount.
    const bool counting = TDBObjectFactory::NewDBHelper(connection.ProviderName())->CanCountRecords(statement);
    auto query = std::make_unique<TDBQuery>(connection);
    std::vector<TDBRow> firstRows;
    // -1 stands for no count: counting not tried or RecordCount threw; the label is set only for 0
    // or more.
    qint64 count = -1;
    // Only the query and the locals are touched inside the task; the model and the widgets are
    // updated after Run.
    TBackgroundTask::Run(this, [&] {
        query->SetSQL(statement);
        query->SetFetchRows(kRowsPerFetch);
        query->Open();
        if (counting) {
            // A statement the server cannot count still shows its rows, without a count.
            try {
                count = query->RecordCount();
            } catch (const std::exception&) {
                count = -1;
            }
        }
        TSqlResultModel::ReadRows(*query, firstRows, kRowsPerFetch);
    });
    // The query is moved into the model, which keeps it open to fetch further rows as the user
    // scrolls.
    FModel->SetResult(std::move(query), std::move(firstRows));
    if (count >= 0) FCount->setText(QString::number(count) + QStringLiteral(" Records"));
    FGrid->resizeColumnsToContents();
    for (int column = 0; column < FModel->columnCount(); ++column)
        if (FGrid->columnWidth(column) > kMaxViewColumnWidth) FGrid->setColumnWidth(column, kMaxViewColumnWidth);
}

bool TViewDataForm::ShowData(const QString& statement) {
    OpenData(statement);
    exec();
    FModel->Clear();
    return true;
}
