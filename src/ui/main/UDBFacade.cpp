/*
 * Passes the main window's questions about one side on to that side's object factory, logon,
 * dictionary and connection.
 */
#include "ui/main/UDBFacade.h"

#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"

bool TDBFacade::LogOff() {
    FFactory.GetLogon()->Disconnect();
    // The result is read back from the logon, not assumed from Disconnect.
    return !IsConnected();
}

bool TDBFacade::IsConnected() const {
    return FFactory.GetLogon()->IsConnected();
}

QString TDBFacade::ConnectionDescription() const {
    return FFactory.GetDictionary()->GetLogonName();
}

QString TDBFacade::ProviderName() const {
    return FFactory.GetConnection().ProviderName();
}
