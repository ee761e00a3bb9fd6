#include "UiTestSupport.h"
#include "db/UDBObjectFactory.h"
#include "support/TestSupport.h"
#include "ui/tools/USqlResultModel.h"
#include "ui/tools/UViewDataForm.h"

#include <gtest/gtest.h>

// The data viewer counts the records, shows the first rows at once and reads on as asked.
TEST(ViewDataForm, CountsAndReadsAsTheUserScrolls) {
    testsupport::TempHome home;
    TDBObjectFactory factory(QStringLiteral("Postgres"));
    if (!uitest::LogOnToTestServer(factory)) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
    uitest::RunSql(factory, {QStringLiteral("drop table if exists public.ui_view_data"),
                             QStringLiteral("create table public.ui_view_data (id int, label text)"),
                             QStringLiteral("insert into public.ui_view_data select i, 'row ' || i "
                                            "from generate_series(1, 400) i")});
    TViewDataForm form;
    form.SetFactory(factory);
    form.OpenData(QStringLiteral("select * from public.ui_view_data order by id"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("View Data"));
    EXPECT_EQ(form.CountText(), QStringLiteral("400 Records"));
    TSqlResultModel& model = form.Model();
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("row 1"));
    ASSERT_TRUE(model.canFetchMore());
    // Read off the window thread: the rows are shown once they have arrived.
    model.fetchMore();
    EXPECT_TRUE(uitest::WaitFor([&] { return model.rowCount() > 50; }));
    uitest::ShowAndWait(form);
    uitest::Screenshot(form, QStringLiteral("view-data"));

    // Statements the server refuses reach the caller.
    EXPECT_THROW(form.OpenData(QStringLiteral("select * from public.no_such_table")), std::exception);
}
