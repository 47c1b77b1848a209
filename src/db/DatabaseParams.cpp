#include "db/DatabaseParams.h"

#include "db/Connection.h"
#include "db/FbApi.h"

using namespace Firebird;

QByteArray BuildDatabaseParams(const QString& databaseName, bool forCreate)
{
    FbStatus status;
    IXpbBuilder* dpb = FbUtil()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_password, "rohrgrund");
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&status, isc_dpb_sql_dialect, static_cast<int>(SqlDialect));
    if (forCreate) {
        dpb->insertString(&status, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
    }
    if (!Connection::IsServerName(databaseName))
        dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
    const QByteArray result(reinterpret_cast<const char*>(dpb->getBuffer(&status)),
                            static_cast<int>(dpb->getBufferLength(&status)));
    dpb->dispose();
    return result;
}
