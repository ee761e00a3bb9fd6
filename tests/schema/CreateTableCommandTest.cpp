/*
 * Drives TCreateTableCommand through a fake TTableDesigner that logs each call, so the tests can
 * check the order the command uses. That order is: give the designer a table creator, fill
 * schemas, set the name, fill fields, then show the dialog. The creator and helper are the real
 * Oracle ones, so name normalization and column types come from them.
 */
#include "db/UTableInfo.h"
#include "schema/SchemaTestSupport.h"
#include "schema/UCreateTableCommand.h"
#include "schema/UOracleTableCreator.h"
#include "schema/UTableCreateHelper.h"
#include "schema/UTableDesigner.h"

#include <gtest/gtest.h>

namespace {

// Records what the command asks of the designer; "creates" the table when Accept is set.
class FakeDesigner : public TTableDesigner {
public:
    // Shared with the test: Calls records each call in order, Fields captures the source field
    // lines, and Accept is what ShowModal returns.
    struct Log {
        QStringList Calls;
        QStringList Fields;
        bool Accept = true;
    };
    explicit FakeDesigner(Log& log) : FLog(log) {}

    void SetTableCreator(TTableCreator* creator) override {
        FCreator = creator;
        FLog.Calls << "SetTableCreator";
    }
    void FillSchemas(TDBDictionary*) override { FLog.Calls << "FillSchemas"; }
    void SetTableName(const QString& name) override {
        // Needs SetTableCreator to have run first, since the name goes through the creator's
        // normalization.
        FName = FCreator->NormalizeTableName(name);
        FLog.Calls << "SetTableName " + FName;
    }
    QString GetTableName() const override { return FName; }
    void SetSourceFields(const TNameValueList* fields) override { FFields = fields; }
    void FillFromSourceFields() override {
        FLog.Calls << "FillFromSourceFields";
        // A null source leaves Fields empty.
        FLog.Fields = FFields ? FFields->Lines() : QStringList();
    }
    void FillFromTableInfo(const TTableInfo& info) override {
        FName = info.TableName;
        FLog.Calls << "FillFromTableInfo " + info.Schema + "." + info.TableName;
    }
    bool ShowModal() override {
        FLog.Calls << "ShowModal";
        return FLog.Accept;
    }

private:
    Log& FLog;
    TTableCreator* FCreator = nullptr;
    const TNameValueList* FFields = nullptr;
    QString FName;
};

}  // namespace

TEST(CreateTableCommand, NewTableFromQueryColumns) {
    FakeDesigner::Log log;
    TOracleTableCreator creator;
    TTableCreateHelper helper;
    TCreateTableCommand command(std::make_unique<FakeDesigner>(log));
    command.SetTableCreator(&creator);
    command.SetCreateHelper(&helper);

    // The object browser's new table: an empty design with no name.
    EXPECT_TRUE(command.ShowForNewTable());
    // The empty name shows as the trailing space after "SetTableName". SetTableCreator does not
    // appear again in the second run below.
    EXPECT_EQ(log.Calls, QStringList({"SetTableCreator", "FillSchemas", "SetTableName ", "FillFromSourceFields", "ShowModal"}));
    EXPECT_TRUE(log.Fields.isEmpty());

    // A query source: the name Data and the proposed column types.
    log.Calls.clear();
    log.Accept = false;
    helper.SuggestedTableName = "Data";
    // The helper maps field kinds to Oracle types; the checks below show ftInteger becoming number
    // and ftMemo becoming clob.
    helper.BuildFromFieldKinds(TNameValueList(QStringList{"id=ftInteger", "note=ftMemo"}), "Oracle");
    EXPECT_FALSE(command.ShowForNewTable());
    // The suggested name Data is upper-cased to DATA by the Oracle creator.
    EXPECT_EQ(log.Calls, QStringList({"FillSchemas", "SetTableName DATA", "FillFromSourceFields", "ShowModal"}));
    EXPECT_EQ(log.Fields, QStringList({"id=number", "note=clob"}));
    // The command reports the designer's name even though the dialog was cancelled.
    EXPECT_EQ(command.GetTableName(), "DATA");
}

TEST(CreateTableCommand, DesignFromTableInfo) {
    FakeDesigner::Log log;
    TTableInfo info;
    info.Schema = "HR";
    info.TableName = "ORDERS";
    TCreateTableCommand command(std::make_unique<FakeDesigner>(log));
    EXPECT_TRUE(command.ShowForTableInfo(info));
    // With table info the command skips SetTableName and field filling and takes the name from the
    // info.
    EXPECT_EQ(log.Calls, QStringList({"FillSchemas", "FillFromTableInfo HR.ORDERS", "ShowModal"}));
    EXPECT_EQ(command.GetTableName(), "ORDERS");
}
