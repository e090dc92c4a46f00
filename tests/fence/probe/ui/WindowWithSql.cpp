// A window that runs SQL itself: the layer check must refuse it.
#include "data/SqlHelpers.h"

void WindowWithSql(const QSqlDatabase &db)
{
    ExecSql(db, QStringLiteral("delete from wx_pic"));
}
