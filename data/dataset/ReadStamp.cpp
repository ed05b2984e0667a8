#include "data/dataset/ReadStamp.h"

#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

namespace db {

namespace {

// The reading transaction's own view of the oldest active one: what it counted when it
// started, unlike the database's figure, which moves while the transaction runs.
const QString kStampQuery =
    QStringLiteral("SELECT t.MON$OLDEST_ACTIVE, t.MON$TRANSACTION_ID, d.MON$CREATION_DATE, r.RDB$FORMAT\n"
                   "FROM MON$TRANSACTIONS t CROSS JOIN MON$DATABASE d\n"
                   "LEFT JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = :tabela\n"
                   "WHERE t.MON$TRANSACTION_ID = CURRENT_TRANSACTION");

} // namespace

ReadStamp ReadStamp::take(Transaction& transaction, const QString& table)
{
    Statement statement(transaction, kStampQuery);
    statement.setValue(QStringLiteral("tabela"), table);
    statement.execute();
    if (!statement.fetch() || statement.isNull(3))
        return {};
    return {transaction.connection().attachmentNumber(),
            table,
            statement.timestamp(2),
            statement.intValue(1),
            statement.intValue(0),
            statement.intValue(3)};
}

bool ReadStamp::follows(const ReadStamp& earlier) const
{
    return isValid() && earlier.isValid() && attachment == earlier.attachment && table == earlier.table &&
           created == earlier.created && transaction > earlier.transaction && oldestActive >= earlier.oldestActive &&
           tableFormat == earlier.tableFormat;
}

} // namespace db
