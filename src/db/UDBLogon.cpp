#include "db/UDBLogon.h"

#include "app/UDBObjectFactory.h"
#include "db/UDBHelper.h"
#include "db/UDBLogonOption.h"
#include "db/UDBUtil.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"
#include "platform/UMessagePrompt.h"

TDBLogon::TDBLogon(QString dbType) : FDBType(std::move(dbType)) {
    FConnection = TDBObjectFactory::NewConnection(FDBType);
    FLogonOption = TDBObjectFactory::NewDBLogonOption(FDBType);
    FLogonOption->InitConnection(*FConnection);
}

TDBLogon::~TDBLogon() {
    FLogonOption.reset();
    Disconnect();
}

void TDBLogon::ConnectAndAlign(const QString& failurePrefix) {
    try {
        FConnection->Open();
    } catch (const std::exception& e) {
        throw Exception(failurePrefix + FConnection->Database() + QStringLiteral(". ") + QString::fromUtf8(e.what()));
    }
}

bool TDBLogon::LogonFromIni(const QString& fileName, const QString& section) {
    FLogonOption->LoadFromIni(fileName, section);
    FLogonOption->ApplyToConnection(*FConnection);
    ConnectAndAlign(QStringLiteral("Can not via ini login database "));
    const bool connected = FConnection->Connected();
    FLogonOption->AfterConnect(*FConnection);
    return connected;
}

bool TDBLogon::LogonFromParams(const TNameValueList& params) {
    FLogonOption->LoadFromParams(params);
    FLogonOption->UseSSH = false;
    FLogonOption->ApplyToConnection(*FConnection);
    ConnectAndAlign(QStringLiteral("Can not via cmd login database "));
    const bool connected = FConnection->Connected();
    FLogonOption->AfterConnect(*FConnection);
    return connected;
}

bool TDBLogon::CheckConnection(TMessagePrompt* prompt) {
    const QString test = TDBObjectFactory::NewDBHelper(FConnection->ProviderName())->GetTestSQL();
    if (test.isEmpty()) return FConnection->Connected();
    try {
        TDBQuery query(*FConnection);
        query.SetSQL(test);
        query.Open();
        return true;
    } catch (const std::exception&) {
        // The connection may have been dropped by the server: try once to reopen it.
    }
    try {
        FConnection->Close();
        FConnection->Open();
    } catch (const std::exception& e) {
        if (prompt) prompt->ShowError(QString::fromUtf8(e.what()));
    }
    return FConnection->Connected();
}

QString TDBLogon::GetLogonName() const { return TDBLogonOption::GetLogonName(*FConnection); }

void TDBLogon::Disconnect() {
    if (FConnection) FConnection->Close();
}

bool TDBLogon::IsConnected() const { return FConnection->Connected(); }

void TDBLogon::SetDatabase(const QString& name) {
    if (FConnection->ProviderName() == u"MySQL") FConnection->SetDatabase(name);
}
