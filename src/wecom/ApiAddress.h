#pragma once

#include <QString>

class QSqlQuery;

// The WeCom API base address: setting 2007, else the public API. CORVANE_WECOM_API, when set,
// overrides both (to try the program against wecom-sim).
QString WeComApiBase(QSqlQuery &query);
// The picture host of news pictures: setting 2008 or CORVANE_PICTURE_HOST; empty when none.
QString PictureHostBase(QSqlQuery &query);
